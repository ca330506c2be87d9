/*
 * Builds a player's first document in memory, one section per helper. Each helper fills a fresh
 * message and returns it by value for NewGame to assign, so the helpers share no state. Only the
 * player section depends on the object id. The document carries the current version from the
 * start, so UpgradeDocument leaves it as it is.
 */
#include "archive/new_game.h"

#include <string>

#include "archive/document.h"

namespace kestrune::archive {
namespace {

constexpr int kBattleFieldUI = 2;
constexpr int kStarterTurret = 100;
constexpr std::uint64_t kFirstSerialId = 100;

// Appends to what the list already holds, so the result has exactly `count` entries only when the
// list was empty.
template <class Repeated, class T>
void Fill(Repeated* list, int count, T value) {
  for (int i = 0; i < count; ++i) list->Add(value);
}

GArch::ArchPlayer NewPlayer(std::string_view object_id) {
  GArch::ArchPlayer p;
  p.set_id(std::string(object_id));
  p.set_name(std::string(kDefaultPlayerName));
  p.set_curlevelid(101);
  p.set_latestlevelid(101);
  SetUserID(p, object_id);
  return p;
}

GArch::ArchGuide NewGuide() {
  GArch::ArchGuide g;
  g.set_curguideid(1);
  for (int i = 0; i < kEnableUICount; ++i) g.add_enableuis(i == kBattleFieldUI ? 1 : 0);
  return g;
}

GArch::ArchRole NewRole() {
  GArch::ArchRole r;
  r.set_level(1);
  Fill(r.mutable_m_equips(), kMaxEquipNum, std::uint64_t{1});
  Fill(r.mutable_m_magics(), kMaxMagicNum, std::uint64_t{0});
  return r;
}

GArch::ArchBag NewBag() {
  GArch::ArchBag b;
  b.set_serialid(kFirstSerialId);
  b.mutable_basicres()->set_mcloudnum(20);
  // The counter is raised and stored before each id is used, so the items get 101, 102 and 103 and
  // the counter ends at 103; raising it again cannot repeat one of them. The id is kept both as
  // map key and inside the item, and the two must agree.
  for (int i = 0; i < 3; ++i) {
    const std::uint64_t id = b.serialid() + 1;
    b.set_serialid(id);
    GArch::ArchItem& t = (*b.mutable_dicturret())[id];
    t.set_id(id);
    t.set_itemdataid(kStarterTurret);
    t.set_num(1);
    t.set_level(1);
  }
  return b;
}

GArch::ArchStation NewStation() {
  GArch::ArchStation s;
  s.set_m_stationforcefieldlv(1);
  for (int row = 0; row < kMaxTurretRow; ++row) {
    GArch::ArchArrUint64* slots = s.add_m_turrets();
    for (int col = 0; col < kMaxTurretColumn; ++col) {
      // The first row becomes 0 1 1 1 1 1 0 0; the other two rows are all zeros.
      slots->add_arrval(row == 0 && col >= 1 && col <= 5 ? 1 : 0);
    }
  }
  Fill(s.mutable_m_spaceships(), kMaxShipSlots, std::uint64_t{0});
  Fill(s.mutable_m_devices(), kMaxDeviceNum, std::uint64_t{0});
  return s;
}

GArch::ArchSkill NewSkill() {
  GArch::ArchSkill s;
  s.set_battleskillnum(6);
  s.set_maxpracticenum(3);
  GArch::ArchSkillItem* first = s.add_m_architems();
  first->set_skillid(301);
  first->set_level(1);
  first->set_practicetime(-1);
  first->set_battleindex(-1);
  return s;
}

GArch::ArchHangUP NewHangUp() {
  GArch::ArchHangUP h;
  h.set_maxhanguptime(7200);
  h.set_hanguptime(-1);
  h.set_patroltime(-1);
  h.set_maxpatroltime(28800);
  h.set_patrolnum(5);
  h.set_clickhuman(100);
  h.set_clicksword(100);
  return h;
}

GArch::ArchSetting NewSetting() {
  GArch::ArchSetting s;
  s.set_bgmvalue(0.3f);
  s.set_soundvalue(0.4f);
  s.set_bshowhptip(true);
  s.set_bshowhiteffect(true);
  s.set_bshowexplode(true);
  s.set_bgrapquality(true);
  return s;
}

GArch::ArchClub NewClub() {
  GArch::ArchClub c;
  c.set_lingqidouble(1);
  c.set_normalpoolindex(100);
  c.set_prefectpoolindex(101);
  // Adds empty entries, so indexes 0 to 17 exist from the start.
  for (int i = 0; i < kClubSellCount; ++i) c.add_items();
  c.add_turretpool(100);
  c.add_turretpool(105);
  return c;
}

GArch::ArchTask NewTask() {
  GArch::ArchTask t;
  Fill(t.mutable_dailysignin(), kSignInDays, 0);
  // operator[] creates the missing entry, so keys 0 to 8 each get a task whose id equals its key.
  for (int id = 0; id < kDailyTaskCount; ++id) (*t.mutable_dictask())[id].set_taskid(id);
  return t;
}

GArch::ArchAchievement NewAchievement() {
  GArch::ArchAchievement a;
  // Kinds count from 1: keys 1 to 10 get the ids 100 to 1000.
  for (int kind = 1; kind <= kAchievementKinds; ++kind) {
    (*a.mutable_dicachievement())[kind].set_achid(kind * 100);
  }
  return a;
}

}  // namespace

GArch::ArchivesData NewGame(std::string_view object_id) {
  GArch::ArchivesData doc;
  doc.mutable_mversion()->set_versionnum(kArchivesVersion);
  *doc.mutable_mplayer() = NewPlayer(object_id);
  *doc.mutable_mguide() = NewGuide();
  *doc.mutable_mrole() = NewRole();
  *doc.mutable_mbag() = NewBag();
  *doc.mutable_mstation() = NewStation();
  *doc.mutable_mskill() = NewSkill();
  *doc.mutable_mhangup() = NewHangUp();
  *doc.mutable_msetting() = NewSetting();
  // Calling the mutable accessor is enough to create the section, so it counts as present although
  // it is empty; without the call it would be absent.
  doc.mutable_mdynamicbuff();
  *doc.mutable_mclub() = NewClub();
  *doc.mutable_mtask() = NewTask();
  *doc.mutable_machievement() = NewAchievement();
  doc.mutable_mminefield();
  return doc;
}

}  // namespace kestrune::archive
