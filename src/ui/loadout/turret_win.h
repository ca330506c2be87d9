#pragma once
// The turret window: every turret of the bag in a grid, the selected one in the detail panel,
// forging it with star sand, the one-key merges of all turrets, a view where star sand is
// merged, and a gem view (reached through a socket of the detail panel) that lists the gems
// for the selected socket and merges them in one key.
#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"
#include "ui/common/ui_grid_view.h"
#include "ui/loadout/turret_info.h"

namespace kestrune::widgets {
class Image;
class Label;
class RecyclingGrid;
}  // namespace kestrune::widgets

namespace kestrune {

class SetTurretWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/SetTurretWin";
  static constexpr int64_t kEffectMs = 600;

  SetTurretWin();
  ~SetTurretWin() override;
  void OnInit(const std::any& user_data) override;
  void OnOpen(const std::any& user_data) override;
  void AddListener() override;
  void BeforeClose() override;
  void OnClose(bool shutdown, const std::any& user_data) override;

  void OnItemClicked(int32_t index);
  void RefreshSand(const std::shared_ptr<ItemInfoBase>& item);
  void OnMatClicked(int32_t index);
  void OnGemClicked(int32_t index);
  void OnBtnMat();
  void OnBtnMatBack();
  void OnBtnGemBack();
  void OnBtnForge();
  void OnOneCompound();
  void OnAdvOneCompound();
  void OnMatOneCompound();
  void OnMatOnce();
  void OnGemOneCompound();
  // The development panel (shown with --debug): creates the items typed in.
  void OnItemCreate();
  void onRefreshTurretView(uint64_t id);
  void onRefreshTurretViewByIndex(int32_t index);
  void onRefreshStarshineSandView(uint64_t id);
  void On_UI_GemPropertyClick(int32_t labelBytes);
  void On_UI_GemChange();

  static int32_t GetForgeMatNum(int32_t quality);

  int32_t SelTIndex = -1, SelMatIndex = -1;
  UI_GridView ItemGridView, MatItemGridView, GemItemGridView;
  UI_TurretInfo* TurretInfo() { return TurretInfo_.get(); }

 private:
  void RefillTurrets();
  // After a one-key compound: the tip when nothing was made, else the counts and the result.
  void ShowCompounded(std::vector<uint64_t> made);
  void ShowForgeTips(const std::shared_ptr<ItemInfoBase>& turret, int32_t quality);
  // The 600 ms compound effect with the input mask, then `then`.
  void PlayEffect(std::function<void()> then);
  void FillGems(int32_t mask);
  bool ResolveUnlocked() const;
  std::shared_ptr<TurretItemInfo> Selected() const;

  std::unique_ptr<UI_TurretInfo> TurretInfo_;
  widgets::RecyclingGrid *mLoopGridView = nullptr, *mMatLoopGridView = nullptr, *mGemLoopGridView = nullptr;
  scene::Node *TurretViewRoot = nullptr, *MatViewRoot = nullptr, *GemViewRoot = nullptr;
  scene::Node *EffectRoot = nullptr, *MaskImg = nullptr;
  widgets::Image* ImgStarshineSand = nullptr;
  widgets::Label* TextSand = nullptr;
};

}  // namespace kestrune
