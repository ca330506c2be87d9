#pragma once
// What the device, equipment and magic-weapon windows share: the card of one item, the detail
// panel with its actions and the compare-and-replace dialog. Devices and equipment carry seven
// property rows and level up, activate and wash; magic weapons only step their grade. The
// kinds differ in their rules: where their slots live, which material pays, what caps the
// level and the grade, and their texts.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/events/event.h"
#include "core/ui/listener_owner.h"
#include "core/ui/ui_base.h"
#include "model/items/attribute_item_info.h"
#include "ui/common/title_texts.h"
#include "ui/common/ui_item_frame.h"

namespace kestrune::widgets {
class Button;
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

using GearView = std::shared_ptr<ItemInfoBase>;

struct GearRules {
  // The slot the item is in or goes to: 0 locked, 1 empty, else an item id.
  std::function<uint64_t(int32_t slot)> slot;
  std::function<void(int32_t slot, uint64_t id)> install;
  std::function<void(uint64_t id)> uninstall;
  // The slot already holding an item of the same config id, or -1.
  std::function<int32_t(const ItemInfoBase&)> repeat;
  std::function<int32_t(const ItemInfoBase&)> partsId;
  // Parts and energy of the next level or grade step.
  std::function<void(ItemInfoBase&, int32_t& parts, int32_t& energy)> stepCost;
  // Whether the role's realm allows the next grade step, and the grade it gives.
  std::function<bool(ItemInfoBase&, int32_t realm)> gradeAllowed;
  std::function<int32_t(int32_t star)> nextStar;
  std::function<int32_t()> levelCap;
  std::function<std::string(const ItemInfoBase&, int32_t row)> propText;  // a row, or the bonus
  std::function<void(const ItemInfoBase&)> resolve;
  // Raised after a change to one item, after a resolve (with the grid index), and by a slot
  // cell tapped in the window (none for a window without slot cells).
  const Event<uint64_t>* viewEvent = nullptr;
  const Event<int32_t>* indexEvent = nullptr;
  const Event<int32_t>* selectEvent = nullptr;
  std::string replaceDialog;
  std::string cardName;               // the panel's card node
  bool attributes = true;             // property rows, levels and washing
  bool levelShowsActivation = false;  // the level line names the activation level until reached
  bool newItemClearsRow = false;      // another item drops the row chosen for washing
  const char *wornTip, *rareAsk, *capTip = "", *realmTip;
};

// One property row of the card.
class UI_GearProp {
 public:
  UI_GearProp(scene::Node* root, int32_t index, std::function<void(int32_t)> click);
  void SetInfo(const AttributeItemInfo& item, const GearRules& rules);
  void Hide();
  void Select(bool on);
  void LevelUpEffect();
  // The wash sparkle over the row, fading out so the new property can be read.
  void WashEffect();
  bool Shown() const;

 private:
  scene::NodeRef m_TransRoot, TransLock, TransSel, ImgEffect;
  int32_t m_Index;
  widgets::Image *ImgProp = nullptr, *ImgLvUp = nullptr;
  widgets::Label *TextPro = nullptr, *TextNum = nullptr;
  Scope scope_;
};

// The card: frame, name line and level, then the seven rows (a tapped row is the wash
// target) or, for an item without them, its description and bonus.
class UI_GearCard {
 public:
  UI_GearCard(scene::Node* root, const GearRules& rules);
  void RefreshItem(const GearView& item);
  void OnPropClik(int32_t index);
  // The row chosen for washing, or -1; a row the item does not show counts as none.
  int32_t SelectedRow() const;
  void PropUpEffect(int32_t index) { m_ArrProp.at(index)->LevelUpEffect(); }
  void PropWashEffect(int32_t index) { m_ArrProp.at(index)->WashEffect(); }
  UI_ItemFrame& Frame() { return m_ItemFrame; }
  const GearView& Item() const { return m_ItemInfo; }

 private:
  const GearRules& rules_;
  UI_ItemFrame m_ItemFrame;
  UI_TitleLineColor m_TitleLineColor;
  widgets::Label *TextLevel = nullptr, *TextDes = nullptr, *TextProp = nullptr;
  std::array<std::unique_ptr<UI_GearProp>, 7> m_ArrProp;
  GearView m_ItemInfo;
  int32_t m_SelIndex = -1;
};

class UI_GearPanel : public ListenerOwner {
 public:
  UI_GearPanel(scene::Node* root, const GearRules& rules);
  void Refresh(const std::shared_ptr<ItemInfoBase>& item, int32_t viewindex, int32_t slot);
  void SetSlot(int32_t slot);
  void RefreshItem();

  void OnAssembly();
  void OnUnload();
  void OnActivate();
  void OnUpgrade();
  void OnStar();
  void OnWashing();
  void OnBtnResolve();
  void OnBtnReplace();

  UI_GearCard& Card() { return card_; }
  int32_t ViewIndex = -1, Slot = 0;

 protected:
  scene::Node* ListenRoot() const override { return root_.get(); }

 private:
  void Pay(int32_t parts, int32_t energy);
  AttributeItemInfo* Attributes() const { return dynamic_cast<AttributeItemInfo*>(m_ItemInfo.get()); }
  Task<> Replace(GearView item, int32_t slot);

  const GearRules& rules_;
  scene::NodeRef root_, WashRoot, WashHint;
  widgets::Button *Btn_Assembly, *Btn_Unload, *Btn_Upgrade, *Btn_Activate, *Btn_Replace, *Btn_Star;
  widgets::Label *TextParts, *TextParts1, *TextEnergy, *TextMetal;
  widgets::Image *ResParts, *ResParts1;
  UI_GearCard card_;
  GearView m_ItemInfo;
};

// Compares the item in the slot with the candidate and swaps them.
class GearReplaceDlg : public UIBase {
 public:
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void SetInfo(GearView now, GearView candidate, int32_t slot);
  void OnReplace();

 protected:
  GearReplaceDlg(std::string_view asset, const GearRules& rules, std::string_view card0 = "UI_DeviceItem0",
                 std::string_view card1 = "UI_DeviceItem1");

 private:
  const GearRules& rules_;
  std::string cardNames_[2];
  std::unique_ptr<UI_GearCard> card0_, card1_;
  GearView m_ItemInfo0, m_ItemInfo1;
  int32_t m_ReplaceIndex = 0;
};

// "need/have", the need in red when the amount owned is smaller.
std::string NeedHave(int64_t need, int64_t have);
// Any slotted item of the bag by its id.
GearView FindGear(uint64_t id);

}  // namespace kestrune
