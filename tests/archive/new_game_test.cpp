/*
 * Checks the starting document that NewGame builds for a user id after it has been serialized and
 * parsed again, so the values compared are those a save would hand back and not just the object in
 * memory. Repeated fields are turned into plain vectors for comparison. The second test uses the
 * same round trip to show that IsComplete depends on which sections are present, even when a
 * section has no content.
 */
#include "archive/new_game.h"

#include <vector>

#include <gtest/gtest.h>

#include "archive/document.h"

namespace kestrune::archive {
namespace {

// Widening to long long lets one expected type serve repeated fields of different integer types.
// The braces pick the vector's iterator-pair constructor, since iterators cannot be read as list
// elements.
template <class R>
std::vector<long long> Values(const R& list) {
  return {list.begin(), list.end()};
}

// EXPECT is used because ASSERT returns without a value and cannot stand in a function that has a
// result. A failed parse is therefore reported, and the caller goes on with whatever was read.
GArch::ArchivesData RoundTrip(const GArch::ArchivesData& doc) {
  std::string bytes;
  EXPECT_TRUE(doc.SerializeToString(&bytes));
  GArch::ArchivesData back;
  EXPECT_TRUE(back.ParseFromString(bytes));
  return back;
}

TEST(NewGame, SurvivesASaveWithEveryStartingValue) {
  const GArch::ArchivesData d = RoundTrip(NewGame("noneid"));
  ASSERT_TRUE(IsComplete(d));
  EXPECT_EQ(d.mversion().versionnum(), 9);

  const auto& p = d.mplayer();
  EXPECT_EQ(p.id(), "noneid");
  EXPECT_FALSE(p.name().empty());
  EXPECT_EQ(p.curlevelid(), 101);
  EXPECT_EQ(p.latestlevelid(), 101);
  EXPECT_EQ(p.curinfiniteid(), 0);
  EXPECT_TRUE(p.levelinfos().empty());
  EXPECT_EQ(GetUserID(p), "noneid");

  EXPECT_EQ(d.mguide().curguideid(), 1);
  EXPECT_EQ(Values(d.mguide().enableuis()), (std::vector<long long>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  EXPECT_EQ(d.mrole().level(), 1);
  // The parentheses matter: (6, 1) makes six ones, while braces would make the two elements 6 and
  // 1.
  EXPECT_EQ(Values(d.mrole().m_equips()), std::vector<long long>(6, 1));
  EXPECT_EQ(Values(d.mrole().m_magics()), std::vector<long long>(6, 0));

  const auto& bag = d.mbag();
  // The serial equals the highest id among the starting turrets, 101 to 103.
  EXPECT_EQ(bag.serialid(), 103u);
  ASSERT_TRUE(bag.has_basicres());
  EXPECT_EQ(bag.basicres().mcloudnum(), 20);
  EXPECT_EQ(bag.basicres().mdiamond(), 0);
  ASSERT_EQ(bag.dicturret_size(), 3);
  for (std::uint64_t id : {101u, 102u, 103u}) {
    const GArch::ArchItem& t = bag.dicturret().at(id);
    EXPECT_EQ(t.id(), id);
    EXPECT_EQ(t.itemdataid(), 100);
    EXPECT_EQ(t.num(), 1);
    EXPECT_EQ(t.level(), 1);
    EXPECT_EQ(t.quality(), 0);
  }
  // Sizes cannot be negative, so the sum is 0 only when each of these maps is empty.
  EXPECT_EQ(bag.dicspaceship_size() + bag.dicmatitem_size() + bag.dicgemitem_size(), 0);

  const auto& st = d.mstation();
  EXPECT_EQ(st.m_stationforcefieldlv(), 1);
  ASSERT_EQ(st.m_turrets_size(), 3);
  EXPECT_EQ(Values(st.m_turrets(0).arrval()), (std::vector<long long>{0, 1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(Values(st.m_turrets(1).arrval()), std::vector<long long>(8, 0));
  EXPECT_EQ(Values(st.m_turrets(2).arrval()), std::vector<long long>(8, 0));
  EXPECT_EQ(Values(st.m_spaceships()), std::vector<long long>(8, 0));
  EXPECT_EQ(Values(st.m_devices()), std::vector<long long>(6, 0));

  ASSERT_EQ(d.mskill().m_architems_size(), 1);
  const auto& skill = d.mskill().m_architems(0);
  EXPECT_EQ(d.mskill().battleskillnum(), 6);
  EXPECT_EQ(d.mskill().maxpracticenum(), 3);
  EXPECT_EQ(skill.skillid(), 301);
  EXPECT_EQ(skill.level(), 1);
  EXPECT_EQ(skill.maxlevel(), 0);
  EXPECT_EQ(skill.practicetime(), -1.0f);
  EXPECT_EQ(skill.battleindex(), -1);

  const auto& h = d.mhangup();
  EXPECT_EQ(h.maxhanguptime(), 7200);
  EXPECT_EQ(h.hanguptime(), -1);
  EXPECT_EQ(h.dailyrefreshtime(), 0);
  EXPECT_EQ(h.patroltime(), -1);
  EXPECT_EQ(h.maxpatroltime(), 28800);
  EXPECT_EQ(h.patrolnum(), 5);
  EXPECT_EQ(h.clickhuman(), 100);
  EXPECT_EQ(h.clicksword(), 100);
  EXPECT_EQ(h.addpatrol() + h.addinfinite() + h.addmine() + h.addrelic(), 0);

  const auto& s = d.msetting();
  // Exact comparison works because protobuf stores a float as its four raw bytes, so no rounding
  // happens on the way.
  EXPECT_EQ(s.bgmvalue(), 0.3f);
  EXPECT_EQ(s.soundvalue(), 0.4f);
  EXPECT_TRUE(s.bshowhptip() && s.bshowhiteffect() && s.bshowexplode() && s.bgrapquality());
  EXPECT_FALSE(s.bautoskill() || s.bspeed2x() || s.bautoselskill());

  EXPECT_EQ(d.mdynamicbuff().m_listbuff_size(), 0);

  const auto& c = d.mclub();
  EXPECT_EQ(c.lingqidouble(), 1);
  EXPECT_EQ(c.normalpoolindex(), 100);
  EXPECT_EQ(c.prefectpoolindex(), 101);
  EXPECT_EQ(c.normalcount() + c.prefectcount() + c.rescount() + c.weaponcount(), 0);
  ASSERT_EQ(c.items_size(), 18);
  // Zero bytes means nothing in the item is set, yet the 18 entries survive: an empty element of a
  // repeated message field is still written, with length zero.
  for (const auto& item : c.items()) EXPECT_EQ(item.ByteSizeLong(), 0u);
  EXPECT_EQ(Values(c.turretpool()), (std::vector<long long>{100, 105}));

  const auto& t = d.mtask();
  EXPECT_EQ(Values(t.dailysignin()), std::vector<long long>(15, 0));
  ASSERT_EQ(t.dictask_size(), 9);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(t.dictask().at(k).taskid(), k);
    EXPECT_EQ(t.dictask().at(k).num(), 0);
  }
  ASSERT_EQ(d.machievement().dicachievement_size(), 10);
  // Keys start at 1 here, unlike the tasks above, and the id is the key times 100, so key 3 holds
  // 300.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(d.machievement().dicachievement().at(k).achid(), k * 100);

  EXPECT_EQ(d.mminefield().m_minefields_size(), 0);
}

TEST(NewGame, EmptySectionsStillCountAsPresent) {
  // Buffs and mine fields start empty, so they must be written as present-but-empty.
  GArch::ArchivesData d = RoundTrip(NewGame("u"));
  EXPECT_TRUE(d.has_mdynamicbuff());
  EXPECT_TRUE(d.has_mminefield());
  d.clear_mminefield();
  // The second round trip shows that parsing does not bring a missing section back.
  EXPECT_FALSE(IsComplete(RoundTrip(d)));
}

}  // namespace
}  // namespace kestrune::archive
