#pragma once
// The end of a story level. The victory window rates the win by the shield left, grants the
// level's first-clear or star rewards with what the battle collected, records the result and
// moves the player on; the failure window shows how long the station held and grants what was
// collected. Both offer to grant everything once more for a video. The confetti overlay plays
// the win or loss sound over the battle until the player leaves.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/worlds/battle_field_info.h"
#include "core/ui/ui_base.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune {

enum class eAdIndex : int;
enum class eAdResultType : int;
namespace widgets {
class Label;
}

class LeveConfetti : public UIBase {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_LevelConfetti/LevelConfetti.prefab";
  LeveConfetti() : UIBase(kAsset, eUIGroup::Dialog) {}
  void OnInit(const std::any& user_data) override;
  // The settlement window over it says the rest.
  void HideNote();
};

// What every settlement window shares: the kills and damage, the turning glow, the reward grid
// granted at opening, the video doubling and leaving.
class LevelResultWin : public UIBase {
 public:
  void AddListener() override;
  void RemoveListener() override;
  // One more reward cell in the grid; false (and no cell) for an empty slot.
  bool ShowReward(const std::vector<int32_t>& info);
  bool ShowReward(const RewardItemInfo& info);
  virtual void OnBtnBack();
  const std::vector<std::unique_ptr<UI_RewardItem>>& Rewards() const { return ListRewardItem; }

 protected:
  explicit LevelResultWin(std::string_view asset, std::string_view content = "RewardContent");
  // Closes the mask, plays `music`, finds the shared controls and shows the kills and damage.
  void BeginResult(std::string_view music, int32_t kills);
  // The story level's texts besides.
  const battle::BattleFieldRealInfo* Begin(const std::any& user_data, std::string_view music);
  // Metal, energy and the battle's drops after the cells so far, then everything is granted.
  void GrantCollected(const battle::BattleFieldRealInfo& info);
  // Cells for `lines` after the cells so far, then every cell is granted, top grade kept.
  void GrantLines(const std::vector<RewardItemInfo>& lines);
  std::vector<RewardItemInfo> Granted() const;
  // The glow behind the banner turns once every 10 s.
  void TurnGlow(float degrees);

  widgets::Label *KillText = nullptr, *TextInformation = nullptr, *TextLevel = nullptr;
  scene::NodeRef RewardItemsRoot, Effect;
  int32_t levelId_ = 0;

 private:
  std::string content_;
  void OnBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t);
  void PlaceCells();
  std::vector<std::unique_ptr<UI_RewardItem>> ListRewardItem;
};

class LevelVictoryWin : public LevelResultWin {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_LevelVictory/LevelVictory.prefab";
  LevelVictoryWin() : LevelResultWin(kAsset) {}
  void OnOpen(const std::any& user_data) override;
  // The star index 0..2 from the shield left; shows the stars and the shield text.
  int32_t SetBattleStar();
  void ShowStar(int32_t num);
  static int32_t StarIndex(int32_t shieldPercent) {
    return shieldPercent >= 90 ? 2 : shieldPercent >= 50 ? 1 : 0;
  }

 private:
  std::array<scene::NodeRef, 3> Stars;
};

class LevelFailWin : public LevelResultWin {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_LevelVictory/LevelFail.prefab";
  LevelFailWin() : LevelResultWin(kAsset) {}
  void OnOpen(const std::any& user_data) override;
};

}  // namespace kestrune
