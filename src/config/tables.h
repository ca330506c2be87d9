#pragma once
// Tables: the registry of every table loaded at start-up, in their fixed load order. The wave
// tables of single levels are loaded on demand by ConfigManager instead.
#include <functional>
#include <optional>
#include <string>

#include "config/rows/enemy_rows.h"
#include "config/rows/item_rows.h"
#include "config/rows/level_rows.h"
#include "config/rows/meta_rows.h"
#include "config/rows/player_rows.h"
#include "config/rows/weapon_rows.h"
#include "config/table.h"

// The start-up tables by row type, in load order.
// clang-format off
#define KESTRUNE_TABLES(T) \
  T(RoleData) T(TurretData) T(BulletData) T(ItemData) T(SpaceShipData) T(SkillData) T(EnemyData) \
  T(LevelMapData) T(StationData) T(GuideChapterData) T(GuideData) T(AdditivePropertyData) \
  T(DynamicPropertyData) T(FaceData) T(DrawBoxData) T(TaskData) T(AchievementData) T(EquipmentData) \
  T(EquipPropertyData) T(MineFieldData) T(EnTurretData) T(BoidEnemyData) T(CardData) \
  T(MagicWeaponData) T(ZhenFaData) T(SigilData) T(SigilSkillData) T(GemData)
// clang-format on

namespace kestrune::cfg {

#define KESTRUNE_TABLE_ALIAS(Row) using Tb##Row = Table<Row>;
KESTRUNE_TABLES(KESTRUNE_TABLE_ALIAS)
KESTRUNE_TABLE_ALIAS(LevelData)
KESTRUNE_TABLE_ALIAS(RelicLevelData)
#undef KESTRUNE_TABLE_ALIAS

// Calls f.template operator()<Row>() for each start-up table, in load order.
template <class F>
void ForEachTable(F&& f) {
#define KESTRUNE_TABLE_VISIT(Row) f.template operator()<Row>();
  KESTRUNE_TABLES(KESTRUNE_TABLE_VISIT)
#undef KESTRUNE_TABLE_VISIT
}

inline constexpr int kStartupTableCount = 28;

class Tables {
 public:
  // Gives the reader of a table file by its name.
  using Loader = std::function<TableReader(const std::string& file)>;

  explicit Tables(const Loader& load){
#define KESTRUNE_TABLE_LOAD(Row)             \
  {                                          \
    std::string file = TableFileName<Row>(); \
    TableReader reader = load(file);         \
    tb_##Row##_.emplace(reader, file);       \
  }
      KESTRUNE_TABLES(KESTRUNE_TABLE_LOAD)
#undef KESTRUNE_TABLE_LOAD
  }

#define KESTRUNE_TABLE_GET(Row) \
  const Table<Row>& Tb##Row() const { return *tb_##Row##_; }
  KESTRUNE_TABLES(KESTRUNE_TABLE_GET)
#undef KESTRUNE_TABLE_GET

      template <class Row>
      const Table<Row>& Get() const;

 private:
#define KESTRUNE_TABLE_MEMBER(Row) std::optional<Table<Row>> tb_##Row##_;
  KESTRUNE_TABLES(KESTRUNE_TABLE_MEMBER)
#undef KESTRUNE_TABLE_MEMBER
};

#define KESTRUNE_TABLE_BY_TYPE(Row)                   \
  template <>                                         \
  inline const Table<Row>& Tables::Get<Row>() const { \
    return Tb##Row();                                 \
  }
KESTRUNE_TABLES(KESTRUNE_TABLE_BY_TYPE)
#undef KESTRUNE_TABLE_BY_TYPE

}  // namespace kestrune::cfg
