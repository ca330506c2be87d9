/*
 * Keeps what a view derives from its record, the icon, sort key and location, in step with that
 * record. Refresh picks its rules by data id range, and for ids 100 to 299 it also clears the
 * location unless the item is in use. Code that changes the level should go through LevelUp, which
 * refreshes afterwards.
 */
#include "model/items/item_info_base.h"

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "platform/host/log.h"

namespace kestrune {

ItemInfoBase::ItemInfoBase(ItemContext& ctx, GArch::ArchItem* item)
    : ctx_(&ctx), item_(item), itemData_(&ctx.tables->TbItemData().Get(item->itemdataid())) {}

ItemInfoBase::ItemInfoBase(ItemContext& ctx, std::unique_ptr<GArch::ArchItem> owned)
    : ItemInfoBase(ctx, owned.get()) {
  // Moving the pointer leaves the record at its address, so the item_ set by the delegated
  // constructor stays valid.
  owned_ = std::move(owned);
}

std::unique_ptr<GArch::ArchItem> ItemInfoBase::LooseRecord(int32_t dataid, int32_t level, int32_t quality,
                                                           int32_t state, int32_t star) {
  auto item = std::make_unique<GArch::ArchItem>();
  item->set_itemdataid(dataid);
  item->set_level(level);
  item->set_quality(quality);
  item->set_num(1);
  item->set_itemstate(state);
  item->set_startnum(star);
  return item;
}

void ItemInfoBase::DetachRecord() {
  // A second call keeps the existing copy and any edits made to it.
  if (owned_) return;
  owned_ = std::make_unique<GArch::ArchItem>(*item_);
  item_ = owned_.get();
}

void ItemInfoBase::Refresh() {
  int32_t id = DataId();
  iconPath_ = m_ItemData().Icon;
  // These ids take their icon from the quality: quality 3 gives Item_453.
  if (id >= 450 && id <= 499) iconPath_ = "Item_" + std::to_string(Quality() + 450);
  int32_t state = State();
  int32_t level = item_->level();
  int32_t quality = Quality();
  if (id >= 100 && id <= 199) {
    int32_t sort = Tables().TbTurretData().Get(id).SortIndex;
    sortIndex_ = GetStarNum() * 1'000'000 + state * 10'000'000 + quality * 1'000 + level * 10'000 + sort;
    if (state != static_cast<int32_t>(eItemState::Using)) SetLocation(-1, -1, -1);
  } else if (id >= 200 && id <= 299) {
    // Must come before the sort key, which includes the location index.
    if (state != static_cast<int32_t>(eItemState::Using)) {
      location_ = {0, 0, 0};
      locationIndex_ = 0;
      strLocation_ = "0";
    }
    sortIndex_ = locationIndex_ * 100'000'000 + state * 10'000'000 + level * 10'000 + quality * 1'000 + id;
  } else {
    sortIndex_ = id + state * 10'000'000 + level * 10'000 + quality * 1'000;
  }
}

void ItemInfoBase::SetLocation(int32_t x, int32_t y, int32_t z) {
  location_ = {x, y, z};
  if (x <= 0) {
    locationIndex_ = y * GameDef::m_MaxTurretColumn + z;
  } else if (y == 2) {
    // A ship's built-in turrets count in their own block, apart from the turrets mounted on it.
    locationIndex_ = GameDef::m_StatisticsBuiltInOffset + 4 * (x - 1) + z;
  } else {
    // The first ship's slots start right after the station block, because 4 * x and -4 cancel at x
    // = 1; each further ship starts four later.
    locationIndex_ = GameDef::m_MaxStationTurreNum + 4 * x + y * GameDef::m_MaxShipColumn - 4 + z;
  }
  strLocation_ = fmt::format("{}-{}-{}", x, y, z);
}

void ItemInfoBase::LevelUp(int32_t level) {
  item_->set_level(level);
  Refresh();
}

// The star number packs realm in the tens and grade in the ones: 23 shows 3品, while 20 shows the
// name of realm 2. The ids singled out here count steps from 10 instead, so 13 shows 3阶.
std::string ItemInfoBase::GetUI_RealmStr() const {
  int32_t id = DataId();
  int32_t star = GetStarNum();
  if ((id >= 401 && id <= 499) || id == 1000 || id == 1100) return std::to_string(star - 10) + "阶";
  if (star % 10 == 0) return std::string(GameDef::StrWeaponRealm.at(static_cast<size_t>(star / 10)));
  return std::to_string(star % 10) + "品";
}

std::string ItemInfoBase::GetRealmStr() const {
  int32_t star = GetStarNum();
  // Numbers below 11 all show the first realm name.
  if (star < 11) return std::string(GameDef::StrWeaponRealm[0]);
  return std::to_string(star % 10) + "品" +
         std::string(GameDef::StrWeaponRealm.at(static_cast<size_t>(star / 10)));
}

int32_t ItemInfoBase::GetJingshaNum() const {
  int32_t star = GetStarNum();
  // Continues in steps of three: 11 gives 9 and 12 gives 12. Numbers 4 to 10 fall through to 0.
  if (star > 10) return 3 * star - 24;
  switch (star) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 6;
    default:
      return 0;
  }
}

void ItemInfoBase::LogString() const {
  log::Debug("ItemInfoBase id={},dataid={},lv={},qu={},", ID(), DataId(), item_->level(), Quality());
}

}  // namespace kestrune
