#pragma once
// A turret: turns its row, quality, level, stars, ship, gems and the station's devices into
// the four stats the battle fires with, the fire rate shown in windows, its level cap and its
// combat power.
#include <array>
#include <memory>

#include "model/items/item_info_base.h"
#include "model/items/item_property.h"
#include "model/items/small_items.h"

namespace kestrune {

// What a turret reads of the ship it is mounted on.
class TurretShipLink {
 public:
  virtual ~TurretShipLink() = default;
  virtual int32_t ShipState() const = 0;
  // The prime property id of added-property slot `slot` (0..3) and its amount.
  virtual int32_t GetPropertyPrimeId(int32_t slot) const = 0;
  virtual float GetAddProperty(int32_t slot) const = 0;
  // The ship's quality bonus, when it has one.
  virtual const GArch::ArchVector2* AttachProp() const = 0;
  // The turret kind the ship row's bonus favours.
  virtual int32_t AttachTurretId() const = 0;
};

class TurretItemInfo : public ItemInfoBase {
 public:
  // A turret of no bag, as the battle builds them by data id.
  TurretItemInfo(ItemContext& ctx, int32_t dataid, int32_t level, int32_t quality);
  // A turret of the bag.
  TurretItemInfo(ItemContext& ctx, GArch::ArchItem* record);

  void Refresh() override;
  void AttachSpaceShip(std::shared_ptr<const TurretShipLink> ship);
  void DetachSpaceShip();
  void DynamicPropertyClean();

  void RefreshAddProperty();
  void RefreshGemProperty();
  void RefreshDeviceProperty();
  // x = property code, y = amount.
  void AddProperty(const GArch::ArchVector2& prop);
  void AddGemProp(const GemItemInfo& gem);

  float GetPower() const;
  float GetParam1(bool controlled) const;
  float GetParam2(bool controlled) const;
  int32_t GetAttack(bool controlled) const { return static_cast<int32_t>(m_Attack.FinalVal()); }
  std::string GetUISpeedStr() const;

  const cfg::TurretData& m_TurretData() const { return *turretData_; }
  std::shared_ptr<const TurretShipLink> Ship() const { return ship_.lock(); }
  const std::array<std::shared_ptr<GemItemInfo>, 3>& m_GemInfos() const { return gems_; }
  // A socket edit of the gem windows, seen before the next refresh.
  void SetGemInfo(int32_t socket, std::shared_ptr<GemItemInfo> gem) {
    gems_.at(static_cast<size_t>(socket)) = std::move(gem);
  }

  ItemProperty m_Attack;
  ItemProperty m_CoolTime;
  ItemProperty m_Range;
  ItemProperty m_CriticalStrike;
  int32_t m_MaxLevel = 0;
  float m_UISpeed = 0;
  int32_t m_Power = 0;
  int32_t m_SigilByte = 0;
  int32_t m_LabelByte = 0;

 private:
  void SetUp();
  float ParamAt(const cfg::FloatList& list, bool controlled) const;

  const cfg::TurretData* turretData_ = nullptr;
  float uiPrimeSpeed_ = 0;
  std::array<std::shared_ptr<GemItemInfo>, 3> gems_;
  std::weak_ptr<const TurretShipLink> ship_;
};

using TurretView = std::shared_ptr<TurretItemInfo>;

}  // namespace kestrune
