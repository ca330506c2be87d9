// Merging three equal items into one of the next quality, forging with star sand, and gem
// sockets.
#include <random>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/bag_model.h"
#include "model/progress/progress_types.h"
#include "platform/host/log.h"

namespace kestrune {

// The ship keeps its id and only rises one quality; the two partners with the lowest ids are
// consumed. With fewer than two, 0 comes back before anything has changed.
int32_t BagModel::ShipCompound(uint64_t id, bool bsave) {
  auto ship = GetSpaceShip(id);
  if (!ship) return 0;
  ship->LogString();
  std::vector<uint64_t> partners;
  for (const auto& [otherId, other] : ships_) {
    other->LogString();
    if (otherId == id || other->DataId() != ship->DataId() || other->Quality() != ship->Quality()) continue;
    if (!other->IsNew()) continue;
    partners.push_back(otherId);
    if (partners.size() == 2) break;
  }
  if (partners.size() < 2) return 0;
  ship->m_ArchItem().set_quality(ship->Quality() + 1);
  // The quality bonus for turrets follows the new quality at once.
  ship->CorrectionAttachProp();
  ship->Refresh();
  // Deleting waits until the loop over ships_ has ended, so no iterator is in use while ships are
  // removed.
  for (uint64_t p : partners) DeleteSpaceShip(p);
  if (bsave) hooks_.SaveGameData();
  return 1;
}

// The turret itself may be levelled or mounted, since only the partners are tested for being idle
// and at level 1. That keeps turrets in use, or with levels spent on them, from being consumed.
int32_t BagModel::TurretCompound(uint64_t id, bool bsave) {
  auto turret = GetTurret(id);
  if (!turret) return 0;
  std::vector<uint64_t> partners;
  for (const auto& [otherId, other] : turrets_) {
    if (otherId == id || other->DataId() != turret->DataId() || other->Quality() != turret->Quality())
      continue;
    if (other->State() != static_cast<int32_t>(eItemState::Normal) || other->m_ArchItem().level() != 1)
      continue;
    partners.push_back(otherId);
    if (partners.size() == 2) break;
  }
  if (partners.size() < 2) return 0;
  turret->m_ArchItem().set_quality(turret->Quality() + 1);
  turret->Refresh();
  for (uint64_t p : partners) DeleteTurret(p);
  if (bsave) hooks_.SaveGameData();
  // A mounted turret changes its ship's power too, so the ship is looked up again by id in ships_
  // and recalculated.
  if (auto link = turret->Ship()) {
    if (auto ship = GetSpaceShip(static_cast<const SpaceShipItemInfo&>(*link).ID())) ship->RefreshPower();
  }
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::WeaponPower, turret->m_Power);
  return turret->Quality();
}

namespace {

constexpr int32_t kFirstTurretType = 100;
constexpr int32_t kLastTurretType = 108;
constexpr int32_t kStarSand = 600;

bool IdleAtLevelOne(const ItemInfoBase& item) {
  return item.State() == static_cast<int32_t>(eItemState::Normal) && item.m_ArchItem().level() == 1;
}

}  // namespace

// `lists` is indexed by quality and needs top + 2 entries, because merging quality `top` fills the
// list above it. With top = 2 and ten White items, three Green are made and one White stays; the
// three Green become one Blue, which is the only id returned.
template <class Make>
std::vector<uint64_t> BagModel::MergeInThrees(std::vector<std::vector<CompoundTurret>>& lists, int32_t top,
                                              Make&& make) {
  // Going upwards lets items made at one quality be merged again at the next. They are appended
  // behind the items already there, so those are used first.
  for (int32_t q = 0; q <= top; ++q) {
    auto& from = lists[static_cast<size_t>(q)];
    size_t groups = from.size() / 3;
    for (size_t g = 0; g < groups; ++g) {
      uint64_t made = make(from[3 * g].ID, from[3 * g + 1].ID, from[3 * g + 2].ID, q + 1);
      lists[static_cast<size_t>(q + 1)].push_back({made, 1});
    }
    // Used ids leave the list, so a made item that was merged again is not reported below.
    from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(3 * groups));
  }
  std::vector<uint64_t> out;
  // Quality 0 is skipped because a made item is at least quality 1.
  for (size_t q = 1; q < lists.size(); ++q) {
    for (const auto& entry : lists[q]) {
      if (entry.iState == 1) out.push_back(entry.ID);
    }
  }
  return out;
}

void BagModel::TurretOneKeyCompound(std::vector<uint64_t>& items, bool bsave) {
  TurretOneKey(items, bsave, 2);
}

void BagModel::TurretAdvOneCompound(std::vector<uint64_t>& items, bool bsave) {
  TurretOneKey(items, bsave, 5);
}

void BagModel::TurretOneKey(std::vector<uint64_t>& items, bool bsave, int32_t top) {
  items.clear();
  for (int32_t type = kFirstTurretType; type <= kLastTurretType; ++type) {
    std::vector<std::vector<CompoundTurret>> lists(static_cast<size_t>(top + 2));
    // Ids are copied into the lists first, so the merge can delete and create turrets without
    // disturbing a walk over turrets_.
    for (const auto& [id, turret] : turrets_) {
      if (turret->DataId() == type && turret->Quality() <= top && IdleAtLevelOne(*turret)) {
        lists[static_cast<size_t>(turret->Quality())].push_back({id, 0});
      }
    }
    auto made = MergeInThrees(lists, top, [&](uint64_t a, uint64_t b, uint64_t c, int32_t quality) {
      for (uint64_t id : {a, b, c}) DeleteTurret(id);
      return CreateOneTurret(type, quality);
    });
    items.insert(items.end(), made.begin(), made.end());
  }
  // Each merge leaves a made item, or a higher one it went into, so an empty result means nothing
  // was merged and there is nothing to save.
  if (!items.empty() && bsave) hooks_.SaveGameData();
}

void BagModel::GemOneCompound(int32_t labelBytes, std::vector<uint64_t>& items) {
  // Qualities 0 to 5 are merged and 6 receives the last results, hence seven lists.
  std::vector<std::vector<CompoundTurret>> lists(7);
  for (const auto& [id, gem] : gems_) {
    // A gem with label 0 fits any request; others need at least one shared bit, so 0b0100 passes
    // for 0b0110 and 0b1000 does not.
    if (gem->m_GemData().Lable != 0 && (gem->m_LabelByte() & labelBytes) == 0) continue;
    if (gem->Quality() > 5 || gem->State() != static_cast<int32_t>(eItemState::Normal)) continue;
    lists[static_cast<size_t>(gem->Quality())].push_back({id, 0});
  }
  auto roll = [this](int32_t count) {
    // Both bounds are inclusive, hence count - 1; `count` must be at least 1.
    return std::uniform_int_distribution<int32_t>(0, count - 1)(ctx_.rng);
  };
  items = MergeInThrees(lists, 5, [&](uint64_t a, uint64_t b, uint64_t c, int32_t quality) {
    for (uint64_t id : {a, b, c}) DeleteGem(id);
    return CreateGemByLabels(labelBytes, quality, roll);
  });
  if (!items.empty()) hooks_.SaveGameData();
}

// Works on copies of the stacks and writes only the counts back. It neither saves nor builds views
// for new stacks, so the callers here do both afterwards.
void BagModel::MaterialCompound(int32_t itemDataId) {
  auto& matMap = *bag_->mutable_dicmatitem();
  std::array<GArch::ArchItem, 6> stacks;
  std::array<bool, 6> stored{};
  for (int32_t q = 0; q < 6; ++q) {
    auto& stack = stacks[static_cast<size_t>(q)];
    stack.set_itemdataid(itemDataId);
    // Each quality has its own id: item 600 at quality 2 is 600000002.
    stack.set_id(static_cast<uint64_t>(itemDataId) * 1'000'000 + static_cast<uint64_t>(q));
    stack.set_quality(q);
  }
  for (const auto& [key, rec] : matMap) {
    if (rec.itemdataid() != itemDataId || rec.quality() > 5 || rec.quality() < 0) continue;
    stacks[static_cast<size_t>(rec.quality())] = rec;
    stored[static_cast<size_t>(rec.quality())] = true;
  }
  // Carries move upwards in one pass: 10 White and 2 Green leave 1 White, then 5 Green leave 2 and
  // give 1 Blue. Quality 3 only receives; 4 and 5 stay as they were.
  for (size_t q = 0; q < 3; ++q) {
    int32_t n = stacks[q].num();
    stacks[q + 1].set_num(stacks[q + 1].num() + n / 3);
    stacks[q].set_num(n % 3);
  }
  for (size_t q = 0; q < stacks.size(); ++q) {
    const auto& stack = stacks[q];
    if (stored[q]) {
      if (stack.num() < 1) {
        // A window may still hold the stack's view: it keeps a copy of the record.
        if (auto view = Find(mats_, stack.id())) view->DetachRecord();
        mats_.erase(stack.id());
        matMap.erase(stack.id());
      } else {
        matMap[stack.id()].set_num(stack.num());
      }
    } else if (stack.num() > 0) {
      // A quality that had no record gets one only when a carry reached it, so no empty stacks are
      // stored.
      matMap[stack.id()] = stack;
    }
  }
}

void BagModel::MaterialOneCompound() {
  MaterialCompound(500);
  MaterialCompound(502);
  hooks_.SaveGameData();
  // Rebuilds the material views, as the merge may have added stacks that have none yet.
  InitMatItem();
}

void BagModel::StarshineSandOneCompound() {
  MaterialCompound(kStarSand);
  hooks_.SaveGameData();
  InitMatItem();
}

void BagModel::MaterialOnce(const ItemInfoBase& iteminfo) {
  uint64_t id = iteminfo.ID();
  // Granted with saving off, so the single save below covers both the new item and the three
  // removed.
  CreateItem(iteminfo.DataId(), 1, 0, iteminfo.Quality() + 1, false, true, 0);
  RemoveMaterialItem(id, 3);
  hooks_.SaveGameData();
}

void BagModel::ForgeTurret(ItemInfoBase& iteminfo, int32_t matnum) {
  // The sand is looked up by the quality before the forge, so this must come before the quality is
  // raised.
  if (auto sand = GetMatItem(kStarSand, iteminfo.Quality())) RemoveMaterialItem(sand->ID(), matnum);
  if (iteminfo.Quality() > 5) {
    int32_t s = iteminfo.GetStarNum();
    // Stars run 1, 2, 3, then 10, 11 and on.
    iteminfo.SetStartnum(s == 3 ? 10 : s + 1);
  } else {
    iteminfo.m_ArchItem().set_quality(iteminfo.Quality() + 1);
  }
  iteminfo.Refresh();
}

void BagModel::UseGem(const std::shared_ptr<GemItemInfo>& ginfo, TurretItemInfo& turret, int32_t socket) {
  if (socket < 0 || socket > 2) {
    log::Error("UseGem: no socket {}", socket);
    return;
  }
  // Marking the gem as in use keeps it out of GemOneCompound.
  ginfo->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
  turret.SetGemInfo(socket, ginfo);
  // The view and the saved record are changed together; the record is created here if the turret
  // had none.
  auto& sockets = (*bag_->mutable_dicturretgem())[turret.ID()];
  uint64_t id = ginfo->ID();
  if (socket == 0) sockets.set_gem1(id);
  if (socket == 1) sockets.set_gem2(id);
  if (socket == 2) sockets.set_gem3(id);
}

void BagModel::UnloadGem(GemItemInfo& ginfo, TurretItemInfo& turret, int32_t socket) {
  if (socket < 0 || socket > 2) {
    log::Error("UnloadGem: no socket {}", socket);
    return;
  }
  ginfo.m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
  turret.SetGemInfo(socket, nullptr);
  auto& map = *bag_->mutable_dicturretgem();
  auto it = map.find(turret.ID());
  // Uses find so that unloading does not create a socket record; in an existing one, id 0 marks
  // the socket empty.
  if (it == map.end()) return;
  if (socket == 0) it->second.set_gem1(0);
  if (socket == 1) it->second.set_gem2(0);
  if (socket == 2) it->second.set_gem3(0);
}

void BagModel::RepleceGem(const std::shared_ptr<GemItemInfo>& ginfo1, GemItemInfo& ginfo2,
                          TurretItemInfo& turret, int32_t socket) {
  // The old gem must come out first: unloading clears the socket and would otherwise wipe the gem
  // just placed.
  UnloadGem(ginfo2, turret, socket);
  UseGem(ginfo1, turret, socket);
}

}  // namespace kestrune
