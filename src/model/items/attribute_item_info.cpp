/*
 * Rolls, upgrades, rerolls, caps and prices the attribute slots of devices and equipment. The
 * shared base works directly on the slot list inside the item's record and asks the derived class,
 * through virtual hooks, for candidate rows, value ranges, growth steps and the sort key. Slot 0
 * holds the main attribute and later slots the sub attributes, so the main one is rolled first and
 * the sub pool then leaves it out. Both derived constructors end with SetUp, which caps stored
 * values before computing the sort key and level limits.
 */
#include "model/items/attribute_item_info.h"

#include <cmath>

#include "core/def/game_def.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

// Rounds to the nearest thousandth, so 0.1236 becomes 0.124; rolled values and their caps both
// pass through here, which keeps them comparable.
float Round3(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0); }

}  // namespace

// Pads the list to m_PropCount entries, so the loops over the slots stay in range; an added slot
// reads as id 0, which means empty.
AttributeItemInfo::AttributeItemInfo(ItemContext& ctx, GArch::ArchItem* item, Attributes* attrs)
    : ItemInfoBase(ctx, item), attrs_(attrs) {
  while (attrs_->size() < GameDef::m_PropCount) attrs_->Add();
}

// Called from the derived constructors, because the hooks it reaches are pure virtual while the
// base part is being built.
void AttributeItemInfo::SetUp() {
  CorrectionAllProp();
  Refresh();
}

void AttributeItemInfo::DetachRecord() { DetachOuter(); }

void AttributeItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  // Replaces the key the base refresh has just computed.
  sortIndex_ = SortKey();
  int32_t star = GetStarNum();
  // Star 2 at quality 6 gives (2 + 6) * 10 + 10 = 90; from star 4 on quality no longer counts, so
  // star 11 gives 120.
  m_MaxLevel = (star >= 4 ? star : star + Quality()) * 10 + 10;
  m_ActivateLevel = Quality() + 1;
}

// The distribution requires its bounds in ascending order, hence the swap. Equal bounds return at
// once and leave the shared generator's sequence untouched.
float AttributeItemInfo::Roll(float a, float b) {
  if (b < a) std::swap(a, b);
  if (a == b) return a;
  return std::uniform_real_distribution<float>(a, b)(ctx_->rng);
}

// Uniform index from 0 to n - 1; n must be at least 1, so callers check that their list has
// entries.
int32_t AttributeItemInfo::Draw(int32_t n) {
  return std::uniform_int_distribution<int32_t>(0, n - 1)(ctx_->rng);
}

void AttributeItemInfo::RandomProp(int32_t jipin) {
  SetMainProp(jipin);
  SetSubProp(Quality());
}

// Draws without replacement: the pool starts without the ids now in any slot and loses each pick,
// so the new rows differ from one another and from the main one. At most m_PropCount - 1 slots are
// filled, from slot 1 up.
void AttributeItemInfo::SetSubProp(int32_t pnum) {
  if (pnum <= 0) return;
  std::vector<int32_t> pool = SubPool();
  for (int32_t i = 1; i <= pnum && i < GameDef::m_PropCount; ++i) {
    if (pool.empty()) {
      log::Error("--SetSubProp Error{}", DataId());
      return;
    }
    auto pick = static_cast<size_t>(Draw(static_cast<int32_t>(pool.size())));
    int32_t id = pool[pick];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    auto& slot = MutableSlot(i);
    slot.set_x(static_cast<float>(id));
    slot.set_y(SubValue(id));
  }
}

// Slots store ids as floats, so the comparison is made in float too; whole numbers are exact there
// up to 2^24.
bool AttributeItemInfo::CheckPropertyType(int32_t proid) const {
  for (int32_t i = 0; i < GameDef::m_PropCount; ++i) {
    if (Slot(i).x() == static_cast<float>(proid)) return true;
  }
  return false;
}

// Shows a stored fraction as a percentage cut to one decimal: 0.1234 becomes 123.4, then 123, then
// 12.3.
float AttributeItemInfo::GetAttributeBaseNum(int32_t index) const {
  return std::trunc(Slot(index).y() * 1000.0f) / 10.0f;
}

// Growth is linear on the base value: base 2, step 0.1 and attribute level 3 give 2 * 1.3 = 2.6.
float AttributeItemInfo::GetAttributeVal(int32_t index) const {
  return (1.0f + Step(GetAttributeId(index)) * static_cast<float>(GetAttributeLv(index))) * Slot(index).y();
}

// Raises the item's level by one and gives that level to one drawn slot, whose index is returned.
// Below quality 3 each slot from 0 to the quality is equally likely; higher qualities leave out
// slots that have run ahead.
int32_t AttributeItemInfo::UpgradeProperty() {
  auto& rec = m_ArchItem();
  rec.set_level(rec.level() + 1);
  Refresh();
  int32_t q = Quality();
  int32_t slot = 0;
  if (q < 3) {
    slot = Draw(q + 1);
  } else {
    // Uses the level just raised: quality 5 at level 9 gives 9 / 3 = 3, so a slot already at
    // attribute level 3 is not drawn.
    int32_t cap = rec.level() / (q - 2);
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i <= q && i < GameDef::m_PropCount; ++i) {
      if (GetAttributeLv(i) < cap) candidates.push_back(i);
    }
    // Every slot at the cap cannot happen while levels follow upgrades; take slot 0 then.
    if (!candidates.empty())
      slot = candidates[static_cast<size_t>(Draw(static_cast<int32_t>(candidates.size())))];
  }
  auto& s = MutableSlot(slot);
  s.set_z(s.z() + 1);
  return slot;
}

void AttributeItemInfo::WashingProperty(int32_t propertyIndex) {
  auto& rec = m_ArchItem();
  rec.set_washingnum(rec.washingnum() + 1);
  // Built while the slot still holds its old id, so the reroll cannot return the same row. The
  // slot's z is not touched, so its upgrades carry over to the new attribute.
  std::vector<int32_t> pool = SubPool();
  if (pool.empty()) {
    log::Error("--SetSubProp Error{}", DataId());
    return;
  }
  int32_t id = pool[static_cast<size_t>(Draw(static_cast<int32_t>(pool.size())))];
  auto& slot = MutableSlot(propertyIndex);
  slot.set_x(static_cast<float>(id));
  slot.set_y(SubValue(id));
}

void AttributeItemInfo::CorrectionAllProp() {
  for (int32_t i = 0; i < GameDef::m_PropCount; ++i) CorrectionProp(i);
}

void AttributeItemInfo::CorrectionProp(int32_t index) {
  int32_t key = GetAttributeId(index);
  if (key <= 0) return;
  // The cap is rounded like the stored values; otherwise a top roll that was rounded up would
  // count as too high. Values are only ever lowered here.
  float cap = Round3(Cap(key, index == 0));
  auto& slot = MutableSlot(index);
  if (slot.y() > cap) {
    LogCorrection(slot.y(), cap, key);
    slot.set_y(cap);
  }
}

void AttributeItemInfo::GetPartsNum(int32_t& partsnum, int32_t& energynum) const {
  int32_t level = m_ArchItem().level();
  int32_t star = GetStarNum();
  int32_t q = Quality();
  // Below the activation level the price triples per level: 1, 3, 9 and so on.
  if (level < m_ActivateLevel) {
    partsnum = static_cast<int32_t>(std::pow(3.0, level));
  } else if (star <= 2) {
    // At quality 6 and star 2 the limit is 90, and reaching it changes the price from 10 * 100 =
    // 1000 to 3000.
    bool starStep = level > m_ActivateLevel && level <= 99 && q == 6 && level == m_MaxLevel;
    partsnum = starStep ? star * 1000 + 1000 : (q + 4) * (level + 10);
  } else if (star == 3) {
    partsnum = 2000;
  } else {
    // The tens of the star number set the price: 13 costs 2000 and 23 costs 3000.
    partsnum = (star / 10) * 1000 + 1000;
  }
  energynum = partsnum * 1000;
}

void AttributeItemInfo::GetWashingNum(int32_t& partsnum, int32_t& metalnum) const {
  // Starts at 1000, adds 100 per earlier reroll and stays at 2000 from the tenth on.
  partsnum = std::min(m_ArchItem().washingnum(), 10) * 100 + 1000;
  metalnum = partsnum * 1000;
}

// Refunds 3 to the power of the quality plus 80% of the per-level prices above it. Quality 2 at
// level 5 sums 78 + 84 = 162, so it returns 9 + 129 = 138.
int32_t AttributeItemInfo::ReslovePartsNum() const {
  int32_t sum = 0;
  for (int32_t i = Quality() + 1; i < m_ArchItem().level(); ++i) sum += GetLvNum(i);
  return static_cast<int32_t>(std::pow(3.0, Quality())) +
         static_cast<int32_t>(0.8f * static_cast<float>(sum));
}

// ---- devices --------------------------------------------------------------------------

DeviceItemInfo::DeviceItemInfo(ItemContext& ctx, GArch::DeviceItem* record)
    : AttributeItemInfo(ctx, record->mutable_marchitem(), record->mutable_maddattribute()), device_(record) {
  SetUp();
}

void DeviceItemInfo::DetachOuter() {
  if (owned_) return;
  owned_ = std::make_unique<GArch::DeviceItem>(*device_);
  device_ = owned_.get();
  // The base must follow to the copy as well, since its item and slot pointers still lead into the
  // old record.
  Repoint(device_->mutable_marchitem(), device_->mutable_maddattribute());
}

// The last digit is the type, except that 8 and 9 map to 17 and 18: 20003 gives 3 and 21008 gives
// 17. Ids outside both series give 0.
int32_t DeviceItemInfo::MainPropIndex(int32_t id) {
  bool series = (id >= 20001 && id <= 20009) || (id >= 21001 && id <= 21009);
  if (!series) return 0;
  int32_t d = id % 10;
  return d <= 7 ? d : (d == 8 ? 17 : 18);
}

void DeviceItemInfo::SetMainProp(int32_t jipin) {
  // The row key is type * 100 + quality, so type 17 at quality 4 reads row 1704.
  const auto& row = Tables().TbAdditivePropertyData().Get(Quality() + GetMainPropIndex() * 100);
  float b = row.Param2 / 5.0f;
  float value = 0;
  // With Param2 at 10, b is 2: strong devices roll 2.4 to 3.0 and others 2.0 to 2.6. A jipin of 1
  // takes the upper end without a roll.
  if (Strong()) {
    value = jipin == 1 ? b * 1.5f : Roll(b * 1.2f, b * 1.5f);
  } else {
    value = jipin == 1 ? b * 1.3f : Roll(b, b * 1.3f);
  }
  auto& slot = MutableSlot(0);
  slot.set_x(static_cast<float>(row.Id));
  slot.set_y(Round3(value));
}

std::vector<int32_t> DeviceItemInfo::SubPool() const {
  std::vector<int32_t> pool;
  for (const auto& row : Tables().TbAdditivePropertyData().DataList()) {
    if (row.Quality == Quality() && !CheckPropertyType(row.Id)) pool.push_back(row.Id);
  }
  return pool;
}

float DeviceItemInfo::SubValue(int32_t rowId) {
  const auto& tb = Tables().TbAdditivePropertyData();
  const auto& row = tb.Get(rowId);
  // From the quality below's minimum to this quality's maximum.
  const auto* lower = tb.GetOrDefault(rowId - 1);
  // Without a row below, the range starts at this row's own Param1.
  float low = lower ? lower->Param1 : row.Param1;
  float value = Roll(low, row.Param2) / 5.0f;
  if (Strong()) value *= 1.2f;
  return Round3(value);
}

// Mirrors the upper ends used by SetMainProp and SubValue. Change the factors together, or SetUp
// will cut properly rolled values the next time a view is built.
float DeviceItemInfo::Cap(int32_t rowId, bool main) const {
  float b = Tables().TbAdditivePropertyData().Get(rowId).Param2 / 5.0f;
  if (main) return b * (Strong() ? 1.5f : 1.3f);
  return Strong() ? b * 1.2f : b;
}

float DeviceItemInfo::Step(int32_t rowId) const {
  switch (Tables().TbAdditivePropertyData().Get(rowId).Type) {
    case 1:
    case 3:
    case 17:
    case 18:
      return 0.1f;
    case 2:
    case 4:
      return 0.03f;
    default:
      return 0.2f;
  }
}

int64_t DeviceItemInfo::SortKey() const {
  // State weighs most, then quality, then level. The data id is subtracted, so among otherwise
  // equal devices the lower id sorts first.
  return State() * 100'000'000 + Quality() * 1'000'000 - DataId() + m_ArchItem().level() * 10'000 + 90'000;
}

void DeviceItemInfo::LogCorrection(float y, float cap, int32_t /*key*/) const {
  log::Warn("{}-CorrectionDevProp-{}", y, cap);
}

// ---- equipment ------------------------------------------------------------------------

EquipItemInfo::EquipItemInfo(ItemContext& ctx, GArch::EquipmentItem* record)
    : AttributeItemInfo(ctx, record->mutable_marchitem(), record->mutable_maddattribute()), equip_(record) {
  SetUp();
}

void EquipItemInfo::DetachOuter() {
  if (owned_) return;
  owned_ = std::make_unique<GArch::EquipmentItem>(*equip_);
  equip_ = owned_.get();
  Repoint(equip_->mutable_marchitem(), equip_->mutable_maddattribute());
}

// Each call draws anew, so a caller that needs the row more than once must keep the result.
int32_t EquipItemInfo::GetMainPropIndex() {
  const auto& list = Tables().TbEquipmentData().Get(DataId()).RandomMainProp;
  return list.at(static_cast<size_t>(Draw(static_cast<int32_t>(list.size()))));
}

// Param1 10 and Param2 2 at quality 4 give 10 + 2 * 5 = 20.
float EquipItemInfo::MainValue(const cfg::EquipPropertyData& row) const {
  return row.Param1 + row.Param2 * static_cast<float>(Quality() + 1);
}

void EquipItemInfo::SetMainProp(int32_t jipin) {
  const auto& row = Tables().TbEquipPropertyData().Get(GetMainPropIndex());
  float m = MainValue(row);
  float value = jipin == 1 ? m * 1.2f : Roll(m, m * 1.2f);
  auto& slot = MutableSlot(0);
  slot.set_x(static_cast<float>(row.Id));
  slot.set_y(Round3(value));
}

std::vector<int32_t> EquipItemInfo::SubPool() const {
  std::vector<int32_t> pool;
  for (const auto& row : Tables().TbEquipPropertyData().DataList()) {
    if (!CheckPropertyType(row.Id)) pool.push_back(row.Id);
  }
  return pool;
}

float EquipItemInfo::SubValue(int32_t rowId) {
  const auto& row = Tables().TbEquipPropertyData().Get(rowId);
  auto q = static_cast<float>(Quality());
  // The band runs from the previous quality's main value to this one's: Param1 10 and Param2 2 at
  // quality 3 give 16 to 18, and 18 is also the cap for sub slots.
  return Round3(Roll(row.Param1 + row.Param2 * q, row.Param1 + row.Param2 * (q + 1.0f)));
}

float EquipItemInfo::Cap(int32_t rowId, bool main) const {
  float m = MainValue(Tables().TbEquipPropertyData().Get(rowId));
  return main ? m * 1.2f : m;
}

float EquipItemInfo::Step(int32_t rowId) const {
  switch (Tables().TbEquipPropertyData().Get(rowId).Type) {
    case 0:
      return 0.25f;
    case 1:
    case 3:
    case 6:
    case 15:
      return 0.06f;
    case 5:
      return 0.1f;
    case 12:
      return 0.15f;
    default:
      return 0.08f;
  }
}

int64_t EquipItemInfo::SortKey() const {
  // Here the data id is added, so among otherwise equal pieces the higher id sorts first.
  return Quality() * 1'000'000 + State() * 100'000'000 + m_ArchItem().level() * 10'000 + DataId();
}

void EquipItemInfo::LogCorrection(float y, float cap, int32_t key) const {
  log::Warn("{}-CorrectionProp-{}/{}/{}", y, cap, key, Tables().TbEquipPropertyData().Get(key).Param1);
}

}  // namespace kestrune
