/*
 * Keeps the player's items in two layers: records in the save document, and shared views of those
 * records for the rest of the game. Init points the model at a document and rebuilds the views, so
 * it has to run before anything else. Granting goes through CreateItem, which picks the resource,
 * counter, stack or single record by the item's type; removal detaches the view before its record
 * goes. Single items get ids from one serial counter, while materials are stacks whose key is
 * computed from item, level and quality.
 */
#include "model/bag/bag_model.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/mark_trigger_util.h"
#include "model/saturate.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

// The iteration order of a protobuf map is unspecified; sorting the keys makes loading and its
// warnings run in the same order each time.
template <class Map>
std::vector<uint64_t> SortedKeys(const Map& map) {
  std::vector<uint64_t> keys;
  keys.reserve(map.size());
  for (const auto& [key, value] : map) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool IsMaterial(int32_t type) {
  return type == 500 || type == 600 || type == 700 || (type >= 800 && type <= 805) || type == 900;
}

// Accepts exactly 30000, 31000, 32000, 33000, 34000 and 35000.
bool IsEquipment(int32_t type) { return type >= 30000 && type <= 35000 && type % 1000 == 0; }

// Kinds whose rows hold values for the seven qualities only.
bool QualityCapped(int32_t type) {
  return type == 200 || type == 400 || type == 450 || type == 20000 || IsEquipment(type);
}

// The whole field has to be a number that fits 32 bits: an empty field, "12a", "+5" or an overflow
// gives nullopt.
std::optional<int32_t> ParseField(std::string_view s) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

BagModel::BagModel(ItemContext& ctx, ModelHooks& hooks) : ctx_(ctx), hooks_(hooks) {}

// Can be called again to switch documents. The previous document must still be alive at that
// moment, because detaching copies from it, and the new one must stay alive as long as the model
// uses it.
void BagModel::Init(GArch::ArchivesData& doc) {
  // Views of the old document may still be held by windows: give them their own copies.
  auto detach = [](auto& dic) {
    for (auto& [id, view] : dic) view->DetachRecord();
    dic.clear();
  };
  detach(turrets_);
  detach(ships_);
  detach(gems_);
  detach(devices_);
  detach(equips_);
  detach(mats_);
  detach(magics_);
  doc_ = &doc;
  bag_ = doc.mutable_mbag();
  auto& gemMap = *bag_->mutable_dicgemitem();
  for (uint64_t id : SortedKeys(gemMap)) gems_[id] = std::make_shared<GemItemInfo>(ctx_, &gemMap[id]);
  // Turrets load before ships, because placing a ship's guns looks the turrets up.
  InitBagTurret();
  InitBagSpaceShip();
  InitMatItem();
  auto& deviceMap = *bag_->mutable_dicdeviceitem();
  for (uint64_t id : SortedKeys(deviceMap))
    devices_[id] = std::make_shared<DeviceItemInfo>(ctx_, &deviceMap[id]);
  auto& equipMap = *bag_->mutable_dicequipitem();
  for (uint64_t id : SortedKeys(equipMap)) equips_[id] = std::make_shared<EquipItemInfo>(ctx_, &equipMap[id]);
  auto& magicMap = *bag_->mutable_dicmagicweaponitem();
  for (uint64_t id : SortedKeys(magicMap)) {
    magics_[id] = std::make_shared<MagicWeaponItemInfo>(ctx_, &magicMap[id]);
  }
}

void BagModel::InitBagTurret() {
  auto& turretMap = *bag_->mutable_dicturret();
  for (uint64_t id : SortedKeys(turretMap)) {
    auto& rec = turretMap[id];
    turrets_[rec.id()] = std::make_shared<TurretItemInfo>(ctx_, &rec);
  }
  // The grid holds turret ids, with 0 and 1 reserved for sites without a turret. Sites beyond the
  // row and column limits are not visited.
  auto& grid = *doc_->mutable_mstation()->mutable_m_turrets();
  for (int r = 0; r < std::min(grid.size(), GameDef::m_MaxTurretRow); ++r) {
    auto& row = *grid[r].mutable_arrval();
    for (int c = 0; c < std::min(row.size(), GameDef::m_MaxTurretColumn); ++c) {
      uint64_t id = row[c];
      if (id <= 1) continue;
      if (auto turret = GetTurret(id)) {
        // The first coordinate 0 stands for the station's own grid; ships use their slot number
        // from 1 up.
        turret->SetLocation(0, r, c);
      } else {
        // An id without a turret would block the site, so the site goes back to 1, empty.
        row[c] = 1;
        log::Warn("InitBagTurret={}", id);
      }
    }
  }
}

void BagModel::InitBagSpaceShip() {
  auto& shipMap = *bag_->mutable_dicspaceship();
  for (uint64_t id : SortedKeys(shipMap)) {
    auto& rec = shipMap[id];
    ships_[rec.marchitem().id()] = SpaceShipItemInfo::Make(ctx_, &rec);
  }
  // Needs the views made above, since it finds each ship by id and sets its location.
  ResetBagSpaceShipProp();
  for (auto& [id, ship] : ships_) {
    // A ship marked as in use that no slot claimed still has the default location, so its state
    // returns to Normal.
    if (ship->State() == static_cast<int32_t>(eItemState::Using) && ship->Location() == ItemLocation{}) {
      ship->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
    }
  }
}

// Walks the station's ship slots and gives each ship, and the turrets it carries, their locations.
// Slot and gun entries that name something the bag does not hold are reset to 1. Needs turrets_
// and ships_ filled.
void BagModel::ResetBagSpaceShipProp() {
  auto& slots = *doc_->mutable_mstation()->mutable_m_spaceships();
  int count = std::min(slots.size(), GameDef::m_MaxShipRow * GameDef::m_MaxShipColumn);
  for (int i = 0; i < count; ++i) {
    uint64_t id = slots[i];
    if (id <= 1) continue;
    auto ship = GetSpaceShip(id);
    if (!ship) {
      slots[i] = 1;
      log::Warn("m_SpaceShips id error={}", id);
      continue;
    }
    ship->SetLocation(i + 1, 0, 0);
    auto& rec = ship->m_ArchSpaceShipItem();
    // Shared by both gun lists: entries 0 and 1 are no turret and are left alone; any other entry
    // either places its turret at (slot, y, z) or is reset.
    auto place = [&](auto& list, int t, int y, int z) {
      uint64_t tid = list[t];
      if (tid <= 1) return;
      if (auto turret = GetTurret(tid)) {
        turret->SetLocation(i + 1, y, z);
      } else {
        list[t] = 1;
        log::Warn("tuid id error={}", tid);
      }
    };
    for (int t = 0; t < std::min(rec.mturrets_size(), GameDef::m_MaxShipTurretNum); ++t) {
      // Two guns to a row: index 3 becomes y 1, z 1.
      place(*rec.mutable_mturrets(), t, t / 2, t % 2);
    }
    for (int t = 0; t < std::min(rec.moriginalturrets_size(), GameDef::m_MaxShipTurretNum); ++t) {
      // Original guns share y 2, with their index as z.
      place(*rec.mutable_moriginalturrets(), t, 2, t);
    }
  }
}

// Folds every material into its level 0 stack and drops empty ones, then rebuilds all material
// views. For example, 5 of an item at level 3 and 2 at level 0 end up as a stack of 7 at level 0.
void BagModel::InitMatItem() {
  auto& matMap = *bag_->mutable_dicmatitem();
  // The keys are gathered first, because the second loop inserts into and erases from this same
  // map.
  std::vector<uint64_t> stray;
  for (uint64_t key : SortedKeys(matMap)) {
    const auto& rec = matMap[key];
    if (rec.level() > 0 || rec.num() <= 0) stray.push_back(key);
  }
  for (uint64_t key : stray) {
    // A copy, since the record is erased while its values are still needed.
    GArch::ArchItem rec = matMap[key];
    if (rec.num() <= 0) {
      // Taking 1 from a count of 0 or less leaves a negative rest, which makes DeleteMatItem erase
      // the record.
      DeleteMatItem(key, 1);
    } else {
      CreateMatItem(rec.itemdataid(), rec.num(), 0, rec.quality());
      DeleteMatItem(key, rec.num());
    }
  }
  // Code still holding one of these views keeps a detached copy that no longer follows the bag.
  for (auto& [key, view] : mats_) view->DetachRecord();
  mats_.clear();
  for (uint64_t key : SortedKeys(matMap)) mats_[key] = std::make_shared<MatItemInfo>(ctx_, &matMap[key]);
}

// Raises the counter before returning it, so serialid() afterwards equals the id just issued;
// CreateGemByLabels relies on that.
uint64_t BagModel::NextSerialId() {
  bag_->set_serialid(bag_->serialid() + 1);
  return bag_->serialid();
}

// Adds `num` to one resource; a negative `num` takes away and shows no tip. Energy and metal stop
// at m_MaxNum, the others use the 32-bit saturating sum. An unknown type changes nothing but is
// logged, and the save and the event still follow.
void BagModel::ChangeBasicRes(eItemType resType, int64_t num, bool bshowTip, bool bsave) {
  auto& res = *bag_->mutable_basicres();
  auto capped = [](int64_t v) { return std::min(v, GameDef::m_MaxNum); };
  auto add32 = [num](int32_t v) { return SaturatingAdd(v, num); };
  const char* tip = nullptr;
  switch (resType) {
    case eItemType::Energy:
      res.set_menergy(capped(SaturatingAdd(res.menergy(), num)));
      tip = "获得:灵能+{0}";
      break;
    case eItemType::Metal:
      res.set_mmetal(capped(SaturatingAdd(res.mmetal(), num)));
      tip = "获得:合金+{0}";
      break;
    case eItemType::Reiki:
      res.set_mreiki(add32(res.mreiki()));
      tip = "获得:灵液+{0}";
      break;
    case eItemType::NormalKey:
      res.set_mnormalkey(add32(res.mnormalkey()));
      tip = "获得:稀有宝箱钥匙+{0}";
      break;
    case eItemType::PrefectKey:
      res.set_mperfectkey(add32(res.mperfectkey()));
      tip = "获得:神圣宝箱钥匙+{0}";
      break;
    case eItemType::Diamond:
      res.set_mdiamond(add32(res.mdiamond()));
      tip = "获得:钻石+{0}";
      break;
    case eItemType::LingShi:
      res.set_mlingshi(add32(res.mlingshi()));
      tip = "获得:灵石+{0}";
      break;
    case eItemType::CloudNum:
      res.set_mcloudnum(add32(res.mcloudnum()));
      tip = "获得:云存档卡+{0}";
      break;
    default:
      log::Error("ChangeBasicRes Error type={}", static_cast<int32_t>(resType));
      break;
  }
  // The pattern is chosen at run time, so fmt::runtime is needed to pass fmt's compile-time format
  // check.
  if (tip && num > 0 && bshowTip) hooks_.ShowTip(fmt::format(fmt::runtime(tip), num));
  if (bsave) hooks_.SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_BaseResChange);
}

// Changes three resources with a single event and at most one save, where separate calls would
// repeat both.
void BagModel::ChangeBasicRes(int64_t energyNum, int64_t metalNum, int32_t reikiNum, bool bsave,
                              bool showtip) {
  auto& res = *bag_->mutable_basicres();
  res.set_menergy(std::min(SaturatingAdd(res.menergy(), energyNum), GameDef::m_MaxNum));
  res.set_mmetal(std::min(SaturatingAdd(res.mmetal(), metalNum), GameDef::m_MaxNum));
  res.set_mreiki(SaturatingAdd(res.mreiki(), reikiNum));
  if (showtip) {
    if (energyNum > 0) hooks_.ShowTip(fmt::format("获得:灵能+{}", energyNum));
    if (metalNum > 0) hooks_.ShowTip(fmt::format("获得:合金+{}", metalNum));
    if (reikiNum > 0) hooks_.ShowTip(fmt::format("获得:灵液+{}", reikiNum));
  }
  if (bsave) hooks_.SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_BaseResChange);
}

// Makes the record only. The caller has to add the view to turrets_, as CreateOneTurret and
// CreatePerKind do.
GArch::ArchItem& BagModel::CreateTurret(int32_t dataid, int32_t num, int32_t level, int32_t quality) {
  uint64_t id = NextSerialId();
  auto& rec = (*bag_->mutable_dicturret())[id];
  rec.set_id(id);
  rec.set_itemdataid(dataid);
  rec.set_num(num);
  rec.set_level(level);
  rec.set_quality(quality);
  return rec;
}

// Builds a ship with lists of fixed length and returns a copy, so later edits to the result do not
// reach the document. Without `bsave` the ship is not stored, yet its serial id is used up.
GArch::ArchSpaceShipItem BagModel::CreateSpaceShip(int32_t dataid, int32_t num, int32_t level,
                                                   int32_t quality, const std::vector<uint64_t>& turrets,
                                                   const std::vector<GArch::ShipAddProperty>& propertys,
                                                   const std::vector<int32_t>& originalturrets, bool bsave) {
  GArch::ArchSpaceShipItem ship;
  auto& rec = *ship.mutable_marchitem();
  rec.set_id(NextSerialId());
  rec.set_itemdataid(dataid);
  rec.set_num(num);
  rec.set_level(level);
  rec.set_quality(quality);
  for (int i = 0; i < GameDef::m_MaxShipTurretNum; ++i) {
    // Sites beyond the given list are filled with 0, so the list has m_MaxShipTurretNum entries
    // whatever its input.
    ship.add_mturrets(i < static_cast<int>(turrets.size()) ? turrets[static_cast<size_t>(i)] : 0);
  }
  for (int i = 0; i < GameDef::m_MaxShipPropertyNum; ++i) {
    auto* p = ship.add_maddproperty();
    if (i < static_cast<int>(propertys.size())) *p = propertys[static_cast<size_t>(i)];
  }
  for (int i = 0; i < GameDef::m_MaxShipOriginalTurretNum; ++i) {
    // Any positive value opens a site and becomes 1; the value itself is not kept. Input {3, 0}
    // gives 1, 0 and then zeros.
    bool open = i < static_cast<int>(originalturrets.size()) && originalturrets[static_cast<size_t>(i)] > 0;
    ship.add_moriginalturrets(open ? 1 : 0);
  }
  if (bsave) (*bag_->mutable_dicspaceship())[rec.id()] = ship;
  return ship;
}

namespace {

// Devices and equipment are different message types with the same fields, hence a template. It
// adds m_PropCount blank attributes; CreatePerKind then calls RandomProp on the view.
template <class Record>
Record& NewAttributeItem(google::protobuf::Map<uint64_t, Record>& map, uint64_t id, int32_t dataid,
                         int32_t level, int32_t quality) {
  auto& item = map[id];
  auto& rec = *item.mutable_marchitem();
  rec.set_id(id);
  rec.set_itemdataid(dataid);
  rec.set_num(1);
  rec.set_level(level);
  rec.set_quality(quality);
  for (int i = 0; i < GameDef::m_PropCount; ++i) item.add_maddattribute();
  return item;
}

}  // namespace

GArch::DeviceItem& BagModel::CreateDevice(int32_t dataid, int32_t level, int32_t quality) {
  return NewAttributeItem(*bag_->mutable_dicdeviceitem(), NextSerialId(), dataid, level, quality);
}

GArch::EquipmentItem& BagModel::CreateEquipment(int32_t dataid, int32_t level, int32_t quality) {
  return NewAttributeItem(*bag_->mutable_dicequipitem(), NextSerialId(), dataid, level, quality);
}

// Adds to the stack with the same key or starts a new one, and touches the document only. The
// caller has to refresh or create the view.
GArch::ArchItem& BagModel::CreateMatItem(int32_t dataid, int32_t num, int32_t level, int32_t quality) {
  uint64_t key = GetMatItemId(dataid, level, quality);
  auto& matMap = *bag_->mutable_dicmatitem();
  if (auto it = matMap.find(key); it != matMap.end()) {
    it->second.set_num(SaturatingAdd(it->second.num(), num));
    return it->second;
  }
  auto& rec = matMap[key];
  rec.set_id(key);
  rec.set_level(level);
  rec.set_quality(quality);
  rec.set_itemdataid(dataid);
  rec.set_num(num);
  return rec;
}

// Gems start at level 1 whatever level is passed. Unlike the turret and device creators, this one
// also registers the view.
GArch::GemItem& BagModel::CreateGem(int32_t dataid, int32_t /*level*/, int32_t quality) {
  uint64_t id = NextSerialId();
  auto& gem = (*bag_->mutable_dicgemitem())[id];
  auto& rec = *gem.mutable_marchitem();
  rec.set_id(id);
  rec.set_itemdataid(dataid);
  rec.set_quality(quality);
  rec.set_num(1);
  rec.set_level(1);
  rec.set_startnum(0);
  gems_[id] = std::make_shared<GemItemInfo>(ctx_, &gem);
  return gem;
}

uint64_t BagModel::CreateOneTurret(int32_t dataID, int32_t quality) {
  auto& rec = CreateTurret(dataID, 1, 1, quality);
  turrets_[rec.id()] = std::make_shared<TurretItemInfo>(ctx_, &rec);
  return rec.id();
}

// Picks a gem at random among those fitting the label mask and returns its new id, or 0 if none
// fits. `roll` receives the number of candidates and should return an index below it.
uint64_t BagModel::CreateGemByLabels(int32_t labelbytes, int32_t quality,
                                     const std::function<int32_t(int32_t)>& roll) {
  std::vector<int32_t> candidates;
  for (const auto& row : ctx_.tables->TbGemData().DataList()) {
    // A gem with label 0 fits any mask; the others need at least one bit in common with it.
    if (row.Lable != 0 &&
        (MarkTriggerUtil::ToLabelByte(static_cast<eTurretLabel>(row.Lable)) & labelbytes) == 0) {
      continue;
    }
    // Common gems weigh four times as much.
    int copies = row.Id <= 461 ? 4 : 1;
    // Weighting by repetition: one common and one other gem give 5 entries, so an even roll picks
    // the common one 4 times in 5.
    candidates.insert(candidates.end(), copies, row.Id);
  }
  if (candidates.empty()) {
    log::Error("CreateGem: no gem fits labels {}", labelbytes);
    return 0;
  }
  auto count = static_cast<int32_t>(candidates.size());
  // Keeps a roll outside 0 to count - 1 from reading past the list.
  int32_t pick = std::clamp(roll(count), 0, count - 1);
  CreateGem(candidates[static_cast<size_t>(pick)], 0, quality);
  // CreateGem has just drawn the latest serial number, so this is the new gem's id.
  return bag_->serialid();
}

// Patterns take {0} as colour, {1} as name and {2} as count. Clamping the quality affects the
// colour only, not the item.
void BagModel::Tip(const std::string& format, const cfg::ItemData& row, int32_t quality, int32_t num) {
  auto color = GameDef::StrColorQuality.at(static_cast<size_t>(std::clamp(quality, 0, 7)));
  hooks_.ShowTip(fmt::format(fmt::runtime(format), color, row.Name, num));
}

// Grants an item according to its table type. `dataid` should be a known item: the text overload
// checks that before calling. A type matching no case grants nothing. A new type also needs an
// entry in MaxGrant, whose switch lists the same types.
void BagModel::CreateItem(int32_t dataid, int32_t num, int32_t level, int32_t quality, bool bsave,
                          bool bshowTip, int32_t jipin) {
  const cfg::ItemData& row = ctx_.tables->TbItemData().Get(dataid);
  auto& hang = *doc_->mutable_mhangup();
  auto& task = *doc_->mutable_mtask();
  auto tip = [&](const char* text) {
    if (bshowTip) hooks_.ShowTip(text);
  };
  int32_t type = row.Type;
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      ChangeBasicRes(static_cast<eItemType>(type), num, bshowTip, bsave);
      break;
    case 4:
      hooks_.AddLingqi(num);
      if (bshowTip) hooks_.ShowTip(fmt::format("获得:灵气+{}", num));
      break;
    case 11: {
      // Counted in 64 bits: three gifts are already past what 32 bits hold.
      int64_t amount = static_cast<int64_t>(num) * 1'000'000'000;
      ChangeBasicRes(eItemType::Metal, amount, bshowTip, bsave);
      ChangeBasicRes(eItemType::Energy, amount, bshowTip, bsave);
      break;
    }
    case 12:
      // This and the next three types add one per call whatever `num` is, which is why MaxGrant
      // allows 1 for them. Only this one raises today's patrolnum as well as the permanent count.
      hang.set_addpatrol(hang.addpatrol() + 1);
      hooks_.RefreshHangUpMaxNum();
      hang.set_patrolnum(hang.patrolnum() + 1);
      tip("巡逻次数永久+1");
      break;
    case 13:
      hang.set_addinfinite(hang.addinfinite() + 1);
      hooks_.RefreshHangUpMaxNum();
      tip("无尽虚空扫荡次数永久+1");
      break;
    case 14:
      hang.set_addmine(hang.addmine() + 1);
      hooks_.RefreshHangUpMaxNum();
      tip("能源战场扫荡次数永久+1");
      break;
    case 15:
      hang.set_addrelic(hang.addrelic() + 1);
      hooks_.RefreshHangUpMaxNum();
      tip("遗迹探索扫荡次数永久+1");
      break;
    case 98:
      task.set_exemptads(1);
      tip("已经免除广告");
      break;
    case 99:
      task.set_isdayads(true);
      tip("今日免广告");
      break;
    case 100:
    case 200:
    case 400:
    case 450:
    case 20000:
      CreatePerKind(row, num, level, quality, bshowTip, jipin);
      break;
    default:
      if (IsEquipment(type)) {
        CreatePerKind(row, num, level, quality, bshowTip, jipin);
      } else if (IsMaterial(type)) {
        // The given level is replaced by 0, the one level at which InitMatItem keeps materials.
        auto& rec = CreateMatItem(dataid, num, 0, quality);
        // A stack that already has a view keeps it, so holders see the new count after Refresh; a
        // new stack gets its first view here.
        if (auto view = Find(mats_, rec.id())) {
          view->Refresh();
        } else {
          mats_[rec.id()] = std::make_shared<MatItemInfo>(ctx_, &rec);
        }
        if (bshowTip) Tip("获得:<{0}>{1}</color>+{2}", row, quality, num);
      }
      break;
  }
  if (bsave) hooks_.SaveGameData();
}

// Makes `num` separate records, each with its own id and view, then shows one tip for the whole
// batch.
void BagModel::CreatePerKind(const cfg::ItemData& row, int32_t num, int32_t level, int32_t quality,
                             bool bshowTip, int32_t jipin) {
  const char* tip = "获得:<{0}>{1}</color>+{2}";
  for (int32_t i = 0; i < num; ++i) {
    switch (row.Type) {
      case 100: {
        auto& rec = CreateTurret(row.Id, 1, level, quality);
        turrets_[rec.id()] = std::make_shared<TurretItemInfo>(ctx_, &rec);
        break;
      }
      case 200: {
        const auto& shipRow = ctx_.tables->TbSpaceShipData().Get(row.Id);
        std::vector<uint64_t> sites(shipRow.Sites.begin(), shipRow.Sites.end());
        std::vector<GArch::ShipAddProperty> props(static_cast<size_t>(GameDef::m_MaxShipPropertyNum));
        for (auto& p : props) p.set_id(1);
        // Stores the ship (last argument true), because the view below must refer to the record in
        // the document and not to the returned copy.
        auto rec = CreateSpaceShip(row.Id, 1, level, quality, sites, props, shipRow.OriginalTurret, true);
        uint64_t id = rec.marchitem().id();
        ships_[id] = SpaceShipItemInfo::Make(ctx_, &bag_->mutable_dicspaceship()->at(id));
        break;
      }
      case 400: {
        uint64_t id = NextSerialId();
        auto& rec = (*bag_->mutable_dicmagicweaponitem())[id];
        rec.set_id(id);
        rec.set_itemdataid(row.Id);
        rec.set_quality(quality);
        rec.set_num(1);
        // Level and start number are fixed here; the `level` argument is not used for this type.
        rec.set_level(1);
        rec.set_startnum(11);
        magics_[id] = std::make_shared<MagicWeaponItemInfo>(ctx_, &rec);
        break;
      }
      case 450:
        CreateGem(row.Id, 0, quality);
        break;
      case 20000: {
        auto& rec = CreateDevice(row.Id, level, quality);
        // Written to the record before the view is made and its properties are rolled.
        rec.mutable_marchitem()->set_jipin(jipin);
        auto view = std::make_shared<DeviceItemInfo>(ctx_, &rec);
        view->RandomProp(jipin);
        devices_[view->ID()] = view;
        break;
      }
      default:
        if (IsEquipment(row.Type)) {
          auto& rec = CreateEquipment(row.Id, level, quality);
          rec.mutable_marchitem()->set_jipin(jipin);
          auto view = std::make_shared<EquipItemInfo>(ctx_, &rec);
          view->RandomProp(jipin);
          equips_[view->ID()] = view;
        }
        break;
    }
  }
  if (row.Type == 20000) tip = "获得装置:<{0}>{1}</color>+{2}";
  if (IsEquipment(row.Type)) tip = "获得装备:<{0}>{1}</color>+{2}";
  if (row.Type == 400) tip = "获得法宝:<{0}>{1}</color>+{2}";
  if (row.Type == 450) tip = "获得宝石:<{0}>{1}</color>+{2}";
  if (bshowTip) Tip(tip, row, quality, num);
}

// The largest `num` a single grant of this item should carry; 0 means the item is unknown or
// cannot be granted.
int64_t BagModel::MaxGrant(int32_t dataid) const {
  constexpr int64_t kCount = std::numeric_limits<int32_t>::max();
  // Limits the kinds for which CreatePerKind makes a record per unit.
  constexpr int64_t kMadeOneByOne = 100;
  const cfg::ItemData* row = ctx_.tables->TbItemData().GetOrDefault(dataid);
  if (!row) return 0;
  switch (row->Type) {
    case 1:
    case 2:
      return GameDef::m_MaxNum;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      return kCount;
    case 11:
      return GameDef::m_MaxNum / 1'000'000'000;  // each one is a billion of energy and of metal
    case 12:
    case 13:
    case 14:
    case 15:
    case 98:
    case 99:
      return 1;
    case 100:
    case 200:
    case 400:
    case 450:
    case 20000:
      return kMadeOneByOne;
    default:
      if (IsEquipment(row->Type)) return kMadeOneByOne;
      return IsMaterial(row->Type) ? kCount : 0;
  }
}

// Reads a table reward as item, count, level, quality. A quality of 100 or more also carries the
// jipin flag: 103 means quality 3 with jipin 1. Short lists and ids of 0 or less are ignored. It
// neither saves nor shows a tip, so saving is up to the caller.
void BagModel::CreateItem(const std::vector<int32_t>& reward) {
  if (reward.size() < 4 || reward[0] <= 0) return;
  int32_t quality = reward[3];
  int32_t jipin = 0;
  if (quality >= 100) {
    quality -= 100;
    jipin = 1;
  }
  CreateItem(reward[0], reward[1], reward[2], quality, false, false, jipin);
}

// Reads a text of the form item/count/level/quality. The second field is skipped, since the count
// comes from `num`, and fields after the fourth are ignored. With "7/1/5/104" and num 2 it grants
// two of item 7 at level 5, quality 4, jipin 1. Bad text or an unknown item is logged and grants
// nothing; nothing is saved here.
void BagModel::CreateItem(const std::string& name, int32_t num) {
  log::Info("{}CreateItem={}", num, name);
  std::vector<std::string_view> fields;
  std::string_view rest = name;
  while (true) {
    // Without a further slash, substr takes the rest as the last field; two slashes in a row give
    // an empty field.
    size_t slash = rest.find('/');
    fields.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::optional<int32_t> dataid, level, quality;
  if (fields.size() >= 4) {
    dataid = ParseField(fields[0]);
    level = ParseField(fields[2]);
    quality = ParseField(fields[3]);
  }
  if (!dataid || !level || !quality) {
    log::Warn("CreateItem: not a gift text: {}", name);
    return;
  }
  const cfg::ItemData* row = ctx_.tables->TbItemData().GetOrDefault(*dataid);
  if (!row) {
    log::Warn("CreateItem: no item {}", *dataid);
    return;
  }
  int32_t jipin = 0;
  int32_t q = *quality;
  if (q >= 100) {
    q -= 100;
    jipin = 1;
  }
  // Limits the quality after the flag is removed, so 109 becomes 9 and then the highest value the
  // kind allows.
  q = std::clamp(q, 0, QualityCapped(row->Type) ? kGoldQuality : 7);
  CreateItem(*dataid, num, std::clamp(*level, 1, 100), q, false, true, jipin);
}

void BagModel::DeleteTurret(uint64_t id) {
  // Whatever removes a turret, its gems stay usable.
  FreeGems(id);
  // Detach first, erase the record last: the view refers to the record, and a window may still
  // hold that view. The other Delete methods keep the same order.
  if (auto view = GetTurret(id)) view->DetachRecord();
  turrets_.erase(id);
  bag_->mutable_dicturret()->erase(id);
}

// Leaves the station's slot list as it is; an id remaining there is reset to 1 the next time
// ResetBagSpaceShipProp runs.
void BagModel::DeleteSpaceShip(uint64_t id) {
  if (auto view = GetSpaceShip(id)) view->DetachRecord();
  ships_.erase(id);
  bag_->mutable_dicspaceship()->erase(id);
}

void BagModel::DeleteDevice(uint64_t id) {
  if (auto view = GetDevice(id)) view->DetachRecord();
  devices_.erase(id);
  bag_->mutable_dicdeviceitem()->erase(id);
}

void BagModel::DeleteEquipment(uint64_t id) {
  if (auto view = GetEquip(id)) view->DetachRecord();
  equips_.erase(id);
  bag_->mutable_dicequipitem()->erase(id);
}

void BagModel::DeleteMagicWeapon(uint64_t id) {
  if (auto view = GetMagicWeapon(id)) view->DetachRecord();
  magics_.erase(id);
  bag_->mutable_dicmagicweaponitem()->erase(id);
}

void BagModel::DeleteGem(uint64_t id) {
  if (auto view = GetGem(id)) view->DetachRecord();
  gems_.erase(id);
  bag_->mutable_dicgemitem()->erase(id);
}

// Takes `num` from a stack. From 10, taking 3 leaves 7 and the record stays; from 3, taking 5
// leaves -2, which is logged, and the stack is removed as it would be at 0. An unknown id is
// logged and ignored.
void BagModel::DeleteMatItem(uint64_t itemid, int32_t num) {
  auto& matMap = *bag_->mutable_dicmatitem();
  auto it = matMap.find(itemid);
  if (it == matMap.end()) {
    log::Warn("DeleteItem Error id={}", itemid);
    return;
  }
  int32_t left = it->second.num() - num;
  it->second.set_num(left);
  if (left > 0) return;
  if (left < 0) log::Warn("{}=DeleteItem num Error id={}", left, itemid);
  if (auto view = Find(mats_, itemid)) view->DetachRecord();
  mats_.erase(itemid);
  matMap.erase(it);
}

void BagModel::RemoveMaterialItem(uint64_t uid, int32_t num) {
  DeleteMatItem(uid, num);
  // Rebuilds every material view, so views fetched before this call are detached and have to be
  // fetched again.
  InitMatItem();
}

// Returns null when the turret has no gem entry. The pointer leads into the document, so do not
// keep it past a removal of that entry or a new Init.
const GArch::TurretGem* BagModel::GetTurretGem(uint64_t turretid) const {
  const auto& map = bag_->dicturretgem();
  auto it = map.find(turretid);
  return it == map.end() ? nullptr : &it->second;
}

// Packs the three values into decimal places: item 12, level 3, quality 4 gives 12000034. Keys
// stay distinct while quality is 0 to 9 and level at most 99999. Widening before multiplying
// matters, as item ids from 2148 up would overflow 32 bits.
uint64_t BagModel::GetMatItemId(int32_t dataid, int32_t level, int32_t quality) {
  return static_cast<uint64_t>(dataid) * 1'000'000 + static_cast<uint64_t>(level) * 10 +
         static_cast<uint64_t>(quality);
}

// Looks up the level 0 stack only, where InitMatItem gathers materials.
int32_t BagModel::GetMatItemNum(int32_t id, int32_t qu) const {
  const auto& map = bag_->dicmatitem();
  auto it = map.find(GetMatItemId(id, 0, qu));
  return it == map.end() ? 0 : it->second.num();
}

}  // namespace kestrune
