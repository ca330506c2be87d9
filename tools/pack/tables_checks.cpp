// The table rules pack enforces: those whose breach would crash the game or leave a level that
// cannot be won, and the templates and sprites the rows name.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <pugixml.hpp>

#include "battle/objects/worlds/template_index.h"
#include "config/config_manager.h"
#include "core/def/guide_types.h"
#include "pack/guide_handlers.h"
#include "pack/references.h"
#include "pack/tables.h"

namespace kestrune::pack {
namespace {

using namespace cfg;
constexpr size_t kQualities = 7;

struct Checker {
  Context& ctx;
  const TableSet& set;

  template <class Row>
  void Fail(const Rows<Row>& t, int line, const std::string& what) {
    ctx.Error(t.file, line, what);
  }

  // Every id in ids must have a row in table `Row`.
  template <class Row, class Src>
  void NeedRows(const Rows<Src>& from, int line, std::initializer_list<int32_t> ids, const char* what) {
    for (int32_t id : ids) {
      if (!set.Get<Row>().Has(id))
        Fail(from, line, fmt::format("{} {} has no row in {}.csv", what, id, Row::kName));
    }
  }

  // Each id of [first, last] must be present.
  template <class Row>
  void NeedRange(int32_t first, int32_t last) {
    const auto& t = set.Get<Row>();
    for (int32_t id = first; id <= last; ++id) {
      if (!t.Has(id)) Fail(t, 0, fmt::format("row {} is missing (the game needs {}-{})", id, first, last));
    }
  }

  template <class Row, class L>
  void Length(const Rows<Row>& t, int line, const char* field, const L& list, size_t n) {
    if (list.size() != n) Fail(t, line, fmt::format("{} has {} entries, not {}", field, list.size(), n));
  }

  template <class Row>
  void Reward(const Rows<Row>& t, int line, const char* field, const IntList& r) {
    if (r.size() != 4) {
      Fail(
          t, line,
          fmt::format("{}: a reward is {{item id; count; level; quality}}, got {} entries", field, r.size()));
    } else if (r[0] > 0 && !set.Get<ItemData>().Has(r[0])) {
      Fail(t, line, fmt::format("{}: item {} has no row in ItemData.csv", field, r[0]));
    }
  }

  void Items();
  void Weapons();
  void Ships();
  void Properties();
  void Enemies();
  void LevelMap();
  void Waves();
  void Meta();
  void Guide();
  void Assets();
};

// An atlas is checked once it has sprites, as a template folder is once it has templates.
bool AtlasBegun(const std::set<std::string>& sprites, const std::string& atlas) {
  auto it = sprites.lower_bound(atlas + "/");
  return it != sprites.end() && it->rfind(atlas + "/", 0) == 0;
}

// The simulation's templates an enemy or bullet row may name: the spawn list's children at their indices
// (a gap between them is an empty template, which nothing can hit) and, from 1000, the entity
// templates in order. Empty when the spawn list is not there yet or does not parse; the
// templates step reports a broken one.
struct SimulationTemplates {
  std::filesystem::path spawnList;
  std::set<int32_t> indices;
};

SimulationTemplates ReadSimulationTemplates(const std::filesystem::path& content) {
  SimulationTemplates out{content / "templates/simulation/spawn_list.xml", {}};
  auto children = [](const std::filesystem::path& file) {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return names;
    for (auto node : doc.document_element().child("node").children("node"))
      names.push_back(node.attribute("name").value());
    return names;
  };
  int next = 0;
  for (const auto& name : children(out.spawnList)) {
    next = battle::TemplateIndex(name, next);
    out.indices.insert(next++);
  }
  int32_t loaded = 1000;
  if (!out.indices.empty())
    for (size_t i = 0; i < children(content / "templates/simulation/entity_templates.xml").size(); ++i)
      out.indices.insert(loaded++);
  return out;
}

void Checker::Items() {
  const auto& items = set.Get<ItemData>();
  auto needItems = [&]<class Row>() {
    const auto& t = set.Get<Row>();
    for (const auto& r : t.rows) NeedRows<ItemData>(t, r.line, {r.row.Id}, "item");
  };
  needItems.operator()<TurretData>();
  needItems.operator()<SpaceShipData>();
  needItems.operator()<SkillData>();
  needItems.operator()<ZhenFaData>();
  needItems.operator()<SigilSkillData>();
  needItems.operator()<MagicWeaponData>();
  needItems.operator()<EquipmentData>();
  needItems.operator()<GemData>();
  for (int32_t id : {1,  2,  3,   4,   5,   6,   7,   8,   9,   11,  12,  13,  14, 15,
                     98, 99, 500, 502, 600, 700, 800, 801, 802, 803, 804, 805, 900}) {
    if (!items.Has(id)) Fail(items, 0, fmt::format("item {} is missing; the game grants it by id", id));
  }
  for (int32_t series : {20000, 21000})
    for (int32_t k = 1; k <= 9; ++k)
      if (!items.Has(series + k)) Fail(items, 0, fmt::format("device {} is missing", series + k));
}

// Rows whose template the game loads by path need one.
template <class Row>
void NeedPrefabs(Checker& c, std::initializer_list<int32_t> only = {}) {
  const auto& t = c.set.Get<Row>();
  for (const auto& [row, line] : t.rows) {
    bool wanted = only.size() == 0 || std::find(only.begin(), only.end(), row.Id) != only.end();
    if (wanted && row.Prefab.empty()) c.Fail(t, line, fmt::format("row {} needs a Prefab", row.Id));
  }
}

void Checker::Weapons() {
  NeedRange<TurretData>(100, 108);
  NeedRange<SkillData>(300, 310);
  NeedRange<SigilSkillData>(380, 384);
  NeedRange<MagicWeaponData>(401, 410);
  NeedRange<GemData>(450, 468);
  for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 150, 151, 201, 202}) NeedRange<BulletData>(id, id);
  for (int32_t id : {1000, 1100}) NeedRange<ZhenFaData>(id, id);

  NeedPrefabs<TurretData>(*this);
  NeedPrefabs<SkillData>(*this);
  NeedPrefabs<SigilSkillData>(*this);
  NeedPrefabs<BulletData>(*this, {3, 4, 5, 6, 7, 8, 9, 201, 202});
  const auto& skills = set.Get<SkillData>();
  for (const auto& [row, line] : skills.rows)
    if (row.Name.empty()) Fail(skills, line, "a skill needs a Name");
  const auto& turrets = set.Get<TurretData>();
  for (const auto& [row, line] : turrets.rows) {
    NeedRows<BulletData>(turrets, line, {row.BulletId}, "bullet");
    Length(turrets, line, "Label", row.Label, 4);
    for (const auto* list : {&row.BaseAttack, &row.Range, &row.CriticalStrike})
      if (list->size() < kQualities) Fail(turrets, line, "by-quality lists need 7 entries");
    for (const auto* list : {&row.AddAttack, &row.CoolTime, &row.Param1, &row.Param2})
      if (list->size() < kQualities) Fail(turrets, line, "by-quality lists need 7 entries");
    for (float c : row.CoolTime)
      if (c < 0.01f) Fail(turrets, line, "CoolTime must be at least 0.01");
  }
  const auto& en = set.Get<EnTurretData>();
  for (const auto& [row, line] : en.rows) NeedRows<BulletData>(en, line, {row.BulletId}, "bullet");
  const auto& zf = set.Get<ZhenFaData>();
  for (const auto& [row, line] : zf.rows) {
    Length(zf, line, "BaseAttack", row.BaseAttack, kQualities);
    Length(zf, line, "AddAttack", row.AddAttack, kQualities);
    if (row.CoolTime <= 0) Fail(zf, line, "CoolTime must be above 0");
  }
  const auto& sigils = set.Get<SigilData>();
  if (sigils.rows.size() != 5) Fail(sigils, 0, "exactly five sigils: Blade, Burst, Chrono, Ignite, Nexus");
  for (const auto& [row, line] : sigils.rows)
    NeedRows<SigilSkillData>(sigils, line, {row.TriggerSkill}, "sigil skill");
  const auto& mw = set.Get<MagicWeaponData>();
  for (const auto& [row, line] : mw.rows) {
    NeedRows<ItemData>(mw, line, {row.AddSkillId}, "skill item");
    NeedRows<EquipPropertyData>(mw, line, {row.EquipPropId}, "equipment property");
    Length(mw, line, "BaseAdd", row.BaseAdd, kQualities);
    Length(mw, line, "Add", row.Add, kQualities);
  }
  const auto& gems = set.Get<GemData>();
  for (const auto& [row, line] : gems.rows) Length(gems, line, "Value", row.Value, kQualities);
  const auto& cards = set.Get<CardData>();
  for (int32_t id : {200, 201, 202}) {
    NeedRange<CardData>(id, id);
    if (const auto* card = cards.Find(id); card && card->row.Type != id - 199)
      Fail(cards, card->line, fmt::format("card {} must be Type {}", id, id - 199));
  }
  for (const auto& [row, line] : cards.rows) {
    Length(cards, line, "Price", row.Price, 4);
    Length(cards, line, "CoolTime", row.CoolTime, 4);
    Length(cards, line, "Param1", row.Param1, 4);
    if (row.Type == 0) NeedRows<TurretData>(cards, line, {row.Id}, "turret card");
  }
}

void Checker::Ships() {
  for (int32_t id : {203, 204, 210, 220, 230, 240}) NeedRange<SpaceShipData>(id, id);
  const auto& ships = set.Get<SpaceShipData>();
  if (const auto* relic = ships.Find(204);
      relic && (relic->row.Collision2D.x >= 45 || relic->row.Collision2D.y >= 45))
    Fail(ships, relic->line,
         "the relic craft 204 must stay under 45 in Collision2D to reach the corner gates");
  // A refit keeps the ship's turret slots, so every class from 210 shares the sites of 203.
  const auto* forged = ships.Find(203);
  for (const auto& [row, line] : ships.rows) {
    if (row.Id >= 210 && forged && row.Sites != forged->row.Sites)
      Fail(ships, line, fmt::format("ship {} needs the same Sites as ship 203", row.Id));
    if (row.Id >= 210 &&
        (row.AttachProp.x <= 0 || !set.Get<TurretData>().Has(static_cast<int32_t>(row.AttachProp.x))))
      Fail(ships, line,
           "a ship class from 210 attaches a property to a turret: AttachProp is (turret id; code)");
    if (row.Id < 210 && row.AttachProp != glm::vec2(0))
      Fail(ships, line, "ships below 210 have AttachProp 0;0");
    Length(ships, line, "Sites", row.Sites, 4);
    bool open = true;
    int sites = 0;
    for (int32_t s : row.Sites) {
      if (s != 0 && s != 1) Fail(ships, line, "Sites entries are 1 (a turret site) or 0");
      if (s == 1 && !open) Fail(ships, line, "Sites lists its 1s first");
      if (s == 0) open = false;
      sites += s == 1;
    }
    if (sites == 0) Fail(ships, line, "a ship needs at least one turret site");
    Length(ships, line, "OriginalTurret", row.OriginalTurret, 8);
    for (int32_t t : row.OriginalTurret) {
      if (t == 104) Fail(ships, line, "OriginalTurret cannot hold the two-site turret 104");
      if (t > 0) NeedRows<TurretData>(ships, line, {t}, "turret");
    }
    for (const auto* list : {&row.BaseAttack, &row.AddAttack, &row.BaseDefense, &row.AddDefense,
                             &row.BaseShield, &row.AddShield, &row.AttachNum})
      if (list->size() != kQualities) Fail(ships, line, "by-quality lists need 7 entries");
  }
}

void Checker::Properties() {
  const auto& add = set.Get<AdditivePropertyData>();
  if (add.rows.size() != 18 * kQualities)
    Fail(add, 0, fmt::format("{} rows, not 126 (18 types x 7 qualities)", add.rows.size()));
  for (size_t i = 0; i < add.rows.size() && i < 126; ++i) {
    const auto& [row, line] = add.rows[i];
    int32_t want = static_cast<int32_t>((i / kQualities + 1) * 100 + i % kQualities);
    if (row.Id != want || row.Id != row.Type * 100 + row.Quality) {
      Fail(add, line, fmt::format("row {} must be id {} (Type x 100 + Quality, ascending)", i + 1, want));
    }
    if (row.Param1 > row.Param2) Fail(add, line, "Param1 is above Param2");
  }
  const auto& eq = set.Get<EquipmentData>();
  for (int slot = 0; slot < 6; ++slot)
    for (int k = 1; k <= 4; ++k) NeedRange<EquipmentData>(30000 + 1000 * slot + k, 30000 + 1000 * slot + k);
  for (const auto& [row, line] : eq.rows) {
    if (row.RandomMainProp.empty()) Fail(eq, line, "RandomMainProp is empty");
    for (int32_t p : row.RandomMainProp) NeedRows<EquipPropertyData>(eq, line, {p}, "equipment property");
  }
  const auto& ep = set.Get<EquipPropertyData>();
  if (ep.rows.size() < 8) Fail(ep, 0, "at least 8 equipment properties");
  for (const auto& [row, line] : ep.rows) {
    if (row.Type < 0 || row.Type > 15) Fail(ep, line, fmt::format("Type {} is not 0-15", row.Type));
    if (row.Type > 7) continue;
    // Skill properties name their skill; some apply to one skill only.
    int32_t only = row.Type == 4 ? 304 : (row.Type == 5 || row.Type == 6) ? 305 : row.Type == 7 ? 308 : 0;
    if (only != 0 && row.Param0 != only)
      Fail(ep, line, fmt::format("Type {} works only for skill {}", row.Type, only));
    NeedRows<SkillData>(ep, line, {row.Param0}, "skill");
  }
  const auto& dyn = set.Get<DynamicPropertyData>();
  // A line is a base row (a multiple of 100) and its levels base + 1, + 2, ... without gaps.
  int32_t expect = -1;
  for (const auto& [row, line] : dyn.rows) {
    if (row.Id % 100 == 0) {
      expect = row.Id + 1;
    } else if (row.Id != expect) {
      Fail(dyn, line, fmt::format("id {} breaks its line: expected {}", row.Id, expect));
      expect = row.Id + 1;
    } else {
      ++expect;
    }
  }
  for (int32_t base :
       {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 5000, 5100, 5200, 5300, 5400, 8100, 8200, 8300})
    NeedRange<DynamicPropertyData>(base, base);
}

void Checker::Enemies() {
  const auto& enemies = set.Get<EnemyData>();
  const auto& boids = set.Get<BoidEnemyData>();
  const auto& bullets = set.Get<BulletData>();
  auto attack = [&]<class Row>(const Rows<Row>& t, const Row& row, int line) {
    if (row.AttackType <= 1) return;
    const auto* bullet = bullets.Find(row.BulletType);
    if (!bullet) {
      Fail(t, line, fmt::format("bullet {} has no row in BulletData.csv", int(row.BulletType)));
      return;
    }
    const auto& b = bullet->row;
    if (row.AttackType < 100) {
      // A shooter halts at its range and waits there: its bullets must reach the station.
      if (b.InstantiateIndex > 255) Fail(t, line, fmt::format("bullet {} is not a built-in template", b.Id));
      if (static_cast<float>(b.Speed) * b.LeftTime < static_cast<float>(row.Range))
        Fail(t, line,
             fmt::format("bullet {} flies {} units, short of Range {}", b.Id, b.Speed * b.LeftTime,
                         row.Range));
    } else if (row.AttackType == 101 && (b.Id != 201 || 0.8f * row.CoolTime <= 3)) {
      Fail(t, line, "a laser boss fires bullet 201 with 0.8 x CoolTime above 3");
    } else if (row.AttackType == 102 && (b.Id != 202 || 0.8f * row.CoolTime <= 2)) {
      Fail(t, line, "a bolt boss fires bullet 202 with 0.8 x CoolTime above 2");
    }
  };
  const auto templates = ReadSimulationTemplates(ctx.content);
  auto simulated = [&](const auto& t, int line, const char* field, int32_t index, const char* kind,
                       int32_t id) {
    if (templates.indices.empty() || templates.indices.count(index)) return;
    Fail(t, line,
         fmt::format("{} {} of {} {} names no template: no child \"{} …\" in {}", field, index, kind, id,
                     index, std::filesystem::relative(templates.spawnList, ctx.content).generic_string()));
  };
  auto prefab = [&](const auto& t, const auto& row, int line) {
    simulated(t, line, "PrefabIndex", row.PrefabIndex, "enemy", row.Id);
  };
  for (const auto& [row, line] : bullets.rows)
    simulated(bullets, line, "InstantiateIndex", row.InstantiateIndex, "bullet", row.Id);
  for (const auto& [row, line] : enemies.rows) {
    attack(enemies, row, line);
    prefab(enemies, row, line);
    for (int32_t t : row.Turrets)
      if (t != 0) NeedRows<EnTurretData>(enemies, line, {t}, "enemy turret");
  }
  for (const auto& [row, line] : boids.rows) {
    attack(boids, row, line);
    prefab(boids, row, line);
    if (row.SeparationWeight < 0 || row.SeparationWeight >= 1)
      Fail(boids, line, "SeparationWeight must lie in [0, 1)");
    const auto* twin = enemies.Find(row.Id);
    if (!twin || twin->row.EnemyType != row.EnemyType)
      Fail(boids, line, fmt::format("enemy {} needs an EnemyData row of the same id and type", row.Id));
  }
}

void Checker::LevelMap() {
  const auto& map = set.Get<LevelMapData>();
  std::set<int32_t> waves;
  for (const auto& l : set.levels) waves.insert(l.levelId);
  int32_t lastStory = 0;
  for (const auto& [row, line] : map.rows) {
    for (const auto* r : {&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward4, &row.Reward5, &row.Reward6,
                          &row.Reward7, &row.Reward8})
      Reward(map, line, "reward", *r);
    if (!waves.contains(row.Id))
      Fail(map, line, fmt::format("level {} has no script in tables/waves/levels", row.Id));
    if (row.Id < 10000) {
      // Reward counts also scale the video offer, which multiplies them by 120.
      for (const auto* r : {&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward5, &row.Reward7})
        if (r->size() == 4 && (*r)[1] > INT32_MAX / 120)
          Fail(map, line, fmt::format("reward count {} is too large", (*r)[1]));
      int32_t want =
          lastStory == 0 ? 101 : (lastStory % 100 == 5 ? (lastStory / 100 + 1) * 100 + 1 : lastStory + 1);
      if (row.Id != want)
        Fail(map, line, fmt::format("story level {} follows {}: expected {}", row.Id, lastStory, want));
      if (row.Name.empty()) Fail(map, line, "a story level needs a Name");
      lastStory = row.Id;
    }
  }
  if (!map.rows.empty() && map.rows.back().row.Id >= 10000)
    Fail(map, map.rows.back().line, "the last row must be the last story level; put mode rows earlier");
  if (lastStory < 1005) Fail(map, 0, "at least 10 chapters of 5 levels");
  for (int32_t mode : {10000, 20000}) NeedRange<LevelMapData>(mode, mode);
  if (const auto* first = map.Find(101); first && first->row.MaxBuffLv <= 0)
    Fail(map, first->line, "level 101 needs MaxBuffLv above 0");
  const auto& mines = set.Get<MineFieldData>();
  for (const auto& [row, line] : mines.rows) {
    if (row.RandomRewards.empty()) Fail(mines, line, "RandomRewards is empty");
    for (int32_t id : row.RandomRewards) NeedRows<ItemData>(mines, line, {id}, "item");
    if (row.MaxLevel < 1 || row.MaxLevel > 99) Fail(mines, line, "MaxLevel is 1-99");
    // The even fields are the spirit veins: each layer is a level of its own.
    if (row.Id % 2 == 0 && row.Id <= 8)
      for (int32_t L = 0; L < row.MaxLevel; ++L)
        if (!map.Has(30001 + 100 * row.Id + L))
          Fail(mines, line,
               fmt::format("vein {} layer {} needs level {}", row.Id, L + 1, 30001 + 100 * row.Id + L));
  }
}

// How far from the station's centre line a wave's outermost enemies cross the station's row,
// for waves that fly through it: a spawn area spread wider than its paths draw in sends its
// edges past the station, where they can neither be met by it nor hurt it.
constexpr float kStationReach = 100;
float StationReach(const LevelData& row) {
  if (row.SpawnType == 100 || row.DestPosition.z > 0) return 0;  // bosses and elites stop short
  const glm::vec3 &P1 = row.SpawnParam1, &P2 = row.SpawnParam2;
  const bool drawn_in = row.ScaleType == 1;
  float half = 0;
  switch (row.SpawnType) {
    case 1:  // random box, its destination box P2 wide
      half = (drawn_in ? P2.x : P1.x) / 2;
      break;
    case 2:
    case 3:  // random sphere, drawn in to P2.x
      half = drawn_in ? P2.x : P1.x;
      break;
    case 4:  // ordered box, drawn in to half its width
      half = (P1.x - 1) / 2 * P2.x * (drawn_in ? 0.5f : 1.f);
      break;
    default:
      break;
  }
  return std::abs(row.DestPosition.x) + half;
}

void Checker::Waves() {
  const auto& enemies = set.Get<EnemyData>();
  for (const auto& level : set.levels) {
    float last = 0;
    for (size_t i = 0; i < level.rows.size(); ++i) {
      const auto& row = level.rows[i];
      const auto& [file, line] = level.origin[i];
      auto fail = [&](const std::string& what) {
        ctx.Error(file, line, fmt::format("level {} row {}: {}", level.levelId, row.Id, what));
      };
      if (row.SpawnTime < last) fail("starts before the row above it; waves of one level must not overlap");
      last = row.SpawnTime;
      const auto* enemy = enemies.Find(row.EnemyId);
      if (!enemy) {
        fail(fmt::format("enemy {} has no row in EnemyData.csv", row.EnemyId));
        continue;
      }
      // Victory waits for the counted total, so every counted enemy must really spawn.
      const auto& p = row.GroupParam1;
      bool whole = p.x == std::trunc(p.x) && p.y == std::trunc(p.y) && p.z == std::trunc(p.z);
      if (row.GroupType == 10 || row.GroupType == 11 || row.GroupType > 12)
        fail(fmt::format("GroupType {} never spawns a counted enemy", row.GroupType));
      else if (ConfigManager::GetPerTimesNum(row) < 1 || (row.GroupType != 0 && !whole))
        fail("GroupParam1 must give whole counts of at least 1");
      if (row.SpawnTimes < 1) fail("SpawnTimes must be at least 1");
      if (row.PerNum < 1) fail("PerNum must be at least 1");
      // Enemies that never come closer can never be shot down.
      if (row.SpawnType != 100 && row.MoveType > 2)
        fail(fmt::format("MoveType {} never advances; use 0-2", row.MoveType));
      if (row.SpawnType != 100 && row.DestPosition.z >= row.StartPosition.z)
        fail("DestPosition must lie nearer the station (lower z) than StartPosition");
      if (float reach = StationReach(row); reach > kStationReach)
        fail(fmt::format("its outermost enemies pass {:.0f} beside the station; at most {:.0f} reach it",
                         reach, kStationReach));
      int type = enemy->row.EnemyType;
      if ((row.SpawnType == 100 || type == 4 || type == 5) &&
          (row.SpawnTimes != 1 || row.PerNum != 1 || row.GroupType != 0))
        fail("a boss or treasure row spawns once, one at a time, GroupType 0");
    }
  }
  const auto& boids = set.Get<BoidEnemyData>();
  for (const auto& relic : set.relics) {
    for (size_t i = 0; i < relic.rows.size(); ++i) {
      const auto& [file, line] = relic.origin[i];
      if (relic.rows[i].EnemyId.empty()) ctx.Error(file, line, "EnemyId is empty");
      for (int32_t id : relic.rows[i].EnemyId)
        if (!boids.Has(id))
          ctx.Error(file, line, fmt::format("enemy {} has no row in BoidEnemyData.csv", id));
    }
  }
  for (int id : {1, 2, 3}) {
    bool found =
        std::any_of(set.relics.begin(), set.relics.end(), [&](const auto& r) { return r.levelId == id; });
    if (!found)
      ctx.Error(ctx.content / "tables" / "relic", 0, fmt::format("relic level {}.csv is missing", id));
  }
}

void Checker::Meta() {
  const auto& tasks = set.Get<TaskData>();
  NeedRange<TaskData>(0, 8);
  for (const auto& [row, line] : tasks.rows) Reward(tasks, line, "Reward1", row.Reward1);
  const auto& ach = set.Get<AchievementData>();
  NeedRange<AchievementData>(100, 114);
  for (const auto& [row, line] : ach.rows) Reward(ach, line, "Reward1", row.Reward1);
  // Sign-in days, then chains of consecutive ids from each hundred.
  for (int32_t base = 200; base <= 1000; base += 100) {
    if (!ach.Has(base)) Fail(ach, 0, fmt::format("achievement chain {} is missing", base));
    for (int32_t id = base + 1; id < base + 100; ++id)
      if (ach.Has(id) && !ach.Has(id - 1))
        Fail(ach, ach.Find(id)->line, fmt::format("id {} leaves a gap in its chain", id));
  }
  const auto& boxes = set.Get<DrawBoxData>();
  for (int32_t id = 100; id <= 1000; id += 100) NeedRange<DrawBoxData>(id, id + 1);
  NeedRange<DrawBoxData>(1002, 1006);
  for (const auto& [row, line] : boxes.rows) {
    int weight = 0;
    for (const auto* e :
         {&row.Item1,  &row.Item2,  &row.Item3,  &row.Item4,  &row.Item5,  &row.Item6,  &row.Item7,
          &row.Item8,  &row.Item9,  &row.Item10, &row.Item11, &row.Item12, &row.Item13, &row.Item14,
          &row.Item15, &row.Item16, &row.Item17, &row.Item18, &row.Item19, &row.Item20, &row.Item21}) {
      if (e->size() != 2) {
        Fail(boxes, line, "every entry is {item id; copies}");
        continue;
      }
      if ((*e)[1] > 0) {
        weight += (*e)[1];
        // 400 stands for a random magic weapon; the other kind markers are item rows.
        if ((*e)[0] != 400) NeedRows<ItemData>(boxes, line, {(*e)[0]}, "item");
      }
    }
    if (weight <= 0) Fail(boxes, line, "a box needs at least one copy of something");
  }
}

void Checker::Guide() {
  const auto& chapters = set.Get<GuideChapterData>();
  const auto& steps = set.Get<GuideData>();
  if (chapters.rows.empty() || chapters.rows.back().row.NextId != -1)
    Fail(chapters, chapters.rows.empty() ? 0 : chapters.rows.back().line, "the last chapter needs NextId -1");
  // A new game starts the tutorial at chapter 1 and goes on by each chapter's NextId: every
  // chapter on that road once, and each from its first step.
  std::set<int32_t> played;
  const auto* first = chapters.Find(1);
  bool broken = !first;  // the chapters past a broken NextId are not reported again
  if (!first) Fail(chapters, 0, "chapter 1 is missing: a new game starts the tutorial there");
  for (const auto* at = first; at;) {
    played.insert(at->row.Id);
    const int32_t next = at->row.NextId;
    if (next == -1) break;
    const auto* to = chapters.Find(next);
    if (!to)
      Fail(chapters, at->line, fmt::format("NextId {} of chapter {} names no chapter", next, at->row.Id));
    else if (played.count(next))
      Fail(chapters, at->line,
           fmt::format("NextId {} of chapter {} goes back to a chapter already played", next, at->row.Id));
    broken = !to || played.count(next);
    at = broken ? nullptr : to;
  }
  for (const auto& [row, line] : chapters.rows) {
    if (!broken && !played.count(row.Id))
      Fail(chapters, line, fmt::format("chapter {} is never played: no NextId before it names it", row.Id));
    if (!steps.Has(row.Id * 100))
      Fail(chapters, line,
           fmt::format("chapter {} has no first step {} in GuideData.csv", row.Id, row.Id * 100));
  }
  const auto sprites = SpriteNames(ctx.content);
  const bool pictures = AtlasBegun(sprites, "guide");
  auto picture = [&](int line, const char* kind, int32_t n) {
    const std::string name = fmt::format("guide/{}_{}", kind, n);
    if (pictures && !sprites.count(name))
      Fail(steps, line, fmt::format("no picture {} (content/sprites/{}.svg)", name, name));
  };
  for (const auto& [row, line] : steps.rows) {
    if (!chapters.Has(row.Id / 100))
      Fail(steps, line,
           fmt::format("step {} belongs to no chapter: {} has no row in GuideChapterData.csv", row.Id,
                       row.Id / 100));
    if (row.Id % 100 != 0 && !steps.Has(row.Id - 1))
      Fail(steps, line,
           fmt::format("step {} is never reached: a chapter's steps run {}00, {}01, … without a gap", row.Id,
                       row.Id / 100, row.Id / 100));
    const auto type = static_cast<eGuideType>(row.GuideType);
    if (row.GuideType < 0 || type > eGuideType::Prologue)
      Fail(steps, line,
           fmt::format("step {}: GuideType {} is none of 0-6, and the tutorial would stop there", row.Id,
                       row.GuideType));
    if (type == eGuideType::Execute) {
      const int32_t n = row.Params.empty() ? 0 : row.Params[0];
      if (!GuideHandlers().count(n))
        Fail(steps, line,
             fmt::format("step {} runs handler {}, and the game has none of that number", row.Id, n));
    }
    if ((type == eGuideType::Interlude || type == eGuideType::Dialogue) &&
        (row.FaceLocation == 1 || row.FaceLocation == 2)) {
      if (!set.Get<FaceData>().Has(row.FaceId))
        Fail(steps, line,
             fmt::format("step {} shows face {}, which has no row in FaceData.csv", row.Id, row.FaceId));
      picture(line, "face", row.FaceId);
    }
    if (type == eGuideType::Interlude) picture(line, "bg", row.Params.empty() ? 0 : row.Params[0]);
  }
}

// A row's Prefab ("Turret/Gun.prefab") is a template below the folder the game loads that
// kind from. The templates of a folder arrive together: one that holds none yet is not checked.
template <class Row>
void NeedTemplates(Checker& c, const std::set<std::string>& templates, const std::string& folder) {
  auto begun = [&](const std::string& key) {
    const std::string dir = key.substr(0, key.rfind('/') + 1);
    auto it = templates.lower_bound(dir);
    return it != templates.end() && it->rfind(dir, 0) == 0;
  };
  const auto& t = c.set.Get<Row>();
  for (const auto& [row, line] : t.rows) {
    if (row.Prefab.empty()) continue;
    const std::string key = folder + std::filesystem::path(row.Prefab).replace_extension().generic_string();
    if (!templates.count(key) && begun(key))
      c.Fail(
          t, line,
          fmt::format("Prefab \"{}\" of row {} has no template (a root with asset=\"Assets/Res/HotRes/{}\")",
                      row.Prefab, row.Id, key));
  }
}

void Checker::Assets() {
  const auto templates = TemplateKeys(ctx.content);
  NeedTemplates<TurretData>(*this, templates, "Weapons/Turret/");
  NeedTemplates<EnTurretData>(*this, templates, "Weapons/Turret/");
  NeedTemplates<SkillData>(*this, templates, "Weapons/Skill/");
  NeedTemplates<ZhenFaData>(*this, templates, "Weapons/Skill/");
  NeedTemplates<BulletData>(*this, templates, "Weapons/Bullet/");
  NeedTemplates<SigilSkillData>(*this, templates, "Weapons/SigilSkill/");
  NeedTemplates<SpaceShipData>(*this, templates, "Weapons/SpaceShips/");
  // Like a template folder, an atlas is checked once it has sprites.
  const auto sprites = SpriteNames(ctx.content);
  const bool items_atlas = AtlasBegun(sprites, "items");
  const auto& items = set.Get<ItemData>();
  for (const auto& [row, line] : items.rows)
    if (items_atlas && !row.Icon.empty() && !sprites.count("items/" + row.Icon))
      Fail(items, line,
           fmt::format("Icon \"{}\" of item {} has no sprite content/sprites/items/{}.svg", row.Icon, row.Id,
                       row.Icon));
}

}  // namespace

void CheckTables(Context& ctx, const TableSet& set) {
  Checker c{ctx, set};
  c.Items();
  c.Weapons();
  c.Ships();
  c.Properties();
  c.Enemies();
  c.LevelMap();
  c.Waves();
  c.Meta();
  c.Guide();
  c.Assets();
}

}  // namespace kestrune::pack
