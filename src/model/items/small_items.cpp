#include "model/items/small_items.h"

#include <cmath>

#include "core/utils/mark_trigger_util.h"
#include "model/items/item_property.h"

namespace kestrune {

GemItemInfo::GemItemInfo(ItemContext& ctx, GArch::GemItem* record)
    : ItemInfoBase(ctx, record->mutable_marchitem()),
      gem_(record),
      gemData_(&ctx.tables->TbGemData().Get(record->marchitem().itemdataid())) {
  Refresh();
}

void GemItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  sortIndex_ = gemData_->Sort + Quality() * 10'000;
  propValue_ = gemData_->Value.at(static_cast<size_t>(Quality()));
  labelByte_ =
      gemData_->Lable == 0 ? 0 : MarkTriggerUtil::ToLabelByte(static_cast<eTurretLabel>(gemData_->Lable));
}

void GemItemInfo::DetachRecord() {
  if (owned_) return;
  owned_ = std::make_unique<GArch::GemItem>(*gem_);
  gem_ = owned_.get();
  SetRecord(gem_->mutable_marchitem());
}

int32_t RealmStep(GArch::ArchItem& item) {
  if (item.startnum() < 11) item.set_startnum(11);
  return item.startnum() - 10;
}

MagicWeaponItemInfo::MagicWeaponItemInfo(ItemContext& ctx, GArch::ArchItem* record)
    : ItemInfoBase(ctx, record), data_(&ctx.tables->TbMagicWeaponData().Get(record->itemdataid())) {
  Refresh();
}

void MagicWeaponItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  auto q = static_cast<size_t>(Quality());
  addProp_ = data_->BaseAdd.at(q) + data_->Add.at(q) * static_cast<float>(RealmStep(m_ArchItem()));
}

int32_t MagicWeaponItemInfo::GetReal() { return RealmStep(m_ArchItem()); }

void MagicWeaponItemInfo::GetPartsNum(int32_t& partsnum, int32_t& energynum) {
  int32_t step = GetReal();
  partsnum = step * 100;
  energynum = step * 100'000;
}

int32_t MagicWeaponItemInfo::ReslovePartsNum() {
  int32_t step = GetReal();
  double spent = 50.0 * step * (step - 1);
  return static_cast<int32_t>(std::trunc(spent * 0.8)) + 10 * (Quality() + 1);
}

MatItemInfo::MatItemInfo(ItemContext& ctx, GArch::ArchItem* record) : ItemInfoBase(ctx, record) { Refresh(); }

void MatItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  sortIndex_ = DataId() + Quality() * 10'000'000;
}

ZhenFaItemInfo::ZhenFaItemInfo(ItemContext& ctx, GArch::ArchItem* record)
    : ItemInfoBase(ctx, record), data_(&ctx.tables->TbZhenFaData().Get(record->itemdataid())) {
  Refresh();
}

ZhenFaItemInfo::ZhenFaItemInfo(ItemContext& ctx, int32_t zhenfaid, int32_t qu, int32_t startnum)
    : ItemInfoBase(ctx, LooseRecord(zhenfaid, 1, qu, 0, startnum)),
      data_(&ctx.tables->TbZhenFaData().Get(zhenfaid)) {
  Refresh();
}

void ZhenFaItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  auto q = static_cast<size_t>(Quality());
  float step = static_cast<float>(RealmStep(m_ArchItem()));
  m_Attack = ItemProperty(data_->AddAttack.at(q) * step + static_cast<float>(data_->BaseAttack.at(q)), 0, 0);
  m_CoolTime = ItemProperty(data_->CoolTime, 0, 0);
  m_LifeTime = ItemProperty(data_->LifeTime, 0, 0);
}

EnTurretItemInfo::EnTurretItemInfo(const cfg::EnTurretData& enData, int32_t lv)
    : TurretLevel(lv), data_(&enData) {
  Refresh();
}

void EnTurretItemInfo::Refresh() {
  m_Attack.SetPrimeVal(
      std::trunc(data_->AddAttack * static_cast<float>(TurretLevel) + static_cast<float>(data_->BaseAttack)));
  m_CoolTime.SetPrimeVal(data_->CoolTime);
  m_Range.SetPrimeVal(static_cast<float>(data_->Range));
  m_CriticalStrike.SetPrimeVal(static_cast<float>(data_->CriticalStrike));
}

void EnTurretItemInfo::DynamicPropertyClean() {
  for (ItemProperty* p : {&m_Attack, &m_CoolTime, &m_Range, &m_CriticalStrike}) p->SetDynamicVal(0);
}

}  // namespace kestrune
