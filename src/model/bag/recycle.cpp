// Recycling, resolving and level rewards.
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/bag_model.h"
#include "model/progress/progress_types.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

constexpr int32_t kDeviceParts = 700;
constexpr int32_t kMagicParts = 900;
constexpr int32_t kStarSand = 600;
constexpr int32_t kMithril = 500;
constexpr int32_t kShipMaterial = 502;
constexpr int32_t kNoQuality = 7;

// Closed form of 1000 + 2000 + ... + 1000 × (level − 1): level 2 gives 1000, level 3 gives 3000,
// level 10 gives 45000. Level 1 and anything below it give 0.
int32_t LevelCost(int32_t level) { return level <= 1 ? 0 : 500 * level * (level - 1); }

// The filter of the bulk calls: items of quality 6 and up, and items in use, stay in the bag. The
// calls that resolve a single id do not go through it.
bool Resolvable(const ItemInfoBase& item) {
  return item.Quality() <= 5 && item.State() != static_cast<int32_t>(eItemState::Using);
}

// Breaks down every item of `dic` that `pick` accepts and answers the parts they give.
template <class View, class Pick, class Erase>
int32_t ResolveAll(const std::map<uint64_t, std::shared_ptr<View>>& dic, Pick&& pick, Erase&& erase) {
  // The accepted views are gathered first because `erase` may remove entries from the very map
  // being walked, which would invalidate the loop's iterator. The shared pointers also keep each
  // view alive until its turn comes.
  std::vector<std::shared_ptr<View>> chosen;
  for (const auto& [id, view] : dic) {
    if (pick(*view)) chosen.push_back(view);
  }
  int32_t total = 0;
  for (const auto& view : chosen) {
    total += view->ReslovePartsNum();
    erase(view->ID());
  }
  return total;
}

}  // namespace

// The part count has to be read before the device is deleted. `id` must be that of a device in the
// bag, as its view is read straight away.
int32_t BagModel::ResolveDevice(uint64_t id, bool bsave, bool bshowTip) {
  int32_t n = GetDevice(id)->ReslovePartsNum();
  DeleteDevice(id);
  CreateItem(kDeviceParts, n, 0, kNoQuality, bsave, bshowTip, 0);
  return n;
}

// Both flags are ignored: the debris is created with true for each of them. Count and debris id
// are taken from the item before it is deleted.
int32_t BagModel::ResolveEquip(uint64_t id, bool /*bsave*/, bool /*bshowTip*/) {
  auto equip = GetEquip(id);
  int32_t n = equip->ReslovePartsNum();
  int32_t debris = GetEquipDebrisType(*equip);
  DeleteEquipment(id);
  CreateItem(debris, n, 0, kNoQuality, true, true, 0);
  return n;
}

int32_t BagModel::ResolveMagicWeapon(uint64_t id, bool bsave, bool bshowTip) {
  int32_t n = GetMagicWeapon(id)->ReslovePartsNum();
  DeleteMagicWeapon(id);
  CreateItem(kMagicParts, n, 0, kNoQuality, bsave, bshowTip, 0);
  return n;
}

// Type 30000 gives 800, 32000 gives 802 and 35000 gives 805. A type between the round thousands,
// such as 31500, or outside the range gives 0.
int32_t BagModel::GetEquipDebrisType(const EquipItemInfo& einfo) {
  int32_t type = einfo.m_ItemData().Type;
  if (type >= 30000 && type <= 35000 && type % 1000 == 0) return 800 + (type - 30000) / 1000;
  return 0;
}

void BagModel::AdvResolveDevice() {
  int32_t total = ResolveAll(devices_, Resolvable, [this](uint64_t id) { DeleteDevice(id); });
  if (total > 0) CreateItem(kDeviceParts, total, 0, kNoQuality, true, true, 0);
}

void BagModel::AdvResolveEquip(int32_t equipType) {
  // Accepted items share one type, so each of them writes the same debris id here. If none is
  // accepted, the total is 0 as well and nothing is created.
  int32_t debris = 0;
  auto pick = [&](const EquipItemInfo& e) {
    if (e.m_ItemData().Type != equipType || !Resolvable(e)) return false;
    debris = GetEquipDebrisType(e);
    return true;
  };
  int32_t total = ResolveAll(equips_, pick, [this](uint64_t id) { DeleteEquipment(id); });
  if (total > 0) CreateItem(debris, total, 0, kNoQuality, true, true, 0);
}

void BagModel::AdvResolveMagicWeapon() {
  int32_t total = ResolveAll(magics_, Resolvable, [this](uint64_t id) { DeleteMagicWeapon(id); });
  if (total > 0) CreateItem(kMagicParts, total, 0, kNoQuality, true, true, 0);
}

int32_t BagModel::GetTurretResNum(uint64_t id) const {
  return LevelCost(GetTurret(id)->m_ArchItem().level());
}

int32_t BagModel::GetSpaceshipResNum(uint64_t id) const {
  return LevelCost(GetSpaceShip(id)->m_ArchItem().level());
}

void BagModel::FreeGems(uint64_t turretId) {
  auto& sockets = *bag_->mutable_dicturretgem();
  auto it = sockets.find(turretId);
  if (it == sockets.end()) return;
  // The list holds copies of the three ids, and an id without a gem is skipped. The socket entry
  // is erased only afterwards, because the ids are read from it.
  for (uint64_t gemId : {it->second.gem1(), it->second.gem2(), it->second.gem3()}) {
    if (auto gem = GetGem(gemId)) gem->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
  }
  sockets.erase(it);
}

void BagModel::RecycleTurret(uint64_t id) {
  auto turret = GetTurret(id);
  // The refund is worked out before the level goes back to 1, where LevelCost would give 0. A
  // level 5 turret returns 500 × 5 × 4 = 10000.
  int32_t r = GetTurretResNum(id);
  turret->m_ArchItem().set_level(1);
  FreeGems(id);
  turret->Refresh();
  ChangeBasicRes(r, r, 0, false, true);
}

void BagModel::ResolveTurret(uint64_t id) {
  auto turret = GetTurret(id);
  int32_t r = GetTurretResNum(id);
  int32_t q = turret->Quality();
  int32_t s = turret->GetStarNum();
  DeleteTurret(id);
  // On top of the level refund comes 1000 per quality step and a flat 1000: level 5 at quality 3
  // gives 10000 + 3000 + 1000 = 14000.
  int64_t back = r + q * 1000 + 1000;
  ChangeBasicRes(back, back, 0, false, true);
  // Below two stars one sand comes back, from two to nine as many as there are stars. From ten on
  // the count starts again at 3 and grows by one for each two stars: 10 gives 3, 12 gives 4, 15
  // gives 5.
  int32_t sand = s >= 10 ? (s - 10) / 2 + 3 : (s >= 2 ? s : 1);
  CreateItem(kStarSand, sand, 0, q, false, true, 0);
}

// Stones of other qualities are created here one by one, while gold ones are only counted, so that
// the caller can add its own and create a single stack. Two gold slots strengthened 3 and 1 times
// answer 2 + 4 = 6.
int32_t BagModel::ReturnShipStones(SpaceShipItemInfo& ship, bool clear) {
  int32_t gold = 0;
  for (auto& slot : *ship.m_ArchSpaceShipItem().mutable_maddproperty()) {
    if (slot.id() > 1) {
      if (const auto* row =
              ctx_.tables->TbAdditivePropertyData().GetOrDefault(slot.id() - GameDef::m_ShipPropertyOffset)) {
        if (row->Quality == kGoldQuality) {
          ++gold;
        } else {
          CreateItem(kMithril, 1, 0, row->Quality, true, true, 0);
        }
      }
    }
    // Each strengthening returns one gold stone whatever the quality of the slot, even if the
    // slot's property has no table row.
    if (slot.strengtheningnum() >= 0) gold += slot.strengtheningnum();
    // Clearing is for a ship that stays in the bag, so the same stones cannot be returned twice.
    // Id 1 marks an empty slot, which is why only ids above 1 are looked up.
    if (clear) {
      slot.set_strengtheningnum(0);
      slot.set_id(1);
      slot.set_value(0);
    }
  }
  return gold;
}

void BagModel::RecycleSpaceShip(uint64_t id) {
  auto ship = GetSpaceShip(id);
  int32_t r = GetSpaceshipResNum(id);
  int32_t q = ship->Quality();
  auto& rec = ship->m_ArchSpaceShipItem();
  // Turret ids 0 and 1 mean that no turret sits there. The others are detached before the ship is
  // deleted, so no turret keeps a link to it.
  auto detach = [&](uint64_t tid) {
    if (tid <= 1) return;
    if (auto t = GetTurret(tid)) t->DetachSpaceShip();
  };
  for (int32_t t = 0; t < ship->m_MaxTurretNum; ++t) detach(rec.mturrets(t));
  for (int32_t t = 0; t < GameDef::m_MaxShipTurretNum; ++t) detach(rec.moriginalturrets(t));
  int32_t gold = 0;
  if (q == kGoldQuality) {
    CreateItem(kStarSand, 10, 0, 5, true, true, 0);
    if (ship->GetJingshaNum() > 0) CreateItem(kStarSand, ship->GetJingshaNum(), 0, 6, true, true, 0);
    // A gold ship adds one gold stone of its own; with 6 from its properties the single stack
    // below holds 7.
    gold = 1;
  } else {
    CreateItem(kShipMaterial, 1, 0, q, true, true, 0);
  }
  gold += ReturnShipStones(*ship, false);
  if (gold > 0) CreateItem(kMithril, gold, 0, kGoldQuality, true, true, 0);
  DeleteSpaceShip(id);
  // Level 3 at quality 4 returns 3000 + 40000 + 10000 = 53000.
  int64_t back = r + q * 10000 + 10000;
  ChangeBasicRes(back, back, 0, true, true);
}

void BagModel::ResetSpaceShip(uint64_t id) {
  auto ship = GetSpaceShip(id);
  int32_t r = GetSpaceshipResNum(id);
  ship->m_ArchItem().set_level(1);
  auto& rec = ship->m_ArchSpaceShipItem();
  const auto& sites = ship->m_SpaceShipData().Sites;
  for (int32_t t = 0; t < ship->m_MaxTurretNum; ++t) {
    uint64_t tid = rec.mturrets(t);
    // A slot that held a turret becomes 1, an empty one. A slot without one takes the value its
    // position has in the ship's table row, or 0 past the end of that list.
    if (auto turret = tid > 1 ? GetTurret(tid) : nullptr) {
      turret->DetachSpaceShip();
      rec.set_mturrets(t, 1);
    } else {
      rec.set_mturrets(t, t < static_cast<int32_t>(sites.size())
                              ? static_cast<uint64_t>(sites[static_cast<size_t>(t)])
                              : 0);
    }
  }
  for (int32_t t = 0; t < GameDef::m_MaxShipTurretNum; ++t) {
    uint64_t tid = rec.moriginalturrets(t);
    if (tid <= 1) continue;
    if (auto turret = GetTurret(tid)) turret->DetachSpaceShip();
    rec.set_moriginalturrets(t, 1);
  }
  int32_t gold = ReturnShipStones(*ship, true);
  if (gold > 0) CreateItem(kMithril, gold, 0, kGoldQuality, true, true, 0);
  // A reset returns 80 percent of the level cost, rounded down: level 5 gives 8000 of 10000. The
  // cost was read above, before the level was set to 1.
  auto e = static_cast<int64_t>(static_cast<double>(r) * 0.8);
  ChangeBasicRes(e, e, 0, true, true);
  ship->Refresh();
}

void BagModel::TurretLevelUp(uint64_t id, int32_t level) {
  auto turret = GetTurret(id);
  turret->LevelUp(level);
  // The ship's power is recomputed after the turret has its new level. The link is used only for
  // the ship's id; the view to refresh is fetched from the bag.
  if (auto link = turret->Ship()) {
    if (auto ship = GetSpaceShip(static_cast<const SpaceShipItemInfo&>(*link).ID())) ship->RefreshPower();
  }
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::WeaponPower, turret->m_Power);
}

void BagModel::SpaceShipLevelUp(uint64_t id, int32_t level) { GetSpaceShip(id)->LevelUp(level); }

void BagModel::PassLevelReward(int32_t levelid) {
  const auto& row = ctx_.tables->TbLevelMapData().Get(levelid);
  for (const auto* reward : {&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward4, &row.Reward5,
                             &row.Reward6, &row.Reward7, &row.Reward8}) {
    CreateItem(*reward);
  }
  // One save after all eight rewards, not one for each.
  hooks_.SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_BaseResChange);
}

void BagModel::LevelReward(const std::vector<RewardItemInfo>& listReward, bool addCard) {
  for (const auto& reward : listReward) {
    // Without `addCard`, ids 12 to 15 are left out. The remaining items still go in, and the save
    // follows once at the end.
    if (!addCard && reward.IsCardCard()) {
      log::Info("don't add card");
      continue;
    }
    CreateItem(reward.ItemId, reward.ItemNum, reward.ItemLevel, reward.ItemQuality, false, false,
               reward.JiPin);
  }
  hooks_.SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_BaseResChange);
}

// Unlike the overload above, this one gives cards as well and passes 0 in place of JiPin. A reward
// built from quality code 104 is thus created with quality 4 and 0.
void BagModel::LevelReward(const std::vector<RewardItemInfo>& listReward) {
  for (const auto& reward : listReward) {
    CreateItem(reward.ItemId, reward.ItemNum, reward.ItemLevel, reward.ItemQuality, false, false, 0);
  }
  hooks_.SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_BaseResChange);
}

}  // namespace kestrune
