#pragma once
// The shipyard: every ship of the bag in a grid and the selected one in the ship panel, and
// three grids that take the ship grid's place while needed: free turrets for the selected
// slot, mithril for the selected added property, and the ships that can serve for a refit.
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"
#include "ui/common/ui_grid_view.h"
#include "ui/loadout/ship_info.h"

namespace kestrune::widgets {
class RecyclingGrid;
}

namespace kestrune {

class SetShipyardWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/SetShipyardWin";
  static constexpr std::string_view kRocketTip = "末日审判需要占据右边相邻的空炮台位！";

  SetShipyardWin();
  ~SetShipyardWin() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void BeforeClose() override;
  void OnClose(bool shutdown, const std::any& user_data) override;

  void OnItemClicked(int32_t index);
  void RefreshGridView();
  void onRefreshShipView(uint64_t shipId);
  void onRefreshShipViewByIndex(int32_t viewindex);
  void OnMatItemClicked(int32_t index);
  void OnBtn_TurretBack();
  void OnBtn_MatTurretBack();
  void OnBtn_OneCompound();
  void OnAttachTurretClicked(int32_t index, int32_t tid);
  void OnTurretClicked(int32_t index);
  bool SpaceShipCheckAndLock();
  void OnAttachTurretDoubleClicked(int32_t index, uint64_t turretId);
  void OnShipPropertyClick(int32_t index);
  void onRefreshMaterialView(uint64_t itemid);
  void OnRefitClicked(int32_t quality);
  void OnShipRefitClicked(int32_t index);
  void cbRefit();

  UI_GridView ItemGridView, TurretGridView, MatGridView, RefitGridView;
  UI_SpaceShipInfo* SpaceShipInfo() { return SpaceShipInfo_.get(); }

 private:
  // Shows one section of the window; the back buttons follow it.
  void ShowSection(scene::Node* section, bool turretBack, bool matBack);
  void FillMaterials();

  std::unique_ptr<UI_SpaceShipInfo> SpaceShipInfo_;
  std::shared_ptr<SpaceShipItemInfo> TempSpaceship;
  widgets::RecyclingGrid *mLoopGridView = nullptr, *mTurretLoopGridView = nullptr,
                         *mMatLoopGridView = nullptr, *mRefitLoopGridView = nullptr;
  scene::Node *SpaceShipRoot = nullptr, *TurretRoot = nullptr, *MaterialsRoot = nullptr,
              *SpaceShipRefitRoot = nullptr, *Btn_TurretBack = nullptr, *Btn_MatTurretBack = nullptr;
};

}  // namespace kestrune
