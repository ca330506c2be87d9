#pragma once
// The station window: the station's 3 × 8 turret sites, its eight ship slots with the sites of
// the ships in them, and beside them the station's information panel or the list of free
// turrets or ships. A tap selects a site or slot, the replace button of a list row puts that
// item into it, and a second tap on the selected site or slot takes its content out. Every
// placement writes the archive document at once; the window saves when it closes.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ui/listener_owner.h"
#include "core/ui/ui_base.h"
#include "ui/loadout/device_item.h"
#include "ui/loadout/station_cells.h"
#include "ui/loadout/station_list.h"

namespace kestrune::widgets {
class Button;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class ItemInfoBase;
class UI_ZhenfaItem;

// The station's level, stats, upgrade, device slots and formation.
class UI_StationInfo : public ListenerOwner {
 public:
  explicit UI_StationInfo(scene::Node* trans);
  virtual ~UI_StationInfo();
  UI_StationInfo(const UI_StationInfo&) = delete;
  UI_StationInfo& operator=(const UI_StationInfo&) = delete;

  void Show(bool bshow);
  void Refresh();
  void OnBtnUpgrade();
  void OnProp();
  void ResetZhenfa();
  virtual void Destroy();

  scene::Node* m_transform() const { return transform_.get(); }
  UI_DeviceItem* DeviceItem(int32_t i) { return m_DevItem[static_cast<size_t>(i)].get(); }
  bool HasZhenfa() const { return ZhenfaItem[0] != nullptr; }

 protected:
  scene::Node* ListenRoot() const override { return transform_.get(); }

 private:
  void Init();
  void AddListener();

  scene::NodeRef transform_;
  widgets::Label *TextPower = nullptr, *TextLevel = nullptr, *TextAttack = nullptr, *TextDefense = nullptr,
                 *TextShield = nullptr, *TextEnergy = nullptr, *TextMetal = nullptr;
  std::array<std::unique_ptr<UI_DeviceItem>, 6> m_DevItem;
  scene::Node* ZhenFaRoot = nullptr;
  scene::Node* ZhenfaNone = nullptr;
  std::array<std::unique_ptr<UI_ZhenfaItem>, 3> ZhenfaItem;
};

class SetStationWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/SetStationWin";
  static constexpr std::string_view kAddPropText = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/AddPropText";
  static constexpr std::string_view kRocketTip = "末日审判需要占据右边相邻的空炮台位！";

  SetStationWin();
  ~SetStationWin() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnClose(bool shutdown, const std::any& user_data) override;
  void BeforeClose() override;

  void RefreshUI();
  void OnItemClick(int3 location);
  void SelTurret(int3 location);
  Station_ItemBase* GetItem(int3 location);
  void SetTitleInfo(int3 location);
  void OnItemReplace(int32_t index, std::shared_ptr<ItemInfoBase> item);
  void UnloadItem(int3 location);
  bool CheckAndLock(int32_t row, int32_t column);
  bool SpaceShipCheckAndLock(int32_t y, int32_t site);
  void OnBtnStation();
  void OnBtnAdditionProp();
  void OnShowProp();
  void OnPowerChange();
  void OnBtnLoad();
  void OnBtnSave();
  void OnBtnClose();
  void Destroy();

  int3 SelIndex;
  UI_StationTurret_Item& Turret(int32_t row, int32_t column) {
    return m_Turrets[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }
  UI_StationSpaceShip_Item& SpaceShip(int32_t slot) { return m_SpaceShips[static_cast<size_t>(slot)]; }
  UI_StationListView* TurretList() { return TurretListView.get(); }
  UI_StationListView* SpaceShipList() { return SpaceShipListView.get(); }
  UI_StationInfo* Info() { return StationInfo.get(); }
  Station_ItemBase& Station() { return StationItem; }
  // The popup's lines, as shown.
  std::vector<std::string> PropLines() const;

 private:
  void InitStation();
  void InitSpaceShip();
  void PlaceOnStation(int32_t index, const std::shared_ptr<ItemInfoBase>& item);
  void PlaceShip(int32_t index, const std::shared_ptr<ItemInfoBase>& item);
  void PlaceOnShip(int32_t index, const std::shared_ptr<ItemInfoBase>& item);
  void SetSite(int32_t row, int32_t column, uint64_t id);
  void SetShipSlot(int32_t slot, uint64_t id);
  void SetShipSite(int32_t slot, int32_t site, uint64_t id);
  Task<> ShowProp();
  // "Nothing free" over an empty list.
  void ShowEmptyHint();

  widgets::Label* TextAllPower = nullptr;
  widgets::Label* TileText = nullptr;
  scene::Node* Btn_Station = nullptr;
  scene::Node* EmptyHint = nullptr;
  scene::Node* AdditionProp = nullptr;
  scene::Node* PropRoot = nullptr;
  Station_ItemBase StationItem;
  std::unique_ptr<UI_StationInfo> StationInfo;
  std::array<std::array<UI_StationTurret_Item, 8>, 3> m_Turrets;
  std::array<UI_StationSpaceShip_Item, 8> m_SpaceShips;
  std::unique_ptr<UI_StationListView> TurretListView, SpaceShipListView;
  bool built_ = false;
};

}  // namespace kestrune
