#pragma once
// The small item kinds: a gem for a turret socket, a worn magic weapon, a stack of material.
#include "model/items/item_info_base.h"
#include "model/items/item_property.h"

namespace kestrune {

class GemItemInfo : public ItemInfoBase {
 public:
  GemItemInfo(ItemContext& ctx, GArch::GemItem* record);
  void Refresh() override;
  void DetachRecord() override;

  const cfg::GemData& m_GemData() const { return *gemData_; }
  float m_PropValue() const { return propValue_; }
  int32_t m_LabelByte() const { return labelByte_; }
  // 0 until the player has looked at the gem in the bag.
  int32_t mNew() const { return gem_->mnew(); }
  void SetNew(int32_t seen) { gem_->set_mnew(seen); }

 private:
  GArch::GemItem* gem_;
  std::unique_ptr<GArch::GemItem> owned_;
  const cfg::GemData* gemData_;
  float propValue_ = 0;
  int32_t labelByte_ = 0;
};

// Magic weapons keep their realm code (11 and up) in the star field; a lower code is repaired
// to 11 whenever the step is read.
class MagicWeaponItemInfo : public ItemInfoBase {
 public:
  MagicWeaponItemInfo(ItemContext& ctx, GArch::ArchItem* record);
  void Refresh() override;

  const cfg::MagicWeaponData& Data() const { return *data_; }
  float AddProp() const { return addProp_; }
  int32_t GetReal();
  void GetPartsNum(int32_t& partsnum, int32_t& energynum);
  int32_t ReslovePartsNum();

 private:
  const cfg::MagicWeaponData* data_;
  float addProp_ = 0;
};

// The realm step of a magic weapon or formation record, repairing codes below 11.
int32_t RealmStep(GArch::ArchItem& item);

class MatItemInfo : public ItemInfoBase {
 public:
  MatItemInfo(ItemContext& ctx, GArch::ArchItem* record);
  void Refresh() override;
};

// A formation: the role's ZhuXian (1000) and the station's ShiXiang (1100). Every refresh
// starts its three stats afresh.
class ZhenFaItemInfo : public ItemInfoBase {
 public:
  ZhenFaItemInfo(ItemContext& ctx, GArch::ArchItem* record);
  // A formation of no bag, as the role and the station build them.
  ZhenFaItemInfo(ItemContext& ctx, int32_t zhenfaid, int32_t qu, int32_t startnum);
  void Refresh() override;
  int32_t GetReal() { return RealmStep(m_ArchItem()); }
  const cfg::ZhenFaData& Data() const { return *data_; }

  ItemProperty m_Attack, m_CoolTime, m_LifeTime;

 private:
  const cfg::ZhenFaData* data_;
};

// An enemy turret of a level, built from its row for the battle; it has no saved record, so
// the record-based operations of other views do not apply to it.
class EnTurretItemInfo {
 public:
  EnTurretItemInfo(const cfg::EnTurretData& enData, int32_t lv);
  void Refresh();
  void DynamicPropertyClean();
  const cfg::EnTurretData& m_TurretData() const { return *data_; }

  ItemProperty m_Attack, m_CoolTime, m_Range, m_CriticalStrike;
  int32_t TurretLevel = 0;

 private:
  const cfg::EnTurretData* data_;
};

}  // namespace kestrune
