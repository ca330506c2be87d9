#include "campaign_player.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "archive/archive_paths.h"
#include "archive/document.h"
#include "battle/bridge/handlers/skills.h"
#include "battle/objects/relic/space_craft.h"
#include "battle/objects/skills/skill_registry.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "config/config_manager.h"
#include "core/app/world.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/item_enums.h"
#include "model/progress/guide_model.h"
#include "model/progress/progress_types.h"
#include "model/progress/statistics_model.h"
#include "platform/store/local_store.h"
#include "ui/battle/level_result_win.h"
#include "ui/club/club_ui_item.h"
#include "ui/club/daily_dlgs.h"
#include "ui/hub/tutorial/guide_manager.h"
#include "ui/loadout/rocket_rule.h"
#include "ui/loadout/turret_win.h"
#include "ui/loadout/upgrade_steps.h"

namespace kestrune::campaign {
namespace {

constexpr int kRows = 3, kColumns = 8;
constexpr int kFreeNormal = 10, kFreePerfect = 4;  // a day's box counts before the free one
constexpr int kTrialBattles = 3;                   // battles a new skill keeps its slot before it is judged
constexpr int64_t kHubSeconds = 60;                // time in the hub around each battle
constexpr int64_t kDay = 24 * 3600;
constexpr int32_t kCannon = 100, kCruiser = 203, kDevicePartsId = 700;
constexpr int32_t kFirstDebris = 800, kLastDebris = 900;  // the gear's and magic weapons' debris
constexpr int64_t kFirstMorning = 1767229200;             // 09:00 of a winter morning, the game's time zone

// A step naming one of these windows starts in a battle; one naming "0" wherever the player is.
bool InBattleWindow(const std::string& name) {
  return name == "BattlefieldHud" || name == "BattleFloating" || name == "BuffSelectWin" ||
         name == "LevelResultWin";
}

// A daily list's lines received one by one, as their buttons do, for as long as any can be.
template <class Dialog>
struct Receiver : Dialog {
  std::vector<RewardItemInfo> ReceiveAll() {
    std::vector<RewardItemInfo> paid;
    for (bool more = true; more;) {
      more = false;
      for (int row = 0; row < this->LineCount(); ++row)
        if (this->Line(row).state == ClaimLine::State::Ready)
          if (auto reward = this->Claim(row)) {
            paid.push_back(*reward);
            more = true;
          }
    }
    return paid;
  }
};

// The craft's services go in before the simulation is made; story battles do without them.
bool FullBattle(const Options& options) {
  if (options.relic) battle::RegisterCraftServices();
  return true;
}

}  // namespace

CampaignPlayer::CampaignPlayer(const Options& options)
    : BattleFixture(FullBattle(options), options.seed), options_(options) {
  battle::RegisterWorldKinds();
  frame->commands().read_templates = battle::ReadEntityTemplates;
  battle::RegisterSkillObjects();
  battle::RegisterSkillHandlers(frame->commands(),
                                {[this](int id) { return game->skills.GetSkillItem(id).get(); }, {}});
  game->setting.ArchSetting().set_bautoskill(true);
  GameAppParts parts = GameApp::Installed();
  parts.preload = &preload_;
  parts.timer = &timers_;
  GameApp::Install(parts);
  guide_ = std::make_unique<GuideManager>();
  FollowTutorial(false);
  SetClock();  // the battle bar's automatic-skill switch
  Spend();
}

CampaignPlayer::~CampaignPlayer() {
  world = nullptr;
  owned_.reset();
}

int CampaignPlayer::CurrentLevel() const { return game->mainPlayer.GetCurLevelId(); }

LevelLine CampaignPlayer::PlayLevel() {
  LevelLine line;
  line.level = CurrentLevel();
  const int firstDay = day_;
  while (line.stars < 0 && day_ - firstDay <= 3) {
    if (triesToday_ >= options_.triesADay) EndDay();
    ++line.tries;
    ++triesToday_;
    line.stars = Fight();
    Spend();
  }
  line.day = day_;
  line.daysHeld = day_ - firstDay;
  line.power = game->station.GetAllPower();
  return line;
}

int CampaignPlayer::Fight() {
  const int level = CurrentLevel();
  config.LoadLevelData(cfg::LevelTableFile(level));
  EventMgr::Dispatch(EventDefine::SceneChange, static_cast<int32_t>(eSceneType::Battlefield), level);
  game->bag.ResetBagSpaceShipProp();
  if (std::getenv("CAMPAIGN_TRACE"))
    fmt::print(stderr, "  energy {} metal {} role {} station {}\n", game->bag.BasicRes().menergy(),
               game->bag.BasicRes().mmetal(), game->role.ArchRole().level(), game->station.GetLv());
  if (std::getenv("CAMPAIGN_TRACE"))
    for (const SkillView& s : game->skills.m_ListSkill())
      fmt::print(stderr, "  skill {} level {} slot {}\n", s->SkillId(), s->m_ArchSkillItem().level(),
                 s->m_ArchSkillItem().battleindex());
  if (std::getenv("CAMPAIGN_TRACE"))
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col)
        if (auto t = game->bag.GetTurret(game->station.GetStationTurretID(row, col)))
          fmt::print(stderr, "  site {}-{}: {} q{} l{} at {}\n", row, col, t->DataId(), t->Quality(),
                     t->m_ArchItem().level(), t->LocationIndex());

  std::vector<bool> results;
  int playCalls = 0;
  Scope s;
  Listen(s, EventDefine::BattleResult, [&](bool won) { results.push_back(won); });
  Listen(s, EventDefine::UI_BtnPlay, [&] { ++playCalls; });
  Listen(s, EventDefine::RemoveEntity, [](uint64_t id) { EntityExtension::RemoveEntity(id); });

  owned_ = WorldKinds::Instance().Create(battle::WorldBattleField::SceneType);
  auto* field = dynamic_cast<battle::WorldBattleField*>(owned_.get());
  world = field;
  GameApp::SetCurWorld(field);
  EventMgr::Dispatch(EventDefine::WorldEnter);
  // The first battle's lessons run before its start: the world waits for them to be passed.
  FollowTutorial(true);
  const float dt = options_.dt;
  if (!FramesUntil([&] { return playCalls > 0; }, 600, dt)) {
    fmt::print(stderr, "level {} never became ready\n", level);
    results.push_back(false);
  } else {
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
    // The skill bar: a cast starts the skill's cool time; when it runs out the skill queues for
    // the automatic cast. Every slotted skill is ready at the start.
    std::map<int, float> readyAt;
    float now = 0;
    Listen(s, EventDefine::UI_UseSkill, [&](int32_t id) {
      if (auto view = game->skills.GetSkillItem(id)) {
        game->skills.SetCoolTime(game->skills.GetIndex(id), true);
        readyAt[id] = now + view->m_CoolTime.FinalVal();
      }
    });
    for (int id : game->skills.GetBattleSkills(true))
      if (id > 1) readyAt[id] = 0;
    const int limit = static_cast<int>(options_.maxBattle / dt);
    const int perSecond = static_cast<int>(1 / dt);
    int i = 0;
    for (; i < limit && results.empty(); ++i) {
      now += dt;
      for (auto& [id, at] : readyAt)
        if (at >= 0 && now >= at) {
          at = -1;
          game->skills.SetCoolTime(game->skills.GetIndex(id), false);
          EventMgr::Dispatch(EventDefine::Skill_CD, game->skills.GetSkillItem(id));
        }
      clockMs_ += static_cast<int64_t>(dt * 1000);
      timers_.Update();
      Frame(dt);
      EntityExtension::LateRemoveEntity();
      if (i % perSecond == 0) EventMgr::Dispatch(EventDefine::SecondUpdate);  // lingqi of play time
    }
    clock_ += static_cast<int64_t>(static_cast<float>(i) * dt) + kHubSeconds;
    if (std::getenv("CAMPAIGN_TRACE"))
      fmt::print(stderr, "level {}: {:.0f} s, kills {}, lives {}, shield {}/{}, result {}\n", level, i * dt,
                 field->m_BattleInfo.KillNum, field->m_BattleInfo.Life, game->station.CurForceShield,
                 game->station.GetShield(), results.empty() ? -1 : int(results.front()));
    if (std::getenv("CAMPAIGN_TRACE"))
      for (const StatisticsInfo& slot : game->statistics.m_StatisticsNum)
        if (slot.m_CongigId > 0)
          fmt::print(stderr, "  {} shots {} bullets {} hits {} damage {:.0f}\n", slot.m_CongigId,
                     slot.m_AttackNum, slot.m_BulletNum, slot.m_TargetNum, slot.m_EffectiveDamageCount);
  }
  const bool won = !results.empty() && results.front();
  const int stars =
      won ? LevelVictoryWin::StarIndex(static_cast<int32_t>(game->station.GetShieldProgress() * 100)) : -1;
  const battle::BattleFieldRealInfo info = field->m_BattleInfo;
  NoteUsed();

  EventMgr::Dispatch(EventDefine::UI_ExitWorld);
  EventMgr::Dispatch(EventDefine::WorldExit);
  world = nullptr;
  GameApp::SetCurWorld(nullptr);
  owned_.reset();
  Frames(2, dt);
  EntityExtension::LateRemoveEntity();

  // What the result window grants.
  std::vector<RewardItemInfo> granted;
  if (info.MetalNum > 0) granted.emplace_back(2, 7, 0, info.MetalNum);
  if (info.EnergyNum > 0) granted.emplace_back(1, 7, 0, info.EnergyNum);
  granted.insert(granted.end(), info.ListRewardItemInfo.begin(), info.ListRewardItemInfo.end());
  Settle(level, stars, std::move(granted));
  return stars;
}

void CampaignPlayer::PassLevel() {
  Settle(CurrentLevel(), 2, {});
  PassBattleLessons();
  Spend();
}

// A level taken as won had no battle for its lessons to be shown in, so the tutorial would wait
// at the first of them for good and open nothing after it (the third row of sites, the berths).
// Each lesson of a battle window is passed as that battle would have passed it, up to those of
// the level to be played next, which its own battle shows.
void CampaignPlayer::PassBattleLessons() {
  GuideModel& guide = game->guide;
  for (int k = 0; k < 1000; ++k) {
    FollowTutorial(false);
    const cfg::GuideData* step = guide.CurStepInfo();
    if (guide.IsAllComplete() || !step || !InBattleWindow(step->WinName)) return;
    if (step->LevelId == -1 || step->LevelId >= CurrentLevel()) return;
    guide.NextGuide();
  }
}

void CampaignPlayer::Settle(int level, int stars, std::vector<RewardItemInfo> granted) {
  const bool won = stars >= 0;
  auto& player = game->mainPlayer;
  GArch::ArchLevelInfo result;
  if (won) {
    const auto& row = config.Tables().TbLevelMapData().Get(level);
    const std::array<const cfg::IntList*, 8> rewards{&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward4,
                                                     &row.Reward5, &row.Reward6, &row.Reward7, &row.Reward8};
    auto add = [&](std::initializer_list<int> slots) {
      for (int k : slots) {
        const cfg::IntList& r = *rewards[static_cast<size_t>(k - 1)];
        if (r.size() >= 4 && r[0] > 0) granted.emplace_back(r);
      }
    };
    if (player.CheckLevelFirst(level)) {
      player.SetNextLevel();
      add({1, 2, 3, 4});
      if (stars >= 1) add({5, 6});
      if (stars >= 2) add({7, 8});
    }
    result.set_starnum(stars);
  } else {
    result.set_starnum(-1);
  }
  player.SetArchLevelInfo(level, result);
  game->bag.LevelReward(granted, true);
  FollowTutorial(false);
  SetClock();
}

void CampaignPlayer::FollowTutorial(bool inBattle) {
  GuideModel& guide = game->guide;
  while (!guide.IsAllComplete() && guide.CurStepInfo()) {
    const cfg::GuideData& step = *guide.CurStepInfo();
    if (step.WinName != "0" && InBattleWindow(step.WinName) != inBattle) break;
    if (!guide_->Check(step.WinName != "0" ? step.WinName : inBattle ? "BattlefieldHud" : "MainWin")) break;
    if (step.GuideType == static_cast<int32_t>(eGuideType::Execute) && !step.Params.empty())
      guide_->RunHandler(step.Params[0]);
    guide.NextGuide();
  }
  game->role.Refresh();
}

void CampaignPlayer::NoteUsed() {
  double total = 0;
  std::map<int, double> battle;
  damage_.AddBattle(CurrentLevel() / 100, game->statistics);
  for (const StatisticsInfo& slot : game->statistics.m_StatisticsNum)
    if (slot.m_CongigId > 0) {
      battle[slot.m_CongigId] += slot.m_EffectiveDamageCount;
      total += slot.m_EffectiveDamageCount;
    }
  for (int id : game->skills.GetBattleSkills(false))
    if (id > 1) {
      const double share = total > 0 ? battle[id] / total : 0;
      auto& [recent, battles] = skillShare_[id];
      recent = battles++ == 0 ? share : (recent + share) / 2;
    }
}

// --- spending ---

void CampaignPlayer::Spend() {
  if (options_.dailies) Claim();
  // Upgrades come before metal boxes; what they leave buys boxes, whose turrets are fielded
  // and levelled in the second round.
  for (bool withMetal : {false, true}) {
    Draw(withMetal);
    // Merging three into one pays only once the turrets outnumber the open sites.
    int open = 0;
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col) open += game->station.GetStationTurretID(row, col) != 0;
    if (static_cast<int>(game->bag.DicTurret().size()) > open) {
      std::vector<uint64_t> made;
      game->bag.TurretOneKeyCompound(made, true);
    }
    PlaceTurrets();
    PlaceShips();
    if (options_.upgrades) Upgrade();
  }
  Cultivate();
  game->station.Refresh();
}

// The club's boxes: the day's free ones and every key held, then as many metal boxes as the
// metal left after upgrades buys.
void CampaignPlayer::Draw(bool withMetal) {
  auto& club = game->club;
  auto& arch = club.m_ArchClub();
  auto& bag = game->bag;
  auto take = [&](const RewardItemInfo& r) {
    bag.CreateItem(r.ItemId, r.ItemNum, r.ItemLevel, r.ItemQuality, true, false, 0);
  };
  if (arch.normalcount() == kFreeNormal) {
    arch.set_normalcount(arch.normalcount() - 1);
    take(club.DrawNormal());
  }
  if (arch.prefectcount() == kFreePerfect) {
    arch.set_prefectcount(arch.prefectcount() - 1);
    take(club.DrawPrefect());
  }
  while (bag.BasicRes().mnormalkey() > 0) {
    bag.ChangeBasicRes(eItemType::NormalKey, -1, false, false);
    take(club.DrawNormal());
  }
  while (bag.BasicRes().mperfectkey() > 0) {
    bag.ChangeBasicRes(eItemType::PrefectKey, -1, false, false);
    take(club.DrawPrefect());
  }
  if (withMetal && options_.dailies) Shop();
  while (withMetal && arch.normalcount() > 0 && bag.BasicRes().mmetal() >= club.GetNormalPrice()) {
    bag.ChangeBasicRes(0, -club.GetNormalPrice(), 0, false, false);
    arch.set_normalcount(arch.normalcount() - 1);
    take(club.DrawNormal());
  }
}

void CampaignPlayer::Shop() {
  auto& arch = game->club.m_ArchClub();
  for (int slot = 0; slot < static_cast<int>(ClubUIItem::Row::Weapon); ++slot)
    if (const GArch::ArchClubItem item = arch.items(slot); item.count() == 1) {
      arch.mutable_items(slot)->set_count(0);
      game->bag.CreateItem(item.id(), item.num(), item.level(), item.quality(), true, true, 0);
    }
  for (int slot = static_cast<int>(ClubUIItem::Row::Weapon); slot < arch.items_size(); ++slot) Buy(slot);
}

// Buys the offer in `slot` as often as it is offered and paid for; energy for metal only
// while energy is the scarcer.
void CampaignPlayer::Buy(int slot) {
  using Row = ClubUIItem::Row;
  const Row row = slot < static_cast<int>(Row::Market) ? Row::Weapon : Row::Market;
  const int index = slot - static_cast<int>(row);
  auto& club = game->club;
  auto& bag = game->bag;
  const eItemType currency = ClubUIItem::GetPriceType(row, index);
  for (;;) {
    GArch::ArchClubItem& offer = *club.m_ArchClub().mutable_items(slot);
    if (offer.count() <= 0 || offer.id() == 0) return;
    if (offer.id() == static_cast<int32_t>(eItemType::Energy) &&
        bag.BasicRes().menergy() * 5 > bag.BasicRes().mmetal())
      return;
    const int32_t price = ClubUIItem::PriceOf(row, index, offer.quality(), offer.count(),
                                              club.m_ArchClub().weaponvalid(), club.GetWeaponDisCount());
    const GArch::BasicResources& res = bag.BasicRes();
    switch (currency) {
      case eItemType::Diamond:
        if (res.mdiamond() < price) return;
        bag.ChangeBasicRes(eItemType::Diamond, -price, false, false);
        break;
      case eItemType::Metal:
        if (res.mmetal() < price) return;
        bag.ChangeBasicRes(0, -price, 0, false, false);
        break;
      default:
        if (res.menergy() < price) return;
        bag.ChangeBasicRes(-price, 0, 0, false, false);
        break;
    }
    offer.set_count(offer.count() - 1);
    bag.CreateItem(offer.id(), offer.num(), offer.level(), offer.quality(), true, true, 0);
  }
}

void CampaignPlayer::Claim() {
  std::vector<RewardItemInfo> paid = Receiver<TaskDlg>().ReceiveAll();
  for (auto& r : Receiver<AchievementDlg>().ReceiveAll()) paid.push_back(r);
  for (auto& r : Receiver<SignInDlg>().ReceiveAll()) paid.push_back(r);
  for (const RewardItemInfo& r : paid)
    game->bag.CreateItem(r.ItemId, r.ItemNum, r.ItemLevel, r.ItemQuality, true, false, 0);
}

// The open sites take the strongest turret of every kind, so that each kind is tried, then
// the strongest of the rest; a Rocket counts by half its power, since it stands on a site and
// the one to its right.
void CampaignPlayer::PlaceTurrets() {
  auto& station = game->station;
  auto& bag = game->bag;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col + 1 < kColumns; ++col)
      if (IsRocket(bag.GetTurret(station.GetStationTurretID(row, col)).get()) &&
          station.GetStationTurretID(row, col + 1) == 0)
        station.SetStationTurretID(row, col + 1, 1);
  std::vector<std::pair<int, int>> sites;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col)
      if (station.GetStationTurretID(row, col) != 0) sites.emplace_back(row, col);  // else locked

  auto worth = [](const TurretView& t) { return t->GetPower() / (IsRocket(t.get()) ? 2.0 : 1.0); };
  std::vector<TurretView> turrets;
  for (const auto& [id, t] : bag.DicTurret()) {
    t->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
    t->SetLocation(0, 0, 0);
    turrets.push_back(t);
  }
  std::ranges::sort(turrets, [&](const TurretView& a, const TurretView& b) { return worth(a) > worth(b); });
  std::vector<TurretView> order;
  std::set<int> kinds;
  for (const auto& t : turrets)
    if (kinds.insert(t->DataId()).second) order.push_back(t);
  for (const auto& t : turrets)
    if (std::ranges::find(order, t) == order.end()) order.push_back(t);

  std::set<std::pair<int, int>> free(sites.begin(), sites.end());
  auto place = [&](const TurretView& t, std::pair<int, int> at) {
    t->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
    t->SetLocation(0, at.first, at.second);
    t->Refresh();
    station.SetStationTurretID(at.first, at.second, t->ID());
    free.erase(at);
  };
  size_t left = sites.size();
  std::vector<TurretView> singles;
  for (const auto& t : order) {
    if (!IsRocket(t.get())) {
      if (left > 0) singles.push_back(t), --left;
      continue;
    }
    if (left < 2) continue;
    auto pair = std::ranges::find_if(free, [&](std::pair<int, int> at) {
      return at.second + 1 < kColumns && free.count({at.first, at.second + 1});
    });
    if (pair == free.end()) continue;
    const std::pair<int, int> right{pair->first, pair->second + 1};
    place(t, *pair);
    free.erase(right);
    station.SetStationTurretID(right.first, right.second, 0);  // taken by the Rocket
    left -= 2;
  }
  for (const auto& t : singles)
    if (!free.empty()) place(t, *free.begin());
  for (auto [row, col] : free) station.SetStationTurretID(row, col, 1);
}

// Ships fill the free ship slots, strongest first.
void CampaignPlayer::PlaceShips() {
  auto& slots = *Save().mutable_mstation()->mutable_m_spaceships();
  std::vector<ShipView> free;
  for (const auto& [id, ship] : game->bag.DicSpaceShip())
    if (std::find(slots.begin(), slots.end(), id) == slots.end()) free.push_back(ship);
  std::ranges::sort(free, [](const ShipView& a, const ShipView& b) { return a->GetPower() > b->GetPower(); });
  bool changed = false;
  for (int k = 0; k < slots.size() && !free.empty(); ++k) {
    if (slots.Get(k) != 1) continue;  // a ship there, or a berth not open yet
    slots.Set(k, free.front()->ID());
    free.front()->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
    free.front()->SetLocation(k + 1, 0, 0);
    free.erase(free.begin());
    changed = true;
  }
  if (changed) Reinit();
}

// The models read the saved game afresh; the tutorial would go back to its chapter's first
// step, so it is brought back to the step it was on.
void CampaignPlayer::Reinit() {
  const cfg::GuideData* at = game->guide.CurStepInfo();
  const int32_t step = at ? at->Id : 0;
  game->Init(Save());
  while (game->guide.CurStepInfo() && game->guide.CurStepInfo()->Id < step) game->guide.NextGuide();
}

// The station first (it caps every turret), then each turret on the grid a level at a time,
// weakest first, while both resources last.
void CampaignPlayer::Upgrade() {
  auto& bag = game->bag;
  auto& station = game->station;
  auto affords = [&](int64_t energy, int64_t metal) {
    return bag.BasicRes().menergy() >= energy && bag.BasicRes().mmetal() >= metal;
  };
  while (station.GetLv() < game->role.ArchRole().level() &&
         affords(station.StationData().ResNum0, station.StationData().ResNum1))
    station.Upgrade();
  Forge();
  for (bool rose = true; rose;) {
    rose = false;
    std::vector<TurretView> placed;
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col)
        if (auto t = bag.GetTurret(station.GetStationTurretID(row, col))) placed.push_back(t);
    std::ranges::sort(placed, [](const TurretView& a, const TurretView& b) {
      return a->m_ArchItem().level() < b->m_ArchItem().level();
    });
    for (const auto& t : placed) {
      const int32_t level = t->m_ArchItem().level();
      const int64_t price = GetLvUpgradeNum(level);
      if (level >= t->m_MaxLevel || level >= station.GetLv() || !affords(price, price)) continue;
      bag.ChangeBasicRes(-price, -price, 0, false, false);
      bag.TurretLevelUp(t->ID(), level + 1);
      rose = true;
    }
  }
}

// Star sand forges the placed turrets, strongest first, as far as the forge window allows:
// a quality at a time up to Gold, then stars no higher than the role's realm.
void CampaignPlayer::Forge() {
  auto& bag = game->bag;
  auto& station = game->station;
  std::vector<TurretView> placed;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col)
      if (auto t = bag.GetTurret(station.GetStationTurretID(row, col))) placed.push_back(t);
  std::ranges::sort(placed,
                    [](const TurretView& a, const TurretView& b) { return a->GetPower() > b->GetPower(); });
  const int32_t realm = game->role.ArchRole().realm();
  for (const auto& t : placed)
    for (;;) {
      const int32_t stars = t->GetStarNum(), need = SetTurretWin::GetForgeMatNum(t->Quality());
      auto sand = bag.GetMatItem(static_cast<int32_t>(eItemType::SpiritMat), t->Quality());
      if (stars >= realm || (stars >= 3 && realm < 10) || !sand || sand->m_ArchItem().num() < need) break;
      bag.ForgeTurret(*t, need);
    }
}

// Break through when the realm caps the role, and keep one battle skill in practice.
void CampaignPlayer::Cultivate() {
  auto& role = game->role;
  if (role.NeedBreakThrough() && role.ArchRole().lingqi() >= role.GetBreakThroughNum()) role.BreakThrough();
  // Learnt skills take the free battle slots. A skill not yet tried in a few battles takes the
  // slot of the one that did least of the damage lately; once tried, a skill left out comes
  // back when it did more than the weakest in the slots. Skills that shield or strengthen
  // rather than hurt keep their slots.
  auto& skills = game->skills;
  auto share = [&](int id) {
    const auto& row = config.Tables().TbSkillData().Get(id);
    if (row.BaseAttack == 0 && row.AddAttack == 0 && skills.GetIndex(id) >= 0) return 2.5;
    auto it = skillShare_.find(id);
    return it == skillShare_.end() || it->second.second < kTrialBattles ? 2.0 : it->second.first;
  };
  for (const SkillView& s : std::vector<SkillView>(skills.m_ListSkill())) {
    if (s->SkillId() == 300 || s->bBattle() || s->m_ArchSkillItem().maxlevel() <= 0) continue;
    const auto& slots = skills.GetBattleSkills(true);
    auto weakest = std::ranges::find(slots, 1);
    if (weakest == slots.end())
      weakest = std::ranges::min_element(slots, {}, [&](int id) { return id > 1 ? share(id) : 3.0; });
    if (weakest == slots.end() || *weakest == 0) continue;
    if (*weakest > 1) {
      if (share(*weakest) >= share(s->SkillId())) continue;
      skills.ChangeBattleSkill(*weakest, -1);
    }
    skills.ChangeBattleSkill(s->SkillId(), static_cast<int32_t>(weakest - slots.begin()));
  }
  if (!options_.upgrades || game->skills.CurPracticeNum > 0) return;
  SkillView lowest;
  for (int id : game->skills.GetBattleSkills(false))
    if (auto s = id > 1 ? game->skills.GetSkillItem(id) : nullptr)
      if (s->m_ArchSkillItem().practicetime() < 0 &&
          (!lowest || s->m_ArchSkillItem().level() < lowest->m_ArchSkillItem().level()))
        lowest = s;
  if (lowest) game->skills.Practice(lowest->SkillId());
}

// The night: the clock moves on to the next morning and the game counts the time away as it
// does at start-up (idle lingqi and skill practice, the daily refresh); the player claims the
// patrol pay and opens the club.
void CampaignPlayer::EndDay() {
  ++day_;
  triesToday_ = 0;
  clock_ += kDay - (clock_ - kFirstMorning) % kDay;
  SetClock();
  const auto& hang = game->hangUp.ArchHangup();
  const int64_t away = std::min<int64_t>(clock_ - hang.patroltime(), hang.maxpatroltime());
  game->hangUp.PatrolReceiver(static_cast<int32_t>(away), true);
  Spend();
}

void CampaignPlayer::SetClock() {
  EventMgr::Dispatch(EventDefine::GetNetworkTime, clock_);
  EventMgr::Dispatch(EventDefine::SecondUpdate);
  game->club.OpenClubWin();
}

void CampaignPlayer::FillBag(int bulk) {
  std::vector<RewardItemInfo> granted;
  for (const auto& row : config.Tables().TbItemData().DataList())
    if (row.Type >= static_cast<int>(eItemType::Turret)) granted.emplace_back(row.Id, row.Quality, 1, 2);
  game->bag.LevelReward(granted, true);
  Spend();
  // What a player further on owns besides: a Gold cruiser beside the higher classes it can be
  // refitted into, a starred cannon with its gem sockets open, the parts and debris of much
  // recycled gear, and a long tail of spare white cannons.
  const auto none = static_cast<int32_t>(eItemQuality::None);
  for (const auto& row : config.Tables().TbItemData().DataList())
    if (row.Type >= kFirstDebris && row.Type <= kLastDebris)
      game->bag.CreateItem(row.Id, 1000, 0, none, false, false, 0);
  game->bag.CreateItem(kCruiser, 1, 1, static_cast<int32_t>(eItemQuality::Gold), false, false, 0);
  game->bag.CreateItem(kDevicePartsId, 1000, 0, none, false, false, 0);
  const uint64_t starred = game->bag.CreateOneTurret(kCannon, static_cast<int32_t>(eItemQuality::Orange));
  game->bag.GetTurret(starred)->SetStartnum(3);
  game->bag.TurretLevelUp(starred, 3);
  for (int i = 0; i < bulk; ++i)
    game->bag.CreateOneTurret(kCannon, static_cast<int32_t>(eItemQuality::White));
}

void CampaignPlayer::ReportProgress(int passed) {
  // Battles and windows report wins and upgrades as the player makes them; the campaign passes
  // levels and upgrades through the models, so it tells the achievements what they missed.
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Level, passed);
  int levelsBought = 0;
  for (const auto& [id, turret] : game->bag.DicTurret()) levelsBought += turret->m_ArchItem().level() - 1;
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::UpgradeWeapon, levelsBought);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::UpgradeStation, game->station.GetLv());
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::AllPower, game->station.GetAllPower());
}

void CampaignPlayer::SaveAs(const std::filesystem::path& data_dir) {
  const std::string owner = store::LocalStore::kObjectId;
  GArch::ArchPlayer& player = *Save().mutable_mplayer();
  player.set_id(owner);
  archive::SetUserID(player, owner);
  auto& guide = *Save().mutable_mguide();
  for (const auto& chapter : config.Tables().TbGuideChapterData().DataList())
    if (chapter.NextId == -1) guide.set_curguideid(chapter.Id);
  guide.set_isallcomplete(true);
  while (guide.enableuis_size() < GuideModel::kEnableUICount) guide.add_enableuis(0);
  for (int i = 0; i < GuideModel::kEnableUICount; ++i) guide.set_enableuis(i, 1);
  archives->SaveGameData();
  const auto to = archive::MakeArchivePaths(data_dir, owner);
  std::filesystem::create_directories(to.folder);
  std::filesystem::copy_file(archives->Paths().current, to.current,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace kestrune::campaign
