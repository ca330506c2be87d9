/*
 * Stocks the club's shop slots and draws the rewards of its boxes. Opening the window compares the
 * current time with two stored due times and restocks what is due: the daily goods and counters,
 * or the three weapons. Slots 0 to 2 hold resources, 3 to 5 weapons, 6 to 11 market turrets and
 * fixed goods, 12 to 14 devices and 15 to 17 equipment. A box draw fills a weighted pool from the
 * table, picks an id and turns it into a reward, while a saved counter leads up to a guaranteed
 * turret. Stock, counters and turret pool live in the save document, so Init has to come first.
 */
#include "model/club/club_model.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

constexpr int64_t kWeaponPeriod = 7200;
constexpr int32_t kFirstMarketSlot = 6;
constexpr int32_t kNone = 7;

// A quality by how far a roll went: the first tier the roll is above, best first.
struct Tier {
  int32_t above;
  int32_t quality;
};

// Tiers must be sorted from the highest bound down, and a bound itself does not count: with {98,
// 6} before {95, 5}, a roll of 98 gives 5 and 99 gives 6.
template <size_t N>
int32_t ByRoll(int32_t a, const std::array<Tier, N>& tiers, int32_t rest) {
  for (const Tier& t : tiers) {
    if (a > t.above) return t.quality;
  }
  return rest;
}

}  // namespace

void ClubModel::Init(GArch::ArchivesData& doc) {
  club_ = doc.mutable_mclub();
  while (club_->items_size() < GameDef::m_ClubSellCount) club_->add_items();
  NormalPool.clear();
  PreefctPool.clear();
  // An id of 0 marks a market that was not stocked yet. An empty turret pool also leaves 0 in this
  // slot, so the market is then stocked again at the next Init.
  if (club_->items(kFirstMarketSlot).id() == 0) RefreshMarketItem();
}

// Both ends are included, and `lo` must not exceed `hi`.
int32_t ClubModel::Uniform(int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(ctx_.rng);
}

void ClubModel::OpenClubWin() {
  int64_t cur = runTime_.GetCurTime();
  // Without a valid time nothing is refreshed, and the stored due times stay as they are.
  if (cur <= 0) return;
  if (cur >= club_->boxrefreshtime()) {
    RefreshClub();
    SetNextRefreshTime(cur);
  }
  if (cur >= club_->weaponrefreshtime()) RefreshWeaponItem(cur);
  InitBaseeneNum();
  // The amounts are worked out at each opening, as the bases may have changed. With a base of 100
  // and a counter of 2 the slot shows 300. Only the number is replaced, so the slot's remaining
  // count is kept.
  int32_t m = club_->resvalid() + 1;
  eneNum = BaseeneNum * m;
  metNum = BasemetNum * m;
  lingqiNum = BaselingqiNum * m;
  club_->mutable_items(0)->set_num(eneNum);
  club_->mutable_items(1)->set_num(metNum);
  club_->mutable_items(2)->set_num(lingqiNum);
}

void ClubModel::RefreshClub() {
  club_->set_normalcount(10);
  club_->set_prefectcount(4);
  club_->set_prefectvalid(0);
  club_->set_rescount(3);
  club_->set_resvalid(0);
  club_->set_weaponcount(10);
  club_->set_weaponvalid(0);
  // Comes after the counter was set to 0, because the resource amounts are multiplied by that
  // counter plus one.
  RefreshResItem();
  RefreshMarketItem();
  hooks_.SaveGameData();
  EventMgr::Dispatch(EventDefine::UI_RefreshClub);
}

void ClubModel::SetNextRefreshTime(int64_t nettime) {
  const int64_t next = hooks_.NextDailyRefresh(nettime);
  log::Info("刷新时间={}", next);
  club_->set_boxrefreshtime(next);
}

// GetDrawItem pays resources out of these bases too, so they have to be filled before a box is
// drawn.
void ClubModel::InitBaseeneNum() {
  auto [energy, metal, lingqi] = inputs_.mopUp();
  BaseeneNum = energy;
  BasemetNum = metal;
  BaselingqiNum = lingqi;
}

void ClubModel::RefreshResItem() {
  int32_t m = club_->resvalid() + 1;
  log::Info("RefreshResItem muli={}", m);
  InitBaseeneNum();
  eneNum = BaseeneNum * m;
  metNum = BasemetNum * m;
  lingqiNum = BaselingqiNum * m;
  *club_->mutable_items(0) = CreateArchClubItem(1, eneNum, 0, kNone, 1);
  *club_->mutable_items(1) = CreateArchClubItem(2, metNum, 0, kNone, 1);
  *club_->mutable_items(2) = CreateArchClubItem(4, lingqiNum, 0, kNone, 1);
}

void ClubModel::RefreshMarketItem() {
  // RandomTurret removes what it draws from this copy, so the three turrets differ as long as the
  // pool lasts and the saved pool stays whole.
  std::vector<int32_t> pool(club_->turretpool().begin(), club_->turretpool().end());
  // RandomTurret adds 3 to the index, so 3 to 5 here fill slots 6 to 8.
  for (int32_t i = 3; i < 6; ++i) RandomTurret(pool, i, GameDef::m_ClubMarkCount);
  *club_->mutable_items(9) = CreateArchClubItem(1, 10'000, 0, 0, GameDef::m_ClubMarkCount);
  *club_->mutable_items(10) = CreateArchClubItem(500, 1, 0, 2, GameDef::m_ClubMarkCount);
  *club_->mutable_items(11) = CreateArchClubItem(600, 1, 0, 2, GameDef::m_ClubMarkCount);
  // Six kinds of four give 24 equipment ids, 30001 to 35004; two kinds of nine give 18 device ids,
  // 20001 to 21009.
  std::vector<int32_t> equipment, devices;
  for (int32_t kind = 30; kind <= 35; ++kind) {
    for (int32_t n = 1; n <= 4; ++n) equipment.push_back(kind * 1000 + n);
  }
  for (int32_t kind : {20, 21}) {
    for (int32_t n = 1; n <= 9; ++n) devices.push_back(kind * 1000 + n);
  }
  FillDistinct(std::move(equipment), 15, 3);
  FillDistinct(std::move(devices), 12, 3);
}

// Each drawn id leaves the list, which is passed by value for that reason. It must hold at least
// `count` ids.
void ClubModel::FillDistinct(std::vector<int32_t> ids, int32_t first, int32_t count) {
  for (int32_t slot = first; slot < first + count; ++slot) {
    size_t at = static_cast<size_t>(Uniform(0, static_cast<int32_t>(ids.size()) - 1));
    int32_t id = ids[at];
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
    *club_->mutable_items(slot) = CreateArchClubItem(id, 1, 0, Uniform(3, 6), 1);
  }
}

void ClubModel::RefreshWeaponItem(int64_t nettime) {
  if (nettime <= 0) return;
  // The new period starts at the present time and not at the old due time, so periods that went by
  // unseen are not made up for.
  int64_t base =
      runTime_.NetWorkTime > club_->weaponrefreshtime() ? runTime_.NetWorkTime : runTime_.GetCurTime();
  club_->set_weaponrefreshtime(base + kWeaponPeriod);
  std::vector<int32_t> pool(club_->turretpool().begin(), club_->turretpool().end());
  for (int32_t i = 0; i < 3; ++i) RandomTurret(pool, i, 1);
  EventMgr::Dispatch(EventDefine::UI_RefreshClubWeapon);
  hooks_.SaveGameData();
}

int32_t ClubModel::GetRefreshWeapontTime() const {
  int64_t cur = runTime_.GetCurTime();
  if (cur <= 0) return -1;
  return static_cast<int32_t>(std::max<int64_t>(0, club_->weaponrefreshtime() - cur));
}

// Answers 1 when the time is unknown, where the weapon timer answers −1. The result is not held at
// 0, so it turns negative once the refresh is due.
int32_t ClubModel::GetRefreshClubTime() const {
  int64_t cur = runTime_.GetCurTime();
  if (cur <= 0) return 1;
  return static_cast<int32_t>(club_->boxrefreshtime() - cur);
}

void ClubModel::AddTurret(int32_t turretid) {
  const auto& pool = club_->turretpool();
  // A turret listed twice would be drawn twice as often.
  if (std::find(pool.begin(), pool.end(), turretid) != pool.end()) return;
  log::Info("AddTurret={}", turretid);
  club_->add_turretpool(turretid);
}

float ClubModel::GetWeaponDisCount() const {
  int32_t valid = club_->weaponvalid();
  // Whole-number division lowers the value by one for each two uses: 0 and 1 give 10, 2 gives 9,
  // 19 gives 1, and from 20 on it stays 1.
  return valid < 20 ? static_cast<float>(10 - valid / 2) : 1.0f;
}

GArch::ArchClubItem ClubModel::CreateArchClubItem(int32_t id, int32_t num, int32_t lv, int32_t qu,
                                                  int32_t count) {
  GArch::ArchClubItem item;
  item.set_id(id);
  item.set_num(num);
  item.set_level(lv);
  item.set_quality(qu);
  item.set_count(count);
  return item;
}

void ClubModel::RandomTurret(std::vector<int32_t>& tPool, int32_t index, int32_t itemcount) {
  auto& slot = *club_->mutable_items(index + 3);
  // With no turret left the slot gets id 0, which keeps the slot layout intact.
  if (tPool.empty()) {
    slot = CreateArchClubItem(0, 1, 1, 0, itemcount);
    return;
  }
  size_t at = static_cast<size_t>(Uniform(0, static_cast<int32_t>(tPool.size()) - 1));
  int32_t id = tPool[at];
  tPool.erase(tPool.begin() + static_cast<std::ptrdiff_t>(at));
  int32_t a = Percent();
  // A roll of 95 or more gives quality 2, 80 to 94 gives 1, and below that 0.
  int32_t quality = a > 94 ? 2 : (a >= 80 ? 1 : 0);
  slot = CreateArchClubItem(id, 1, 1, quality, itemcount);
}

RewardItemInfo ClubModel::DrawNormal() {
  // Draw changes the counter through a reference, so it works on a copy that is written back
  // afterwards.
  int32_t pity = club_->drawnormal();
  auto result = Draw(pity, 2, NormalPool, club_->normalpoolindex(), kNormalBox);
  club_->set_drawnormal(pity);
  EventMgr::Dispatch(EventDefine::Sdk_TrackEvent, std::string(GameDef::TrackEvent_DrawBox),
                     GameDef::GetDrawBoxInfo(1));
  return result;
}

RewardItemInfo ClubModel::DrawPrefect() {
  int32_t pity = club_->drawprefect();
  auto result = Draw(pity, 3, PreefctPool, club_->prefectpoolindex(), kPrefectBox);
  club_->set_drawprefect(pity);
  EventMgr::Dispatch(EventDefine::Sdk_TrackEvent, std::string(GameDef::TrackEvent_DrawBox),
                     GameDef::GetDrawBoxInfo(2));
  return result;
}

RewardItemInfo ClubModel::Draw(int32_t& pity, int32_t guaranteed, std::vector<int32_t>& pool,
                               int32_t poolIndex, int32_t boxType) {
  int32_t c = pity;
  pity = c + 1;
  RewardItemInfo result;
  const auto& turrets = club_->turretpool();
  // The counter reaches 9 after nine draws without the guaranteed quality, so the tenth gives a
  // turret from the unlocked pool at that quality.
  if (c == 9 && !turrets.empty()) {
    int32_t id = turrets[Uniform(0, turrets.size() - 1)];
    result = RewardItemInfo(id, guaranteed, 1, 1);
  } else {
    SetDrawPool(pool, poolIndex);
    if (pool.empty()) {
      log::Error("Draw: box row {} holds nothing", poolIndex);
      return result;
    }
    result =
        GetDrawItem(pool[static_cast<size_t>(Uniform(0, static_cast<int32_t>(pool.size()) - 1))], boxType);
  }
  // Only a result of exactly the guaranteed quality starts the count anew; a guaranteed turret
  // does so as well.
  if (result.ItemQuality == guaranteed) pity = 0;
  return result;
}

void ClubModel::SetDrawPool(std::vector<int32_t>& pool, int32_t index) const {
  pool.clear();
  const auto& row = ctx_.tables->TbDrawBoxData().Get(index);
  for (const auto* entry :
       {&row.Item1,  &row.Item2,  &row.Item3,  &row.Item4,  &row.Item5,  &row.Item6,  &row.Item7,
        &row.Item8,  &row.Item9,  &row.Item10, &row.Item11, &row.Item12, &row.Item13, &row.Item14,
        &row.Item15, &row.Item16, &row.Item17, &row.Item18, &row.Item19, &row.Item20, &row.Item21}) {
    if (entry->size() < 2) continue;
    // An entry {500, 3} puts id 500 in three times, so an even draw from the pool follows the
    // weights. Negative weights count as 0.
    pool.insert(pool.end(), static_cast<size_t>(std::max(0, (*entry)[1])), (*entry)[0]);
  }
}

RewardItemInfo ClubModel::GetDrawItem(int32_t itemid, int32_t boxType) {
  int32_t n = 1;
  if (itemid == 1 || itemid == 2 || itemid == 4) {
    n = itemid == 1 ? BaseeneNum : (itemid == 2 ? BasemetNum : BaselingqiNum);
    if (boxType == kPrefectBox) n *= 2;
  }
  int32_t q = kNone;
  // Only these ids have a quality that depends on the box. Others keep kNone or roll their own
  // further down.
  if (itemid == 500 || (itemid >= 100 && itemid <= 199)) {
    int32_t a = Percent();
    switch (boxType) {
      case kNormalBox:
        q = a > 90 ? 2 : (a > 60 ? 1 : 0);
        break;
      case kPrefectBox:
        q = a > 95 ? 4 : (a > 80 ? 3 : (a >= 51 ? 2 : 1));
        break;
      case kRelicBox: {
        // The roll is scaled by role level before the tiers apply: at level 100 the factor is
        // 0.85, so 96 becomes 81 and gives quality 3 where the bare roll would give 5.
        auto d = static_cast<int32_t>(GetNumMulti() * static_cast<float>(a));
        if (inputs_.relicDifficulty() == 3) ++d;
        q = ByRoll(d, std::array<Tier, 6>{{{98, 6}, {95, 5}, {90, 4}, {80, 3}, {60, 2}, {30, 1}}}, 0);
        break;
      }
      default:
        break;
    }
  }
  if (itemid >= 210 && itemid <= 299) {
    int32_t a = Percent();
    int32_t quality = a > 98 ? 6 : (a > 95 ? 5 : (a > 90 ? 4 : (a >= 51 ? 3 : 2)));
    return RewardItemInfo(itemid, quality, 1, 1);
  }
  // A function and not a value, so a roll is made only in the cases that need one.
  auto itemRoll = [this] {
    return ByRoll(Percent(), std::array<Tier, 6>{{{98, 6}, {95, 5}, {90, 4}, {80, 3}, {60, 2}, {40, 1}}}, 0);
  };
  switch (itemid) {
    case 400: {
      // Ids 400, 450 and 800 stand for a group here, and the reward gets an id drawn from that
      // group.
      int32_t id = Uniform(401, 410);
      return RewardItemInfo(id, itemRoll(), 1, 1);
    }
    case 450: {
      int32_t id = Percent() > 79 ? Uniform(462, 468) : Uniform(450, 461);
      return RewardItemInfo(id, itemRoll(), 1, 1);
    }
    case 500:
      // The quality rolled above applies to whichever of the two ids comes out.
      return RewardItemInfo(Percent() > 29 ? 500 : 502, q, 0, 1);
    case 700:
      return RewardItemInfo(700, kNone, 0, GetMatItemNum(boxType));
    case 800: {
      int32_t id = 800 + Uniform(0, 5);
      return RewardItemInfo(id, kNone, 0, GetMatItemNum(boxType));
    }
    case 900:
      return RewardItemInfo(900, kNone, 0, Uniform(20, 99));
    default:
      return RewardItemInfo(itemid, q, 1, n);
  }
}

// Gives a power of three. The normal box yields 3, 9 or 27; others yield 9, 27, 81 or 243, the
// last for a roll above 95.
int32_t ClubModel::GetMatItemNum(int32_t boxType) {
  int32_t a = Percent();
  int32_t exponent = 0;
  if (boxType == kNormalBox) {
    exponent = a > 80 ? 3 : (a < 41 ? 1 : 2);
  } else {
    exponent = a > 95 ? 5 : (a > 80 ? 4 : (a < 31 ? 2 : 3));
  }
  int32_t count = 1;
  for (int32_t i = 0; i < exponent; ++i) count *= 3;
  return count;
}

float ClubModel::GetNumMulti() const {
  int32_t level = inputs_.roleLevel();
  float m = static_cast<float>(level) / 400.0f + 0.6f;
  // The first cap applies before the bonus above level 100 is added. Level 150 gives 0.975 + 0.005
  // = 0.98; level 300 gives 1.05 + 0.02, held at 1.06.
  if (static_cast<double>(m) > 1.05) m = 1.05f;
  if (level > 100) {
    m = m + static_cast<float>(level - 100) / 10000.0f;
    if (static_cast<double>(m) > 1.06) m = 1.06f;
  }
  return m;
}

}  // namespace kestrune
