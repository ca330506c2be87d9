#include "battle/objects/worlds/rand_drop.h"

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
  return GameApp::Models().club.GetDrawItem(DropPool[static_cast<size_t>(at)], ClubModel::kRelicBox);
}

}  // namespace kestrune::battle
