#pragma once
// The device window (the station's six device slots, opened from a station slot), the
// equipment window (the role's six equipment slots, one item type each) and the magic-weapon
// window (the role's six weapon slots), both opened from the cultivation tab: a bag grid of
// the kind, the detail panel of the item tapped, the slot row, recycle-all and, for
// replacing, a compare dialog. Each closes the window it came from and reopens it when it
// closes, after saving.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/common/ui_grid_view.h"
#include "ui/loadout/gear_panel.h"

namespace kestrune::widgets {
class Toggle;
}

namespace kestrune {

// A line of the empty attribute panel: what a filled slot can give, with its icon.
struct TipLine {
  std::string icon, text;
};

// The frame both windows share; a kind gives its rules and its slot row.
class GearWin : public UIBase {
 public:
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnClose(bool shutdown, const std::any& user_data) override;
  void BeforeClose() override;

  void OnItemClicked(int32_t index, bool again);
  void OnAdvResolve();
  void RefreshGridView(bool initClick);
  void OnRefreshView(uint64_t id);
  void OnRefreshViewByIndex(int32_t index);

  UI_GearPanel* Panel() const { return panel_.get(); }
  UI_GridView* Grid() const { return grid_.get(); }
  int32_t SlotIndex = -1;

 protected:
  GearWin(const GearRules& rules, std::string_view asset, std::string_view panel);
  virtual eItemType GridType() const = 0;
  virtual const char* AdvAsk() const = 0;
  virtual void AdvResolve() = 0;
  virtual void RefreshSlots() {}
  // What the slot can give once filled, from the tables, for the empty attribute panel.
  virtual std::vector<TipLine> TipLines() const = 0;
  // Saves, tells the models and reopens the window this one replaced.
  virtual void Leave() = 0;

  // Fills the empty attribute panel's lines from TipLines, hiding those left over.
  void FillTip(scene::Node* lines);

  const GearRules& rules_;
  std::unique_ptr<UI_GearPanel> panel_;
  std::unique_ptr<UI_GridView> grid_;
  std::shared_ptr<ItemInfoBase> m_ItemInfo;

 private:
  std::string panelName_;
};

// A cell of a window's slot row: shows its slot and marks the one being edited.
class SlotCell {
 public:
  virtual ~SlotCell() = default;
  virtual void Refresh() = 0;
  virtual void OnSelect(int32_t index) = 0;
};

// The windows with a row of six slot cells (devices, magic weapons): the slot being edited
// follows the cell tapped.
class SlotGearWin : public GearWin {
 public:
  ~SlotGearWin() override;
  void OnInit(const std::any& user_data) override;
  void RemoveListener() override;

 protected:
  SlotGearWin(const GearRules& rules, std::string_view asset);
  virtual std::unique_ptr<SlotCell> MakeCell(int32_t index) = 0;
  void RefreshSlots() override;

 private:
  std::array<std::unique_ptr<SlotCell>, 6> cells_;
};

class DeviceWin : public SlotGearWin {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Device/DeviceWin";
  DeviceWin();
  void OnOpen(const std::any& user_data) override;

 protected:
  eItemType GridType() const override { return eItemType::Device; }
  const char* AdvAsk() const override { return "将回收所有没有装备的非金色装置，\n确定要回收吗？"; }
  std::unique_ptr<SlotCell> MakeCell(int32_t index) override;
  std::vector<TipLine> TipLines() const override;
  void AdvResolve() override;
  void Leave() override;
};

class EquipWin : public GearWin {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Equipment/EquipmentWin";
  EquipWin();
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnOpen(const std::any& user_data) override;
  void SetViewByToggle();

 protected:
  eItemType GridType() const override { return static_cast<eItemType>(30000 + 1000 * SlotIndex); }
  const char* AdvAsk() const override { return "将回收所有没有装备的非金色装备，\n确定要回收吗？"; }
  std::vector<TipLine> TipLines() const override;
  void AdvResolve() override;
  void Leave() override;

 private:
  std::array<widgets::Toggle*, 6> EquipToggles{};
};

class MagicWeaponWin : public SlotGearWin {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_MaigcWeapon/MagicWeaponWin";
  MagicWeaponWin();
  void OnOpen(const std::any& user_data) override;

 protected:
  eItemType GridType() const override { return eItemType::MagicWeapon; }
  const char* AdvAsk() const override { return "将回收所有没有装备的非金色法宝，\n确定要回收吗？"; }
  std::unique_ptr<SlotCell> MakeCell(int32_t index) override;
  std::vector<TipLine> TipLines() const override;
  void AdvResolve() override;
  void Leave() override;
};

class MagicWeaponReplaceDlg : public GearReplaceDlg {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_MaigcWeapon/MagicReplaceDlg";
  MagicWeaponReplaceDlg();
};

class DeviceReplaceDlg : public GearReplaceDlg {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Device/DeviceReplaceDlg";
  DeviceReplaceDlg();
};

class EquipReplaceDlg : public GearReplaceDlg {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Equipment/EquipReplaceDlg";
  EquipReplaceDlg();
};

const GearRules& DeviceRules();
const GearRules& EquipRules();
const GearRules& MagicRules();

}  // namespace kestrune
