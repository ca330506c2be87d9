/*
 * Draws rewards from a pool that the constructor fills, picking a position at random, so an id
 * listed twice is twice as likely.
 */
#include "battle/objects/worlds/rand_drop.h"

#include <algorithm>
#include <cmath>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "model/hub/game_model.h"
#include "platform/math/random.h"

namespace kestrune::battle {

RandDrop::RandDrop() {
  auto& club = GameApp::Models().club;
  club.InitBaseeneNum();
  club.SetDrawPool(DropPool, GameApp::Archives().Data()->mclub().normalpoolindex());
}

RewardItemInfo RandDrop::GetRewardItemInfo() {
  if (DropPool.empty()) return {};
  const int32_t at = math::SharedRandom().Range(0, static_cast<int>(DropPool.size()));
  RewardItemInfo item =
      GameApp::Models().club.GetDrawItem(DropPool[static_cast<size_t>(at)], ClubModel::kRelicBox);
  // Ids 1, 2 and 4 are cut to the share but never below 1: 10 gives 2.5 and rounds to 3, while 1
  // gives 0.25 and is raised to 1.
  if (item.ItemId == 1 || item.ItemId == 2 || item.ItemId == 4)
    item.ItemNum =
        std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(item.ItemNum) * FindShare)));
  return item;
}

}  // namespace kestrune::battle
