/*
 * Builds the same saved game twice: LegacyArchive writes it as an old serialized object stream,
 * and ExpectedUpgrade states the protobuf document that converting that stream should give. The
 * numbers in the two are written out by hand, so a change to one needs the matching change in the
 * other. Both need the same options, or the sign-in values will not agree. Some stream entries are
 * there to be dropped, such as task 42, and fields the old form lacks come from a new game or are
 * set in the expectation.
 */
#include "legacy_fixture.h"

#include "archive/new_game.h"
#include "stream_builder.h"

namespace kestrune::archive::legacy::testing {
namespace {

// The old form packs two numbers into one: an item's Num is its stars times kStars plus the count,
// so 2 * kStars + 1 means one item with two stars.
constexpr std::int32_t kStars = 10000000;
// An attribute's x is packed alike: 3 * kUpgrades + 12 is 300012, expected back as x 12 and z 3. A
// float holds that value exactly.
constexpr std::int32_t kUpgrades = 100000;

struct Item {
  std::uint64_t id;
  std::int32_t data_id, num, level, quality, state;
};

// The members an item class inherits, named as a subclass stores them.
std::vector<M> ItemMembers(const Item& item, const std::string& prefix) {
  // The order counts: PlainItem replaces the entry at index 4, which is Quality.
  return {U64(prefix + "Id", item.id),           I32(prefix + "ItemDataId", item.data_id),
          I32(prefix + "Num", item.num),         I32(prefix + "Level", item.level),
          I32(prefix + "Quality", item.quality), I32(prefix + "ItemState", item.state)};
}

// A plain item, with its quality boxed as an enumeration object.
std::string PlainItem(StreamBuilder& b, const Item& item) {
  std::vector<M> members = ItemMembers(item, "");
  // The int entry becomes an object with a single value__ member. Items of a subclass keep the
  // int, so a reader meets both shapes.
  members[4] =
      Obj("Quality", b.Class(b.NewId(), "eItemQuality", {I32("value__", item.quality)}), "eItemQuality");
  return b.Class(b.NewId(), "ArchItem", members);
}

M Key(std::uint64_t key) { return U64("key", key); }
M IntKey(std::int32_t key) { return I32("key", key); }
M Value(std::string record, const std::string& type) { return Obj("value", std::move(record), type); }

std::int32_t Attributes(StreamBuilder& b, float x, float y) {
  const std::int32_t id = b.NewId();
  // The one-element array goes in as a record of its own, and callers link to it by the id
  // returned.
  b.Add(b.Objects(id, 1, {b.Class(b.NewId(), "ArchVector2", {F32("x", x), F32("y", y)})}));
  return id;
}

// Writes the bag under an id the root has already referred to. Its tables are made first and the
// bag is added last, holding references to them; money is the exception and sits inline.
void Bag(StreamBuilder& b, std::int32_t id) {
  const std::int32_t turrets =
      b.Dictionary("System.UInt64", "ArchItem",
                   {{Key(102), Value(PlainItem(b, {102, 105, 2 * kStars + 1, 3, 2, 3}), "ArchItem")},
                    {Key(104), Value(PlainItem(b, {104, 100, 1, 1, 0, 0}), "ArchItem")}});

  const std::int32_t ship_turrets = b.NewId();
  // Item 102 is the turret stored in the bag above. The same ids turn up in the role's and
  // station's arrays, so they have to be changed together.
  b.Add(b.ULongs(ship_turrets, {102, 1, 0, 0}));
  const std::int32_t ship_props = b.NewId();
  // The second property is a null element: it reads as zeros.
  b.Add(
      b.Objects(ship_props, 2,
                {b.Class(b.NewId(), "ShipAddProperty", {I32("Id", 7), F32("Value", 0.25f)}), NullRecord()}));
  // The ship's own members come first, then the inherited ones under the ArchItem+ prefix, which
  // tells them from a subclass's own.
  std::vector<M> ship{Obj("m_Turrets", RefRecord(ship_turrets)), Obj("m_AddProperty", RefRecord(ship_props))};
  for (M& m : ItemMembers({106, 401, kStars + 1, 2, 3, 2}, "ArchItem+")) ship.push_back(std::move(m));
  const std::int32_t ships =
      b.Dictionary("System.UInt64", "ArchSpaceShipItem",
                   {{Key(106), Value(b.Class(b.NewId(), "ArchSpaceShipItem", ship), "ArchSpaceShipItem")}});

  const std::int32_t materials = b.Dictionary(
      "System.UInt64", "ArchItem", {{Key(107), Value(PlainItem(b, {107, 2001, 35, 1, 1, 0}), "ArchItem")}});

  // Equipment and devices differ in type name alone, and each gets its own attribute array since
  // Attributes draws a new id at every call.
  auto attributed = [&b](const std::string& type, const Item& item) {
    std::vector<M> members{Obj("m_AddAttribute", RefRecord(Attributes(b, 3 * kUpgrades + 12, 1.5f)))};
    for (M& m : ItemMembers(item, "ArchItem+")) members.push_back(std::move(m));
    return b.Class(b.NewId(), type, members);
  };
  const std::int32_t equips =
      b.Dictionary("System.UInt64", "EquipmentItem",
                   {{Key(108), Value(attributed("EquipmentItem", {108, 501, 1, 4, 4, 0}), "EquipmentItem")}});
  const std::int32_t devices =
      b.Dictionary("System.UInt64", "DeviceItem",
                   {{Key(109), Value(attributed("DeviceItem", {109, 601, 1, 2, 1, 0}), "DeviceItem")}});

  const std::string money = b.Class(b.NewId(), "BasicResources",
                                    {I32("m_Diamond", 1200), I32("m_Energy", -5), I32("m_Metal", 90000),
                                     I32("m_Reiki", 30), I32("m_NormalKey", 2), I32("m_PerfectKey", 1)});
  b.Add(b.Class(
      id, "ArchBag",
      {U64("SerialId", 110), Obj("BasicRes", money, "BasicResources"), Obj("DicTurret", RefRecord(turrets)),
       Obj("DicSpaceShip", RefRecord(ships)), Obj("DicMatItem", RefRecord(materials)),
       Obj("DicEquipItem", RefRecord(equips)), Obj("DicDeviceItem", RefRecord(devices))}));
}

}  // namespace

// Writes the whole old archive. The options change three spots: a null player name, the length of
// the flag array and the value of the sign-in achievement.
std::string LegacyArchive(const LegacyOptions& options) {
  StreamBuilder b(1);
  // The root comes first and refers forward to its sections.
  const std::vector<std::string> names{
      "m_Player",  "m_Guide",       "m_Role", "m_Bag",  "m_Station",     "m_Skill",    "m_Hangup",
      "m_Setting", "m_DynamicBuff", "m_Club", "m_Task", "m_Achievement", "m_MineField"};
  const std::vector<std::string> types{"ArchPlayer",      "ArchGuide", "ArchRole",   "ArchBag",
                                       "ArchStation",     "ArchSkill", "ArchHangUP", "ArchSetting",
                                       "ArchDynamicBuff", "ArchClub",  "ArchTask",   "ArchAchievement",
                                       "ArchMineField"};
  std::vector<M> root;
  // Ids for all sections are reserved before a section is written, so the root can name them.
  // section follows the order of names: section[3] is the bag. Reordering names or types means
  // renumbering every use below.
  std::vector<std::int32_t> section(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    section[i] = b.NewId();
    root.push_back(Obj(names[i], RefRecord(section[i]), types[i]));
  }
  // VersionNum carries the base class's name as a prefix, in the way inherited item members do.
  root.push_back(I32("ArchivesDataBase+VersionNum", 6));
  b.Add(b.Class(1, "ArchivesData", root));

  // Player.
  const std::int32_t levels = b.Dictionary(
      "System.Int32", "ArchLevelInfo",
      {{IntKey(305), Value(b.Class(b.NewId(), "ArchLevelInfo", {I32("StarNum", 2), F32("Value", 87.5f)}),
                           "ArchLevelInfo")},
       {IntKey(306), Value(b.Class(b.NewId(), "ArchLevelInfo", {I32("StarNum", -1), F32("Value", 42)}),
                           "ArchLevelInfo")}});
  b.Add(b.Class(section[0], "ArchPlayer",
                {Obj("ID", b.String(b.NewId(), "legacy-7")),
                 Obj("Name", options.null_name ? NullRecord() : b.String(b.NewId(), "青云子")),
                 I32("CurLevelID", 305), I32("LatestLevelID", 306), I32("CurInfiniteID", 12),
                 I32("InfiniteSweepNum", 2), Obj("LevelInfos", RefRecord(levels))}));

  // Tutorial, with its flags after it.
  std::vector<std::int32_t> flags(options.enable_ui_count, 0);
  // At most five flags are set; a shorter array is all ones and a count of 0 gives an empty one.
  for (std::size_t i = 0; i < flags.size() && i < 5; ++i) flags[i] = 1;
  const std::int32_t flags_id = b.NewId();
  b.Add(b.Class(section[1], "ArchGuide",
                {I32("CurGuideId", 27), Bool("IsAllComplete", true), I32("TopCameraId", 3),
                 Obj("EnableUIs", RefRecord(flags_id))}));
  b.Add(b.Ints(flags_id, flags));

  const std::int32_t equips = b.NewId();
  b.Add(b.ULongs(equips, {104, 1, 1, 0, 0, 0}));
  b.Add(b.Class(section[2], "ArchRole",
                {I32("Level", 18), I32("Lingqi", 4400), Obj("m_Equips", RefRecord(equips))}));

  Bag(b, section[3]);

  // Three rows of eight, stored row after row: index 1 is row 0, column 1, and 8 + 7 is row 1,
  // column 7. The expected station uses the same cells.
  std::vector<std::uint64_t> grid(3 * 8, 0);
  grid[1] = 102;
  grid[2] = 104;
  grid[3] = grid[4] = grid[5] = 1;
  grid[8 + 7] = 9;
  const std::int32_t grid_id = b.NewId(), ships = b.NewId(), devices = b.NewId();
  b.Add(b.ULongGrid(grid_id, 3, 8, grid));
  b.Add(b.ULongs(ships, {106, 1, 0, 0, 0, 0, 0, 0}));
  b.Add(b.ULongs(devices, {109, 1, 0, 0, 0, 0}));
  b.Add(b.Class(section[4], "ArchStation",
                {I32("m_StationForceFieldLv", 4), Obj("m_Turrets", RefRecord(grid_id)),
                 Obj("m_SpaceShips", RefRecord(ships)), Obj("m_Devices", RefRecord(devices))}));

  // Skills: a list with room for four, two in use and a run of nulls after them.
  auto skill = [&b](std::int32_t id, std::int32_t level, float practice, std::int32_t slot) {
    return b.Class(b.NewId(), "ArchSkillItem",
                   {I32("SkillId", id), I32("Level", level), I32("MaxLevel", 10),
                    F32("PracticeTime", practice), I32("BattleIndex", slot)});
  };
  const std::int32_t skills =
      b.ObjectList("ArchSkillItem", 4, {skill(301, 5, -1, 0), skill(302, 2, 30.5f, 1)});
  b.Add(b.Class(section[5], "ArchSkill",
                {I32("BattleSkillNum", 6), I32("MaxPracticeNum", 3), Obj("m_ArchItems", RefRecord(skills))}));

  b.Add(b.Class(section[6], "ArchHangUP",
                {I64("MaxHangupTime", 7200), I64("HangUPTime", 1700000000),
                 I64("DailyRefreshTime", 1700050000), I64("PatrolTime", -1), I64("MaxPatrolTime", 28800),
                 I32("PatrolNum", 4), I32("ClickHuman", 88), I32("ClickSword", 77), I32("MineNum", 3)}));
  b.Add(b.Class(section[7], "ArchSetting",
                {F32("BgmValue", 0.5f), F32("SoundValue", 0.625f), Bool("bShowHpTip", false),
                 Bool("bAutoSkill", true)}));

  // The second argument is how many entries are in use: 5 and 9 count, the two zeros are spare
  // room.
  const std::int32_t buffs = b.IntList({5, 9, 0, 0}, 2);
  b.Add(b.Class(section[8], "ArchDynamicBuff", {Obj("m_ListBuff", RefRecord(buffs))}));

  // Club: eighteen slots, two filled and sixteen nulls in one run.
  auto slot = [&b](std::int32_t id, std::int32_t num) {
    return b.Class(b.NewId(), "ArchClubItem",
                   {I32("ID", id), I32("Num", num), I32("Level", 2), I32("Quality", 3), I32("Count", 1)});
  };
  const std::int32_t slots = b.NewId();
  b.Add(b.Objects(slots, 18, {slot(2001, 5), slot(105, 1), NullRun(16)}));
  const std::int32_t pool = b.IntList({100, 105, 110, 0}, 3);
  b.Add(b.Class(
      section[9], "ArchClub",
      {I32("LingqiDouble", 2), I32("NormalCount", 3), I32("DrawNormal", 4), I32("PrefectCount", 5),
       I32("PrefectValid", 6), I32("DrawPrefect", 7), I64("BoxRefreshTime", 1700001000), I32("ResCount", 8),
       I32("ResValid", 9), I32("WeaponCount", 10), I32("WeaponValid", 11),
       I64("WeaponRefreshTime", 1700002000), Obj("Items", RefRecord(slots), "ArchClubItem[]"),
       Obj("TurretPool", RefRecord(pool)), I32("NormalPoolIndex", 102), I32("PrefectPoolIndex", 103)}));

  // Tasks: sixteen sign-in marks of which fifteen count; task 42 is no longer in the game.
  auto task = [&b](std::int32_t id, std::int32_t num, bool reward) {
    return b.Class(b.NewId(), "ArchTaskInfo", {I32("TaskId", id), I32("Num", num), Bool("IsReward", reward)});
  };
  const std::int32_t tasks = b.Dictionary("System.Int32", "ArchTaskInfo",
                                          {{IntKey(0), Value(task(0, 3, true), "ArchTaskInfo")},
                                           {IntKey(1), Value(task(1, 2, false), "ArchTaskInfo")},
                                           {IntKey(42), Value(task(42, 1, true), "ArchTaskInfo")}});
  // The trailing 7 lies past the fifteen used entries; were it read, it would stand out among the
  // ones and zeros.
  const std::int32_t marks = b.IntList({1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 15);
  b.Add(b.Class(section[10], "ArchTask",
                {Obj("DicTask", RefRecord(tasks)), Obj("DailySignIn", RefRecord(marks)), I32("ExemptAds", 1),
                 Bool("IsDayAds", true)}));

  auto achievement = [&b](std::int32_t id, std::int32_t value, bool finish) {
    return b.Class(b.NewId(), "ArchAchievementInfo",
                   {I32("AchId", id), I32("Value", value), Bool("Finish", finish)});
  };
  // Key 99 has no counterpart in the expected document, so that entry is meant to be dropped, like
  // task 42.
  const std::int32_t achievements = b.Dictionary(
      "System.Int32", "ArchAchievementInfo",
      {{IntKey(1), Value(achievement(101, options.sign_in_achievement, false), "ArchAchievementInfo")},
       {IntKey(2), Value(achievement(202, 40, true), "ArchAchievementInfo")},
       {IntKey(99), Value(achievement(9900, 5, true), "ArchAchievementInfo")}});
  b.Add(b.Class(section[11], "ArchAchievement", {Obj("DicAchievement", RefRecord(achievements))}));

  const std::int32_t mines =
      b.ObjectList("MineFieldInfo", 2,
                   {b.Class(b.NewId(), "MineFieldInfo",
                            {I32("MineFieldId", 1), I32("Level", 2), I64("RunningTime", 3600),
                             I32("State", 1), I32("ObtainNum", 40)})});
  b.Add(b.Class(section[12], "ArchMineField", {Obj("m_MineFields", RefRecord(mines))}));
  return b.Finish();
}

GArch::ArchivesData ExpectedUpgrade(const std::string& object_id, const LegacyOptions& options) {
  // Start from a new game, which supplies whatever the lines below leave unset; a changed default
  // there changes the expectation too.
  GArch::ArchivesData d = NewGame(object_id);
  GArch::ArchPlayer& p = *d.mutable_mplayer();
  p.set_id("legacy-7");
  p.set_name("青云子");
  p.set_curlevelid(305);
  p.set_latestlevelid(306);
  p.set_curinfiniteid(12);
  p.set_infinitesweepnum(2);
  (*p.mutable_levelinfos())[305].set_starnum(2);
  (*p.mutable_levelinfos())[305].set_value(87.5f);
  (*p.mutable_levelinfos())[306].set_starnum(-1);
  (*p.mutable_levelinfos())[306].set_value(42);

  GArch::ArchGuide& g = *d.mutable_mguide();
  g.set_curguideid(27);
  g.set_isallcomplete(true);
  g.set_topcameraid(3);
  // The length is that of a new game, whatever enable_ui_count was: flags beyond the archive's are
  // 0 and surplus ones are ignored.
  for (int i = 0; i < g.enableuis_size(); ++i) g.set_enableuis(i, i < 5 ? 1 : 0);

  GArch::ArchRole& r = *d.mutable_mrole();
  r.set_level(18);
  r.set_lingqi(4400);
  const std::uint64_t equips[] = {104, 1, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i) r.set_m_equips(i, equips[i]);

  GArch::ArchBag& b = *d.mutable_mbag();
  b.set_serialid(110);
  GArch::BasicResources& money = *b.mutable_basicres();
  money.set_mdiamond(1200);
  money.set_menergy(-5);
  money.set_mmetal(90000);
  money.set_mreiki(30);
  money.set_mnormalkey(2);
  money.set_mperfectkey(1);
  // The old money record has no such member; the upgrade is expected to supply 20.
  money.set_mcloudnum(20);
  // Takes count and stars apart, as they stand after unpacking: turret 102 was written with Num
  // 20000001 and is expected as num 1, stars 2.
  auto item = [](std::uint64_t id, int data, int num, int stars, int level, int quality, int state) {
    GArch::ArchItem i;
    i.set_id(id);
    i.set_itemdataid(data);
    i.set_num(num);
    i.set_startnum(stars);
    i.set_level(level);
    i.set_quality(quality);
    i.set_itemstate(state);
    return i;
  };
  // The archive's turrets replace those of a new game and are not merged with them.
  b.mutable_dicturret()->clear();
  (*b.mutable_dicturret())[102] = item(102, 105, 1, 2, 3, 2, 3);
  (*b.mutable_dicturret())[104] = item(104, 100, 1, 0, 1, 0, 0);
  GArch::ArchSpaceShipItem& ship = (*b.mutable_dicspaceship())[106];
  *ship.mutable_marchitem() = item(106, 401, 1, 1, 2, 3, 2);
  for (std::uint64_t t : {102, 1, 0, 0}) ship.add_mturrets(t);
  ship.add_maddproperty()->set_id(7);
  ship.mutable_maddproperty(0)->set_value(0.25f);
  // The null element becomes an empty property and keeps its place, so the list still has two
  // entries.
  ship.add_maddproperty();
  // Eight zeros that have no source in the old ship record.
  for (int i = 0; i < 8; ++i) ship.add_moriginalturrets(0);
  (*b.mutable_dicmatitem())[107] = item(107, 2001, 35, 0, 1, 1, 0);
  GArch::ArchVector3 attribute;
  // 300012 divided by 100000 is 3, which goes to z; the remainder 12 stays in x. y is copied.
  attribute.set_x(12);
  attribute.set_y(1.5f);
  attribute.set_z(3);
  GArch::EquipmentItem& equip = (*b.mutable_dicequipitem())[108];
  *equip.mutable_marchitem() = item(108, 501, 1, 0, 4, 4, 0);
  *equip.add_maddattribute() = attribute;
  GArch::DeviceItem& device = (*b.mutable_dicdeviceitem())[109];
  *device.mutable_marchitem() = item(109, 601, 1, 0, 2, 1, 0);
  *device.add_maddattribute() = attribute;

  GArch::ArchStation& st = *d.mutable_mstation();
  st.set_m_stationforcefieldlv(4);
  const std::uint64_t row0[] = {0, 102, 104, 1, 1, 1, 0, 0};
  for (int c = 0; c < 8; ++c) st.mutable_m_turrets(0)->set_arrval(c, row0[c]);
  // Index 8 + 7 of the flat grid lands here. The cells left alone keep a new game's contents,
  // which have to match the zeros in the stream.
  st.mutable_m_turrets(1)->set_arrval(7, 9);
  st.set_m_spaceships(0, 106);
  st.set_m_spaceships(1, 1);
  st.set_m_devices(0, 109);
  st.set_m_devices(1, 1);

  GArch::ArchSkill& sk = *d.mutable_mskill();
  // The list is filled by appending, so it must be emptied of whatever a new game puts there.
  sk.clear_m_architems();
  auto skill = [&sk](int id, int level, float practice, int slot) {
    GArch::ArchSkillItem& s = *sk.add_m_architems();
    s.set_skillid(id);
    s.set_level(level);
    s.set_maxlevel(10);
    s.set_practicetime(practice);
    s.set_battleindex(slot);
  };
  skill(301, 5, -1, 0);
  skill(302, 2, 30.5f, 1);

  GArch::ArchHangUP& h = *d.mutable_mhangup();
  h.set_maxhanguptime(7200);
  h.set_hanguptime(1700000000);
  h.set_dailyrefreshtime(1700050000);
  h.set_patroltime(-1);
  h.set_maxpatroltime(28800);
  h.set_patrolnum(4);
  h.set_clickhuman(88);
  h.set_clicksword(77);
  h.set_minenum(3);

  GArch::ArchSetting& se = *d.mutable_msetting();
  se.set_bgmvalue(0.5f);
  se.set_soundvalue(0.625f);
  se.set_bshowhptip(false);
  se.set_bautoskill(true);

  d.mutable_mdynamicbuff()->add_m_listbuff(5);
  d.mutable_mdynamicbuff()->add_m_listbuff(9);

  GArch::ArchClub& c = *d.mutable_mclub();
  c.set_lingqidouble(2);
  c.set_normalcount(3);
  c.set_drawnormal(4);
  c.set_prefectcount(5);
  c.set_prefectvalid(6);
  c.set_drawprefect(7);
  c.set_boxrefreshtime(1700001000);
  c.set_rescount(8);
  c.set_resvalid(9);
  c.set_weaponcount(10);
  c.set_weaponvalid(11);
  c.set_weaponrefreshtime(1700002000);
  c.set_normalpoolindex(102);
  c.set_prefectpoolindex(103);
  // Slots 0 and 1 are filled in place; the sixteen null slots after them leave the new game's
  // entries as they are.
  for (int i : {0, 1}) {
    GArch::ArchClubItem& slot = *c.mutable_items(i);
    slot.set_id(i == 0 ? 2001 : 105);
    slot.set_num(i == 0 ? 5 : 1);
    slot.set_level(2);
    slot.set_quality(3);
    slot.set_count(1);
  }
  c.clear_turretpool();
  for (int t : {100, 105, 110}) c.add_turretpool(t);

  auto& ach = *d.mutable_machievement()->mutable_dicachievement();
  ach[1].set_achid(101);
  ach[1].set_value(options.sign_in_achievement);
  ach[2].set_achid(202);
  ach[2].set_value(40);
  ach[2].set_finish(true);

  GArch::ArchTask& t = *d.mutable_mtask();
  // The old task section holds no such number, so 5 comes from the upgrade.
  t.set_adsnum(5);
  t.set_exemptads(1);
  t.set_isdayads(true);
  // The seven marks carry over while the sign-in achievement is at 15 or less; at 16 they are not
  // expected, and the marks stay as in a new game.
  if (options.sign_in_achievement <= 15) {
    for (int i = 0; i < 7; ++i) t.set_dailysignin(i, 1);
  }
  (*t.mutable_dictask())[0].set_num(3);
  (*t.mutable_dictask())[0].set_isreward(true);
  (*t.mutable_dictask())[1].set_num(2);

  // The list is appended to without a clear, so it relies on a new game having no mine fields.
  GArch::MineFieldInfo& mine = *d.mutable_mminefield()->add_m_minefields();
  mine.set_minefieldid(1);
  mine.set_level(2);
  mine.set_runningtime(3600);
  mine.set_state(1);
  mine.set_obtainnum(40);
  return d;
}

}  // namespace kestrune::archive::legacy::testing
