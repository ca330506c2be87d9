#pragma once
// What the club, reward and daily windows share: reward cells that fade in one after another,
// a pause on the tween clock, buttons switched on and off, and the test of a rewarded-video
// result that pays.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "model/bag/reward_item_info.h"
#include "platform/async/scope.h"
#include "platform/scene/node.h"
#include "platform/tween/ease.h"
#include "services/sdk/sdk_types.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune::club {

using RewardCells = std::vector<std::unique_ptr<UI_RewardItem>>;

struct Fade {
  float seconds = 1;  // of each cell
  float step = 0.1f;  // between the starts of two cells
  tween::Ease ease = tween::Ease::InSine;
};

// A copy of the reward cell template under `parent` for each reward, fading in as `fade` says,
// owned by `owner`. With `defclick` a tap explains the item; with `named` its name shows under it.
RewardCells FadeInRewards(scene::Node* parent, const std::vector<RewardItemInfo>& rewards, Fade fade,
                          const Scope& owner, bool defclick = true, bool named = false);
void DestroyCells(RewardCells& cells);

// Runs `done` after `seconds` of the tween clock, unless `owner` ends first.
void After(float seconds, const Scope& owner, std::function<void()> done);

// Makes the button named `name` below `root` react or not.
void SetInteractable(scene::Node* root, std::string_view name, bool on);

// A result of `placement` that earns its reward.
inline bool Pays(eAdIndex placement, eAdIndex index, eAdResultType result) {
  return index == placement && result == eAdResultType::RewardVerify;
}

}  // namespace kestrune::club
