#pragma once
// Devices (station slots) and equipment (worn by the role): items with up to seven rolled
// attributes. Both roll, upgrade, wash, repair and price their attributes alike; the two
// kinds differ only in which table the attributes come from and in their value ranges.
#include "model/items/item_info_base.h"

namespace kestrune {

// One attribute slot: x = property row id (0 empty), y = base value, z = attribute level.
class AttributeItemInfo : public ItemInfoBase {
 public:
  void Refresh() override;
  void DetachRecord() override;

  void RandomProp(int32_t jipin);
  virtual void SetMainProp(int32_t jipin) = 0;
  void SetSubProp(int32_t pnum);
  bool CheckPropertyType(int32_t proid) const;
  int32_t GetAttributeId(int32_t index) const { return static_cast<int32_t>(Slot(index).x()); }
  int32_t GetAttributeLv(int32_t index) const { return static_cast<int32_t>(Slot(index).z()); }
  float GetAttributeBaseNum(int32_t index) const;
  float GetAttributeVal(int32_t index) const;
  int32_t UpgradeProperty();
  void WashingProperty(int32_t propertyIndex);
  void CorrectionAllProp();
  void CorrectionProp(int32_t index);

  void GetPartsNum(int32_t& partsnum, int32_t& energynum) const;
  int32_t GetLvNum(int32_t lv) const { return (lv + 10) * (Quality() + 4); }
  void GetWashingNum(int32_t& partsnum, int32_t& metalnum) const;
  int32_t ReslovePartsNum() const;

  const GArch::ArchVector3& Slot(int32_t index) const { return attrs_->Get(index); }
  int32_t m_MaxLevel = 0;
  int32_t m_ActivateLevel = 0;

 protected:
  using Attributes = google::protobuf::RepeatedPtrField<GArch::ArchVector3>;
  AttributeItemInfo(ItemContext& ctx, GArch::ArchItem* item, Attributes* attrs);
  // Finishes construction once the kind's rows are known.
  void SetUp();
  GArch::ArchVector3& MutableSlot(int32_t index) { return *attrs_->Mutable(index); }
  float Roll(float a, float b);
  int32_t Draw(int32_t n);

  // Kind hooks.
  virtual std::vector<int32_t> SubPool() const = 0;
  virtual float SubValue(int32_t rowId) = 0;
  virtual float Cap(int32_t rowId, bool main) const = 0;
  virtual float Step(int32_t rowId) const = 0;
  virtual int64_t SortKey() const = 0;
  virtual void LogCorrection(float y, float cap, int32_t key) const = 0;
  // Where an item record lives, to be copied when the bag lets go of it.
  virtual void DetachOuter() = 0;
  void Repoint(GArch::ArchItem* item, Attributes* attrs) {
    SetRecord(item);
    attrs_ = attrs;
  }

 private:
  Attributes* attrs_;
};

class DeviceItemInfo : public AttributeItemInfo {
 public:
  DeviceItemInfo(ItemContext& ctx, GArch::DeviceItem* record);
  void SetMainProp(int32_t jipin) override;
  // Property type of the main attribute, from the data id's last digit.
  int32_t GetMainPropIndex() const { return MainPropIndex(DataId()); }
  // The additive property type a device of this item id carries as its main one.
  static int32_t MainPropIndex(int32_t dataId);
  GArch::DeviceItem& m_DeviceItem() { return *device_; }

 private:
  bool Strong() const { return DataId() < 21000; }
  std::vector<int32_t> SubPool() const override;
  float SubValue(int32_t rowId) override;
  float Cap(int32_t rowId, bool main) const override;
  float Step(int32_t rowId) const override;
  int64_t SortKey() const override;
  void LogCorrection(float y, float cap, int32_t key) const override;
  void DetachOuter() override;

  GArch::DeviceItem* device_;
  std::unique_ptr<GArch::DeviceItem> owned_;
};

class EquipItemInfo : public AttributeItemInfo {
 public:
  EquipItemInfo(ItemContext& ctx, GArch::EquipmentItem* record);
  void SetMainProp(int32_t jipin) override;
  // An equipment-property row id drawn from the row's main list.
  int32_t GetMainPropIndex();
  GArch::EquipmentItem& m_EquipmentItem() { return *equip_; }

 private:
  float MainValue(const cfg::EquipPropertyData& row) const;
  std::vector<int32_t> SubPool() const override;
  float SubValue(int32_t rowId) override;
  float Cap(int32_t rowId, bool main) const override;
  float Step(int32_t rowId) const override;
  int64_t SortKey() const override;
  void LogCorrection(float y, float cap, int32_t key) const override;
  void DetachOuter() override;

  GArch::EquipmentItem* equip_;
  std::unique_ptr<GArch::EquipmentItem> owned_;
};

}  // namespace kestrune
