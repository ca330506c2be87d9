#pragma once
// The shipyard's detail panel for the selected ship: frame, name, description, power, level
// and stats, the cost of the next level or of forging, the four added-property rows, the
// mounted and original turret slots and the class bonus of the higher classes; and the ship
// actions: upgrade one level or as far as the money goes, forge, merge, refit, recycle, reset.
#include <array>
#include <memory>

#include "core/ui/listener_owner.h"
#include "ui/loadout/ship_slots.h"

namespace kestrune::widgets {
class Button;
class Image;
class Label;
}  // namespace kestrune::widgets

namespace GArch {
class ShipAddProperty;
}

namespace kestrune {

class ItemInfoBase;
class UI_ItemFrame;
class UI_TitleLineColor;

class UI_ShipProperty {
 public:
  UI_ShipProperty(scene::Node* trans, int32_t index, std::function<void(int32_t)> callback);
  void SetInfo(const GArch::ShipAddProperty& pro);
  void ShowSelect(bool show);
  void ShowEffect();
  void RemoveListener() { click_ = {}; }
  bool Tappable() const;

 private:
  void ShowProText(int32_t pid);

  std::function<void(int32_t)> OnClickCallBack;
  int32_t m_index;
  scene::NodeRef transform_;
  widgets::Image* m_ImgBg = nullptr;
  scene::Node* m_Imgsel = nullptr;
  widgets::Image* m_ImgLock = nullptr;
  widgets::Label* TextPro = nullptr;
  widgets::Button* m_Button = nullptr;
  scene::Node* ImgEffect = nullptr;
  widgets::Label* TextSNum = nullptr;
  const GArch::ShipAddProperty* AddPro = nullptr;
  Connection click_;
};

class UI_SpaceShipInfo : public ListenerOwner {
 public:
  explicit UI_SpaceShipInfo(scene::Node* trans);
  ~UI_SpaceShipInfo();
  UI_SpaceShipInfo(const UI_SpaceShipInfo&) = delete;
  UI_SpaceShipInfo& operator=(const UI_SpaceShipInfo&) = delete;

  void Refresh(const std::shared_ptr<ItemInfoBase>& item, int32_t index, bool bforce);
  void SetTextAttachProp();
  void OnBaseResChange();
  void OnPowerChange();
  void OnUpgrade();
  void OnOneClick();
  void OnForge();
  void OnCompound();
  void OnRecycle();
  void cbRecycle();
  void OnReset();
  void OnRefit();
  void RefitRefresh();
  void OnPropretyClick(int32_t index);
  void UnSelProprety();
  void OnUseMaterial(std::shared_ptr<ItemInfoBase> item);
  void OnMaterialStrength(std::shared_ptr<ItemInfoBase> item);
  void Destroy();

  // The slot operations, routed by the selection: 0..3 mounted, 4..7 original.
  void SetTurret(uint64_t id);
  uint64_t GetTurretItemID() const;
  void SetAttachTurretLock(int32_t index, int32_t state);
  void SelAttachTurret(int32_t index);
  int32_t GetCurSel() const { return m_AttachTurret->GetCurSel(); }

  const std::shared_ptr<SpaceShipItemInfo>& Ship() const { return m_SpaceShipItemInfo; }
  ShipSlotRow& Mounted() { return *m_AttachTurret; }
  ShipSlotRow& Original() { return *m_OrigTurret; }
  int32_t ViewIndex = -1;
  int32_t CurPropertyIndex = -1;

 protected:
  scene::Node* ListenRoot() const override { return transform_.get(); }

 private:
  void Init();
  void AddListener();
  bool CanLevelUp();
  ShipSlotRow& SelectedRow() const;

  scene::NodeRef transform_;
  std::shared_ptr<SpaceShipItemInfo> m_SpaceShipItemInfo;
  std::unique_ptr<UI_ItemFrame> m_ItemFrame;
  std::unique_ptr<UI_TitleLineColor> m_TitleLineColor;
  std::unique_ptr<UI_AttachTurret> m_AttachTurret;
  std::unique_ptr<UI_OrigTurret> m_OrigTurret;
  std::array<std::unique_ptr<UI_ShipProperty>, 4> m_ShipPropertys;
  widgets::Label *TextDes = nullptr, *TextPower = nullptr, *TextLevel = nullptr, *TextAttack = nullptr,
                 *TextDefense = nullptr, *TextShield = nullptr, *TextEnergy = nullptr, *TextMetal = nullptr,
                 *FTextSand = nullptr, *FTextMetal = nullptr, *TextAttachProp = nullptr;
  scene::Node *Btn_Refit = nullptr, *Btn_Compound = nullptr, *UpgradeRoot = nullptr, *ForgeRoot = nullptr;
  widgets::Image* ImgStarshineSand = nullptr;
};

}  // namespace kestrune
