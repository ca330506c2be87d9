#pragma once
// The run-time view of one owned item. A view edits its archived record in place, so the next
// save writes the change; when the bag deletes or replaces the record, the view keeps a copy
// of it, so a window still holding the view reads what the item was.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "archive/schema.h"
#include "config/tables.h"
#include "model/items/item_context.h"
#include "model/items/item_enums.h"

namespace kestrune {

struct ItemLocation {
  int32_t x = -1, y = -1, z = -1;
  friend bool operator==(const ItemLocation&, const ItemLocation&) = default;
};

class ItemInfoBase : public std::enable_shared_from_this<ItemInfoBase> {
 public:
  virtual ~ItemInfoBase() = default;
  ItemInfoBase(const ItemInfoBase&) = delete;
  ItemInfoBase& operator=(const ItemInfoBase&) = delete;

  virtual std::string GetDescStr() const { return m_ItemData().DescStr; }
  virtual void Refresh();
  virtual void SetLocation(int32_t x, int32_t y, int32_t z);
  void LevelUp(int32_t level);

  // Called by the bag as it removes the record from the archive: from then on the view reads
  // and writes a private copy.
  virtual void DetachRecord();

  GArch::ArchItem& m_ArchItem() { return *item_; }
  const GArch::ArchItem& m_ArchItem() const { return *item_; }
  const cfg::ItemData& m_ItemData() const { return *itemData_; }
  uint64_t ID() const { return item_->id(); }
  int32_t DataId() const { return item_->itemdataid(); }
  int32_t Quality() const { return item_->quality(); }
  int32_t State() const { return item_->itemstate(); }

  const std::string& IconPath() const { return iconPath_; }
  int64_t SortIndex() const { return sortIndex_; }
  const ItemLocation& Location() const { return location_; }
  int32_t LocationIndex() const { return locationIndex_; }
  const std::string& strLocation() const { return strLocation_; }

  int32_t GetStarNum() const { return item_->startnum(); }
  void SetStartnum(int32_t num) { item_->set_startnum(num); }
  const std::string& GetName() const { return m_ItemData().Name; }
  bool IsRare() const { return Quality() >= 4 && Quality() <= 6; }
  int32_t GetPrice() const { return Quality() * 1000 + 1000; }
  std::string GetUI_RealmStr() const;
  std::string GetRealmStr() const;
  int32_t GetJingshaNum() const;
  void LogString() const;

  // Largest sort key first.
  static bool SortFunc(const std::shared_ptr<ItemInfoBase>& a, const std::shared_ptr<ItemInfoBase>& b) {
    return a->sortIndex_ > b->sortIndex_;
  }

 protected:
  // `item` lives in the archive document, or in `owned` for records of no bag.
  ItemInfoBase(ItemContext& ctx, GArch::ArchItem* item);
  // A record of no bag, owned by the view.
  ItemInfoBase(ItemContext& ctx, std::unique_ptr<GArch::ArchItem> owned);
  const cfg::Tables& Tables() const { return *ctx_->tables; }
  // Repoints the view at a record of its own; kinds with an outer record override DetachRecord.
  void SetRecord(GArch::ArchItem* item) { item_ = item; }
  // After the record's data id changed.
  void ResetItemData() { itemData_ = &ctx_->tables->TbItemData().Get(item_->itemdataid()); }
  void SetLocationIndex(int32_t index, std::string text) {
    locationIndex_ = index;
    strLocation_ = std::move(text);
  }

  ItemContext* ctx_;
  int64_t sortIndex_ = 0;

 private:
  GArch::ArchItem* item_;
  std::unique_ptr<GArch::ArchItem> owned_;
  const cfg::ItemData* itemData_;
  std::string iconPath_;
  ItemLocation location_;
  int32_t locationIndex_ = 0;
  std::string strLocation_;
};

using ItemView = std::shared_ptr<ItemInfoBase>;

}  // namespace kestrune
