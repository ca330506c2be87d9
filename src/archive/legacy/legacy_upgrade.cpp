/*
 * Reads an old archive's object graph and copies it, section by section, over a document that
 * already holds a new game. The entry function parses the bytes, refuses a graph with a class the
 * game does not know, then lets an Upgrader fill the document. Each section method takes the
 * matching legacy object, reads it through the GraphView and writes into the shared document. One
 * order matters: the tasks look at an achievement that must already be copied. Damage found is
 * thrown and ends the upgrade, so the caller gets a complete document or an error text.
 */
#include "archive/legacy/legacy_upgrade.h"

#include <cmath>

#include <fmt/format.h>

#include "archive/legacy/graph_view.h"
#include "archive/legacy/type_names.h"
#include "platform/host/log.h"

namespace kestrune::archive::legacy {
namespace {

// The old format folded a star count into an item's number and an upgrade count into an
// attribute's property id.
constexpr std::int32_t kItemStarOffset = 10000000;
constexpr std::int32_t kItemPropertyOffset = 100000;
constexpr int kShipOriginalTurrets = 8;
constexpr std::int32_t kAdsNum = 5;
constexpr std::int32_t kSignInAchievement = 1;
constexpr std::int32_t kSignInDaysKept = 15;

// Cuts a float to its whole part, towards zero, so 3.01002 gives 3. The bound is two to the 31st:
// converting a float beyond the range of int32 is undefined in C++, so it is refused first. The
// test is a negated less-than because every ordered comparison with NaN is false, which makes NaN
// fail here too.
std::int32_t WholePart(float value, std::string_view what) {
  if (!(std::fabs(value) < 2147483648.0f))
    throw UpgradeError(fmt::format("{}: {} is out of range", what, value));
  return static_cast<std::int32_t>(value);
}

// Entry i of `target` takes legacy entry i; entries past the legacy list keep their values.
// The new lists are as long as a new game of the old format had them, so a longer legacy
// list is damage.
template <class Repeated, class Convert>
void WriteOver(Repeated& target, const std::vector<const Value*>& legacy, std::string_view what,
               Convert convert) {
  // The whole length is checked before the first write, because Set needs an index that exists.
  // With room for 5 and 3 legacy entries, 0 to 2 are replaced, while 3 and 4 keep the new game's
  // values.
  if (legacy.size() > static_cast<std::size_t>(target.size())) {
    throw UpgradeError(
        fmt::format("{}: {} entries where there is room for {}", what, legacy.size(), target.size()));
  }
  for (std::size_t i = 0; i < legacy.size(); ++i) target.Set(static_cast<int>(i), convert(*legacy[i]));
}

// Holds only references: the graph and the document belong to the caller and must outlive it. One
// object serves one Run, since several sections append to lists and a second pass would add their
// entries again.
class Upgrader {
 public:
  Upgrader(const Graph& graph, GArch::ArchivesData& doc) : v_(graph), doc_(doc) {}

  void Run() {
    const ClassObject& root = v_.Root("ArchivesData");
    Player(v_.Object(root, "m_Player", "ArchPlayer"));
    Guide(v_.Object(root, "m_Guide", "ArchGuide"));
    Role(v_.Object(root, "m_Role", "ArchRole"));
    Bag(v_.Object(root, "m_Bag", "ArchBag"));
    Station(v_.Object(root, "m_Station", "ArchStation"));
    Skill(v_.Object(root, "m_Skill", "ArchSkill"));
    HangUp(v_.Object(root, "m_Hangup", "ArchHangUP"));
    Setting(v_.Object(root, "m_Setting", "ArchSetting"));
    DynamicBuff(v_.Object(root, "m_DynamicBuff", "ArchDynamicBuff"));
    Club(v_.Object(root, "m_Club", "ArchClub"));
    // The tasks read the sign-in achievement, so the achievements come first.
    Achievement(v_.Object(root, "m_Achievement", "ArchAchievement"));
    Task(v_.Object(root, "m_Task", "ArchTask"));
    MineField(v_.Object(root, "m_MineField", "ArchMineField"));
  }

 private:
  // Makes the converter that WriteOver calls per entry. The name is captured as a view, not a
  // copy, so it must outlive the returned function; the callers pass string literals, which do.
  auto IntOf(std::string_view what) const {
    return [this, what](const Value& x) { return v_.IntOf(x, what); };
  }
  auto ULongOf(std::string_view what) const {
    return [this, what](const Value& x) { return v_.ULongOf(x, what); };
  }

  void Player(const ClassObject& p) {
    GArch::ArchPlayer& out = *doc_.mutable_mplayer();
    // The owner's scrambled id stays the logged-in user's, whatever the old id said.
    out.set_id(v_.String(p, "ID"));
    out.set_name(v_.String(p, "Name"));
    out.set_curlevelid(v_.Int(&p, "CurLevelID"));
    out.set_latestlevelid(v_.Int(&p, "LatestLevelID"));
    log::Info(" vdata.m_Player.CurInfiniteID={}", v_.Int(&p, "CurInfiniteID"));
    out.set_curinfiniteid(v_.Int(&p, "CurInfiniteID"));
    out.set_infinitesweepnum(v_.Int(&p, "InfiniteSweepNum"));
    // Indexing the map creates a missing level and reuses one the new game already has, so legacy
    // results are merged in rather than replacing the map. A null result still gets its entry,
    // filled with zeros.
    for (const auto& [key, value] : v_.Dictionary(p, "LevelInfos")) {
      const Record info = v_.RecordOf(*value, "a level result");
      GArch::ArchLevelInfo& level = (*out.mutable_levelinfos())[v_.IntOf(*key, "a level id")];
      level.set_starnum(v_.Int(info, "StarNum"));
      level.set_value(v_.Float(info, "Value"));
    }
  }

  void Guide(const ClassObject& g) {
    GArch::ArchGuide& out = *doc_.mutable_mguide();
    out.set_curguideid(v_.Int(&g, "CurGuideId"));
    out.set_isallcomplete(v_.Bool(&g, "IsAllComplete"));
    out.set_topcameraid(v_.Int(&g, "TopCameraId"));
    WriteOver(*out.mutable_enableuis(), v_.Array(g, "EnableUIs"), "EnableUIs", IntOf("EnableUIs"));
  }

  void Role(const ClassObject& r) {
    GArch::ArchRole& out = *doc_.mutable_mrole();
    out.set_level(v_.Int(&r, "Level"));
    out.set_lingqi(v_.Int(&r, "Lingqi"));
    WriteOver(*out.mutable_m_equips(), v_.Array(r, "m_Equips"), "m_Equips", ULongOf("m_Equips"));
  }

  // Builds the item part shared by turrets, ships, materials, equipment and devices. A null record
  // yields an item of zeros instead of an error, so its key stays in the map.
  GArch::ArchItem Item(Record item) const {
    GArch::ArchItem out;
    out.set_id(v_.ULong(item, "Id"));
    out.set_itemdataid(v_.Int(item, "ItemDataId"));
    // The stars sit above the count: a stored 30000005 splits into a remainder of 5 for num and a
    // quotient of 3 for startnum.
    const std::int32_t num = v_.Int(item, "Num");
    out.set_num(num % kItemStarOffset);
    out.set_startnum(num / kItemStarOffset);
    out.set_level(v_.Int(item, "Level"));
    out.set_quality(v_.Enum(item, "Quality"));
    out.set_itemstate(v_.Enum(item, "ItemState"));
    return out;
  }

  // Equipment and device attributes: x held the property id with the upgrade count folded in.
  template <class Target>
  void Attributes(Record item, Target& out) const {
    if (!item) return;
    for (const Value* a : v_.Array(*item, "m_AddAttribute")) {
      const Record attribute = v_.RecordOf(*a, "an attribute");
      // An x of 301002 gives 301002 % 100000 = 1002 as the property id and the whole part of
      // 3.01002, that is 3, as the upgrade count, which moves to z. WholePart also stops a NaN or
      // huge x before the integer remainder is taken.
      const float x = v_.Float(attribute, "x");
      GArch::ArchVector3& added = *out.add_maddattribute();
      added.set_x(static_cast<float>(WholePart(x, "an attribute's x") % kItemPropertyOffset));
      added.set_y(v_.Float(attribute, "y"));
      added.set_z(static_cast<float>(WholePart(x / kItemPropertyOffset, "an attribute's x")));
    }
  }

  void Bag(const ClassObject& b) {
    GArch::ArchBag& out = *doc_.mutable_mbag();
    out.set_serialid(v_.ULong(&b, "SerialId"));
    const ClassObject& res = v_.Object(b, "BasicRes", "BasicResources");
    GArch::BasicResources& money = *out.mutable_basicres();
    money.set_mdiamond(v_.Int(&res, "m_Diamond"));
    money.set_menergy(v_.Int(&res, "m_Energy"));
    money.set_mmetal(v_.Int(&res, "m_Metal"));
    money.set_mreiki(v_.Int(&res, "m_Reiki"));
    money.set_mnormalkey(v_.Int(&res, "m_NormalKey"));
    money.set_mperfectkey(v_.Int(&res, "m_PerfectKey"));
    // No legacy member feeds this value; every upgraded bag gets the same 20, whatever the new
    // game had.
    money.set_mcloudnum(20);

    // The new game's starting turrets go; only the player's own remain.
    out.mutable_dicturret()->clear();
    for (const auto& [key, value] : v_.Dictionary(b, "DicTurret")) {
      (*out.mutable_dicturret())[v_.ULongOf(*key, "a turret key")] = Item(v_.RecordOf(*value, "a turret"));
    }
    // Unlike the turrets, the ships are not cleared first: a legacy ship goes into the entry with
    // its key, which is created if needed, and new-game ships with other keys stay. The material,
    // equipment and device maps below work the same way.
    for (const auto& [key, value] : v_.Dictionary(b, "DicSpaceShip")) {
      const Record ship = v_.RecordOf(*value, "a ship");
      GArch::ArchSpaceShipItem& s = (*out.mutable_dicspaceship())[v_.ULongOf(*key, "a ship key")];
      *s.mutable_marchitem() = Item(ship);
      if (ship) {
        for (const Value* t : v_.Array(*ship, "m_Turrets")) s.add_mturrets(v_.ULongOf(*t, "a ship's turret"));
        for (const Value* p : v_.Array(*ship, "m_AddProperty")) {
          const Record property = v_.RecordOf(*p, "a ship property");
          GArch::ShipAddProperty& added = *s.add_maddproperty();
          added.set_id(v_.Int(property, "Id"));
          added.set_value(v_.Float(property, "Value"));
        }
      }
      // The old archive is not asked for original turrets: each ship, null ones included, gets
      // eight zero entries appended.
      for (int i = 0; i < kShipOriginalTurrets; ++i) s.add_moriginalturrets(0);
    }
    for (const auto& [key, value] : v_.Dictionary(b, "DicMatItem")) {
      (*out.mutable_dicmatitem())[v_.ULongOf(*key, "a material key")] =
          Item(v_.RecordOf(*value, "a material"));
    }
    for (const auto& [key, value] : v_.Dictionary(b, "DicEquipItem")) {
      const Record item = v_.RecordOf(*value, "an equipment item");
      GArch::EquipmentItem& e = (*out.mutable_dicequipitem())[v_.ULongOf(*key, "an equipment key")];
      *e.mutable_marchitem() = Item(item);
      Attributes(item, e);
    }
    for (const auto& [key, value] : v_.Dictionary(b, "DicDeviceItem")) {
      const Record item = v_.RecordOf(*value, "a device");
      GArch::DeviceItem& d = (*out.mutable_dicdeviceitem())[v_.ULongOf(*key, "a device key")];
      *d.mutable_marchitem() = Item(item);
      Attributes(item, d);
    }
  }

  void Station(const ClassObject& s) {
    GArch::ArchStation& out = *doc_.mutable_mstation();
    out.set_m_stationforcefieldlv(v_.Int(&s, "m_StationForceFieldLv"));
    // The grid is stored flat, row after row, so in a grid of 2 rows and 3 columns the entry at
    // row 1, column 2 is element 1 * 3 + 2 = 5. Each row is gathered into a list so that WriteOver
    // can apply its length check to the columns too.
    const ArrayObject& grid = v_.Grid(s, "m_Turrets");
    const auto rows = static_cast<std::size_t>(grid.lengths[0]);
    const auto columns = static_cast<std::size_t>(grid.lengths[1]);
    for (std::size_t r = 0; r < rows; ++r) {
      std::vector<const Value*> row;
      for (std::size_t c = 0; c < columns; ++c) row.push_back(&grid.elements[r * columns + c]);
      // Has to come before the row is fetched below, as mutable_m_turrets needs an index that
      // exists. New-game rows past the legacy ones stay as they are.
      if (r >= static_cast<std::size_t>(out.m_turrets_size())) {
        throw UpgradeError(
            fmt::format("m_Turrets: {} rows where there is room for {}", rows, out.m_turrets_size()));
      }
      WriteOver(*out.mutable_m_turrets(static_cast<int>(r))->mutable_arrval(), row, "m_Turrets",
                ULongOf("m_Turrets"));
    }
    WriteOver(*out.mutable_m_spaceships(), v_.Array(s, "m_SpaceShips"), "m_SpaceShips",
              ULongOf("m_SpaceShips"));
    WriteOver(*out.mutable_m_devices(), v_.Array(s, "m_Devices"), "m_Devices", ULongOf("m_Devices"));
  }

  void Skill(const ClassObject& s) {
    GArch::ArchSkill& out = *doc_.mutable_mskill();
    out.set_battleskillnum(v_.Int(&s, "BattleSkillNum"));
    out.set_maxpracticenum(v_.Int(&s, "MaxPracticeNum"));
    // The legacy list replaces the new game's skills entirely, so its length is free and needs no
    // room check, unlike the fixed slots that WriteOver fills.
    out.clear_m_architems();
    for (const Value* item : v_.List(s, "m_ArchItems")) {
      const Record skill = v_.RecordOf(*item, "a skill");
      GArch::ArchSkillItem& added = *out.add_m_architems();
      added.set_skillid(v_.Int(skill, "SkillId"));
      added.set_level(v_.Int(skill, "Level"));
      added.set_maxlevel(v_.Int(skill, "MaxLevel"));
      added.set_practicetime(v_.Float(skill, "PracticeTime"));
      added.set_battleindex(v_.Int(skill, "BattleIndex"));
      added.set_realm(0);
    }
  }

  void HangUp(const ClassObject& h) {
    GArch::ArchHangUP& out = *doc_.mutable_mhangup();
    out.set_maxhanguptime(v_.Long(&h, "MaxHangupTime"));
    out.set_hanguptime(v_.Long(&h, "HangUPTime"));
    out.set_dailyrefreshtime(v_.Long(&h, "DailyRefreshTime"));
    out.set_patroltime(v_.Long(&h, "PatrolTime"));
    out.set_maxpatroltime(v_.Long(&h, "MaxPatrolTime"));
    out.set_patrolnum(v_.Int(&h, "PatrolNum"));
    out.set_clickhuman(v_.Int(&h, "ClickHuman"));
    out.set_clicksword(v_.Int(&h, "ClickSword"));
    out.set_minenum(v_.Int(&h, "MineNum"));
    // These two counters are set to zero outright, not left at whatever the new game holds.
    out.set_minesweepnum(0);
    out.set_relicnum(0);
  }

  void Setting(const ClassObject& s) {
    GArch::ArchSetting& out = *doc_.mutable_msetting();
    out.set_bgmvalue(v_.Float(&s, "BgmValue"));
    out.set_soundvalue(v_.Float(&s, "SoundValue"));
    out.set_bshowhptip(v_.Bool(&s, "bShowHpTip"));
    out.set_bautoskill(v_.Bool(&s, "bAutoSkill"));
  }

  void DynamicBuff(const ClassObject& d) {
    GArch::ArchDynamicBuff& out = *doc_.mutable_mdynamicbuff();
    for (const Value* buff : v_.List(d, "m_ListBuff")) out.add_m_listbuff(v_.IntOf(*buff, "a buff"));
  }

  void Club(const ClassObject& c) {
    GArch::ArchClub& out = *doc_.mutable_mclub();
    out.set_lingqidouble(v_.Int(&c, "LingqiDouble"));
    out.set_normalcount(v_.Int(&c, "NormalCount"));
    out.set_drawnormal(v_.Int(&c, "DrawNormal"));
    out.set_prefectcount(v_.Int(&c, "PrefectCount"));
    out.set_prefectvalid(v_.Int(&c, "PrefectValid"));
    out.set_drawprefect(v_.Int(&c, "DrawPrefect"));
    out.set_boxrefreshtime(v_.Long(&c, "BoxRefreshTime"));
    out.set_rescount(v_.Int(&c, "ResCount"));
    out.set_resvalid(v_.Int(&c, "ResValid"));
    out.set_weaponcount(v_.Int(&c, "WeaponCount"));
    out.set_weaponvalid(v_.Int(&c, "WeaponValid"));
    out.set_weaponrefreshtime(v_.Long(&c, "WeaponRefreshTime"));
    out.set_normalpoolindex(v_.Int(&c, "NormalPoolIndex"));
    out.set_prefectpoolindex(v_.Int(&c, "PrefectPoolIndex"));
    // The slots are messages, not plain numbers, so WriteOver's Set cannot be used and the same
    // rule is applied by hand: too many slots fail, fewer leave the remaining new-game slots
    // alone. A null slot is written as zeros.
    const std::vector<const Value*> items = v_.Array(c, "Items");
    if (items.size() > static_cast<std::size_t>(out.items_size())) {
      throw UpgradeError(
          fmt::format("Items: {} slots where there is room for {}", items.size(), out.items_size()));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Record slot = v_.RecordOf(*items[i], "a club slot");
      GArch::ArchClubItem& s = *out.mutable_items(static_cast<int>(i));
      s.set_id(v_.Int(slot, "ID"));
      s.set_num(v_.Int(slot, "Num"));
      s.set_level(v_.Int(slot, "Level"));
      s.set_quality(v_.Int(slot, "Quality"));
      s.set_count(v_.Int(slot, "Count"));
    }
    out.clear_turretpool();
    for (const Value* t : v_.List(c, "TurretPool")) out.add_turretpool(v_.IntOf(*t, "a pool turret"));
  }

  void Achievement(const ClassObject& a) {
    auto& out = *doc_.mutable_machievement()->mutable_dicachievement();
    for (const auto& [key, value] : v_.Dictionary(a, "DicAchievement")) {
      // Achievements the game no longer has are dropped.
      const auto it = out.find(v_.IntOf(*key, "an achievement key"));
      // The lookup uses find because indexing would create the missing entry. Achievements that
      // only the new game has are untouched.
      if (it == out.end()) continue;
      const Record info = v_.RecordOf(*value, "an achievement");
      it->second.set_achid(v_.Int(info, "AchId"));
      it->second.set_value(v_.Int(info, "Value"));
      it->second.set_finish(v_.Bool(info, "Finish"));
    }
  }

  void Task(const ClassObject& t) {
    GArch::ArchTask& out = *doc_.mutable_mtask();
    out.set_adsnum(kAdsNum);
    out.set_exemptads(v_.Int(&t, "ExemptAds"));
    out.set_isdayads(v_.Bool(&t, "IsDayAds"));
    // Past fifteen days of signing in the marks start a fresh round.
    const auto& achievements = doc_.machievement().dicachievement();
    // A missing achievement means no fresh round. With a value of 15 the legacy marks are kept;
    // from 16 on they are zeroed.
    const auto sign_in = achievements.find(kSignInAchievement);
    const bool fresh_round = sign_in != achievements.end() && sign_in->second.value() > kSignInDaysKept;
    // Each mark is read even when it will be discarded, so a damaged entry fails the upgrade in
    // both cases. Marks past the end of the legacy list keep their new-game values.
    WriteOver(*out.mutable_dailysignin(), v_.List(t, "DailySignIn"), "DailySignIn", [&](const Value& x) {
      const std::int32_t mark = v_.IntOf(x, "a sign-in mark");
      return fresh_round ? 0 : mark;
    });
    for (const auto& [key, value] : v_.Dictionary(t, "DicTask")) {
      const Record info = v_.RecordOf(*value, "a task");
      // The task is matched by the id inside the record, not by the dictionary key. A null record
      // reads as id 0, and a task the new game lacks is skipped rather than created.
      const auto it = out.mutable_dictask()->find(v_.Int(info, "TaskId"));
      if (it == out.mutable_dictask()->end()) continue;
      it->second.set_taskid(v_.Int(info, "TaskId"));
      it->second.set_num(v_.Int(info, "Num"));
      it->second.set_isreward(v_.Bool(info, "IsReward"));
    }
  }

  void MineField(const ClassObject& m) {
    GArch::ArchMineField& out = *doc_.mutable_mminefield();
    for (const Value* field : v_.List(m, "m_MineFields")) {
      const Record info = v_.RecordOf(*field, "a mine field");
      GArch::MineFieldInfo& added = *out.add_m_minefields();
      added.set_minefieldid(v_.Int(info, "MineFieldId"));
      added.set_level(v_.Int(info, "Level"));
      added.set_runningtime(v_.Long(info, "RunningTime"));
      added.set_state(v_.Int(info, "State"));
      added.set_obtainnum(v_.Int(info, "ObtainNum"));
    }
  }

  GraphView v_;
  GArch::ArchivesData& doc_;
};

// Every class the stream names must bind to a type the game knows, used or not.
std::string UnknownType(const Graph& graph) {
  // Looks at every class object in the graph, including those the upgrade never visits, and
  // reports the first unknown one by its stored type name. Strings and arrays are passed over. An
  // empty result means that all are known.
  for (const auto& [id, object] : graph.objects) {
    const ClassObject* c = std::get_if<ClassObject>(&object);
    if (c && !IsKnownType(BoundType(*c), kLegacyVersion)) {
      return fmt::format("the type \"{}\" of object {} is unknown", c->layout->type, id);
    }
  }
  return {};
}

}  // namespace

LegacyUpgrade UpgradeLegacyArchive(std::string_view bytes, GArch::ArchivesData new_game) {
  GraphRead read = ReadGraph(bytes);
  if (!read.graph) return {nullptr, read.error};
  if (std::string error = UnknownType(*read.graph); !error.empty()) return {nullptr, std::move(error)};
  auto doc = std::make_unique<GArch::ArchivesData>(std::move(new_game));
  try {
    // The Upgrader writes straight into doc, so a throw can leave it half filled; the catch
    // returns null and the unfinished document is destroyed with its owner. Exceptions of other
    // types pass to the caller.
    Upgrader(*read.graph, *doc).Run();
  } catch (const UpgradeError& e) {
    return {nullptr, e.what()};
  }
  return {std::move(doc), {}};
}

}  // namespace kestrune::archive::legacy
