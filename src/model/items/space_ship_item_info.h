#pragma once
// A space ship: turret slots and original-turret slots, four added-property slots filled with
// mithril, an optional bonus for one turret kind, and its own attack, defence and shield. It
// mounts its turrets, which then take its bonuses, and keeps its slots in line with its row.
#include <optional>

#include "model/items/turret_item_info.h"

namespace kestrune {

class SpaceShipItemInfo : public ItemInfoBase, public TurretShipLink {
 public:
  // Build through BagModel (or Make), which attaches the turrets once the view is shared.
  SpaceShipItemInfo(ItemContext& ctx, GArch::ArchSpaceShipItem* record);
  static std::shared_ptr<SpaceShipItemInfo> Make(ItemContext& ctx, GArch::ArchSpaceShipItem* record);

  void Refresh() override;
  void SetLocation(int32_t x, int32_t y, int32_t z) override;
  void DetachRecord() override;
  virtual void DynamicPropertyClean();
  virtual void CorrectionAllProp();
  virtual void CorrectionProp(int32_t index);
  void CorrectionAttachProp();

  // Refit to another ship kind; the turrets in original-turret slots go back to the bag.
  void ResetShip(const GArch::ArchItem& archItem);
  void RefreshAddProperty();
  int32_t GetPower() const;
  void RefreshPower() { m_Power = GetPower(); }
  uint64_t GetTurret(int32_t index) const { return ship_->mturrets(index); }
  // An added property's id less the ship offset: property type × 100 + quality.
  static int32_t PrimeIdOf(int32_t id) { return id > 1'000'000 ? id - 1'000'000 : id; }
  static float GetAddProperty(const GArch::ShipAddProperty& sp);
  float GetShieldProgress() const { return m_CurShield / m_Shield.FinalVal(); }
  void ChangeShield(float num);
  void DetachTurret(const TurretItemInfo& turret);
  void OnUseMaterial(int32_t proindex, const ItemInfoBase& item);
  void OnUseMithril(int32_t proindex, const ItemInfoBase& item);
  void OnMaterialStrength(int32_t proindex, const ItemInfoBase& item);
  bool CheckPropertyType(int32_t proid, int32_t exceptIndex) const;
  void GetForgeRes(int32_t& sandnum, int32_t& metalnum) const;
  // Fresh from the bag: level 1, in no slot, carrying no turret in any slot.
  bool IsNew() const;

  const cfg::SpaceShipData& m_SpaceShipData() const { return *shipData_; }
  GArch::ArchSpaceShipItem& m_ArchSpaceShipItem() { return *ship_; }
  const GArch::ArchSpaceShipItem& m_ArchSpaceShipItem() const { return *ship_; }

  // What mounted turrets read.
  int32_t ShipState() const override { return State(); }
  int32_t GetPropertyPrimeId(int32_t slot) const override {
    return PrimeIdOf(ship_->maddproperty(slot).id());
  }
  float GetAddProperty(int32_t slot) const override { return GetAddProperty(ship_->maddproperty(slot)); }
  const GArch::ArchVector2* AttachProp() const override { return m_AttachProp ? &*m_AttachProp : nullptr; }
  int32_t AttachTurretId() const override { return static_cast<int32_t>(shipData_->AttachProp.x); }

  ItemProperty m_Attack;
  ItemProperty m_Defense;
  ItemProperty m_Shield;
  int32_t m_MaxTurretNum = 0;
  int32_t m_MaxLevel = 0;
  std::optional<GArch::ArchVector2> m_AttachProp;
  float m_CurShield = 0;
  int32_t m_Power = 0;

 private:
  void RepairOriginalSlots();
  // The turrets in turret slots 0..m_MaxTurretNum-1 and original slots 0..3.
  template <class F>
  void ForEachMountedTurret(F&& f) const;

  GArch::ArchSpaceShipItem* ship_;
  std::unique_ptr<GArch::ArchSpaceShipItem> owned_;
  const cfg::SpaceShipData* shipData_;
};

using ShipView = std::shared_ptr<SpaceShipItemInfo>;

}  // namespace kestrune
