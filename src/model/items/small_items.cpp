/*
 * Builds the views of gems, magic weapons and materials. Each constructor finds its rows and then
 * runs its own class's Refresh, which calls the base refresh first and then sets the values
 * special to the kind.
 */
#include "model/items/small_items.h"

#include <cmath>

#include "core/utils/mark_trigger_util.h"

namespace kestrune {

GemItemInfo::GemItemInfo(ItemContext& ctx, GArch::GemItem* record)
    : ItemInfoBase(ctx, record->mutable_marchitem()),
      gem_(record),
      gemData_(&ctx.tables->TbGemData().Get(record->marchitem().itemdataid())) {
  Refresh();
}

void GemItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  // Replaces the base key: Sort 5 at quality 3 gives 30005.
  sortIndex_ = gemData_->Sort + Quality() * 10'000;
  propValue_ = gemData_->Value.at(static_cast<size_t>(Quality()));
  labelByte_ =
      gemData_->Lable == 0 ? 0 : MarkTriggerUtil::ToLabelByte(static_cast<eTurretLabel>(gemData_->Lable));
}

void GemItemInfo::DetachRecord() {
  // The whole gem record is copied, so the seen mark survives too.
  if (owned_) return;
  owned_ = std::make_unique<GArch::GemItem>(*gem_);
  gem_ = owned_.get();
  SetRecord(gem_->mutable_marchitem());
}

int32_t RealmStep(GArch::ArchItem& item) {
  // Writes to the record: a star number of 0 becomes 11 and gives step 1, while 13 gives step 3.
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
  // Sums the 100 * step prices of the steps already climbed: step 4 gives 100 + 200 + 300 = 600.
  // At quality 2 the refund is then 480 + 30 = 510.
  double spent = 50.0 * step * (step - 1);
  return static_cast<int32_t>(std::trunc(spent * 0.8)) + 10 * (Quality() + 1);
}

MatItemInfo::MatItemInfo(ItemContext& ctx, GArch::ArchItem* record) : ItemInfoBase(ctx, record) { Refresh(); }

void MatItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  // Quality outweighs the id, and state and level no longer count.
  sortIndex_ = DataId() + Quality() * 10'000'000;
}

}  // namespace kestrune
