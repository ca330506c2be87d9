#pragma once
// The mine fields, one a chapter: upgraded with energy and metal, explored in an oil-field
// battle before the next upgrade, and meanwhile producing energy and metal by the hour up to
// as many hours as the field's level. Collecting pays what was produced and one random item a
// whole hour.
#include <cstdint>
#include <map>

#include "archive/schema.h"
#include "config/tables.h"
#include "model/bag/reward_item_info.h"
#include "model/items/item_context.h"
#include "model/model_hooks.h"
#include "platform/async/scope.h"

namespace kestrune {

class BagModel;
class RunTimeModel;

class MinefieldModel {
 public:
  MinefieldModel(ItemContext& ctx, ModelHooks& hooks, const RunTimeModel& runTime, BagModel& bag)
      : ctx_(ctx), hooks_(hooks), runTime_(runTime), bag_(bag) {}

  // Gives every mine field of the table a record, adding the missing ones.
  void Init(GArch::ArchivesData& doc);
  void OnDailyRefresh();
  GArch::MineFieldInfo* GetMineFieldInfo(int32_t id);
  GArch::MineFieldInfo& GetArchMineFieldInfo(int32_t id);
  // The caller has paid the cost; the first level starts production once the time is known.
  void UpGrade(GArch::MineFieldInfo& info);
  void ExploreSuccess(GArch::MineFieldInfo& info) { info.set_state(0); }
  struct Res {
    int32_t energy = 0;
    int32_t metal = 0;
  };
  Res GetUpgradeRes(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row) const;
  // Per hour.
  Res GetOutputRes(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row) const;
  int32_t GetMaxWorkTime(const GArch::MineFieldInfo& info) const { return info.level() * 3600; }
  // Pays `seconds` of production (at most the field's level in hours), saves and shows the
  // rewards; `restamp` starts a new production period.
  void Receiver(GArch::MineFieldInfo& info, const cfg::MineFieldData& row, int32_t seconds, bool restamp);
  RewardItemInfo GetRandomItem(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row);
  // White 70 %, green 10 %, blue 10 %, purple 7 %, orange 3 %.
  int32_t GetRandomQuality();
  int32_t GetRandomNum(const GArch::MineFieldInfo& info);

  std::map<int32_t, GArch::MineFieldInfo*> m_DicMineFieldInfo;

 private:
  ItemContext& ctx_;
  ModelHooks& hooks_;
  const RunTimeModel& runTime_;
  BagModel& bag_;
  GArch::ArchMineField* mine_ = nullptr;
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
