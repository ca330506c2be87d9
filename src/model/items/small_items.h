#pragma once
// The small item kinds: a gem for a turret socket, a worn magic weapon, a stack of material.
#include "model/items/item_info_base.h"

namespace kestrune {

class GemItemInfo : public ItemInfoBase {
 public:
  GemItemInfo(ItemContext& ctx, GArch::GemItem* record);
  void Refresh() override;
  void DetachRecord() override;

  const cfg::GemData& m_GemData() const { return *gemData_; }
  float m_PropValue() const { return propValue_; }
  int32_t m_LabelByte() const { return labelByte_; }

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

}  // namespace kestrune
