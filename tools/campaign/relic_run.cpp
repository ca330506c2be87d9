// The campaign player's relic runs: the run's panel is not there headless, so the player keeps
// the run's crystals, shop slots, radar and clock as the panel does, and flies the craft by
// the joystick's event.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "battle/bridge/components/drops.h"
#include "battle/bridge/components/enemies.h"
#include "battle/objects/relic/space_craft.h"
#include "battle/objects/worlds/rand_card.h"
#include "battle/objects/worlds/world_relic_field.h"
#include "campaign_player.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/space_ship_item_info.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::campaign {
namespace {

using battle::DropItemComp;
using battle::DropItemMoveComp;
using battle::eEnemyType;
using battle::EnemyComp;
using battle::WorldRelicField;

constexpr float kRunSeconds = 600, kRadarCoolTime = 5;
constexpr int kSearchPrice = 100;
constexpr float kMapSize = 2000, kEdge = 300, kLoop = 700;
constexpr float kFlockRange = 320, kFortressRange = 550, kCrystalRange = 600;
constexpr float kFleeShield = 0.3f;          // the shield's share below which the player makes for the gate
constexpr float kFleeBefore = 60;            // ... unless the countdown is nearly out
constexpr int kGemItem = 1, kGemWorth = 10;  // the settlement turns each crystal left into energy

int32_t Price(const RandCardData& card) {
  const auto* row = GameApp::Config().Tables().TbCardData().GetOrDefault(card.CardId);
  if (!row || row->Price.empty()) return 0;
  return row->Price[size_t(std::clamp(card.Lv, 0, int(row->Price.size()) - 1))];
}
float CoolTime(const RandCardData& card) {
  const auto* row = GameApp::Config().Tables().TbCardData().GetOrDefault(card.CardId);
  if (!row || row->CoolTime.empty()) return 0;
  return float(row->CoolTime[size_t(std::clamp(card.Lv, 0, int(row->CoolTime.size()) - 1))]);
}

// What a player takes first: more guns, then what makes them hit harder, then the craft.
int Want(const RandCardData& card) {
  switch (card.Type) {
    case eCardType::Turret:
      return card.Lv == 0 ? 7 : 5;
    case eCardType::Attack:
      return 6;
    case eCardType::CoolTime:
      return 6;
    case eCardType::CraftDefence:
      return 5;
    case eCardType::CraftSpeed:
      return 3;
    case eCardType::PickUpRadius:
      return 3;
    case eCardType::SeachRadius:
      return 2;
  }
  return 0;
}

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }
glm::vec3 Unit(glm::vec3 v) {
  const float n = glm::length(v);
  return n > 1e-4f ? v / n : glm::vec3(0);
}

// The card shop's six slots as the panel shows them: a card on offer can be bought once its cool
// time ran out; a purchase that reaches a limit redraws the slots it empties of new cards.
struct CardShop {
  std::shared_ptr<RandCard> cards = std::make_shared<RandCard>();
  std::array<RandCardData, GameDef::m_SellCardNum> offer{};
  std::array<float, GameDef::m_SellCardNum> readyAt{};

  void Show(int i, const RandCardData& card, float now) {
    offer[size_t(i)] = card;
    readyAt[size_t(i)] = now + CoolTime(card);
  }
  void Open(float now) {
    for (int i = 0; i < GameDef::m_SellCardNum; ++i) Show(i, cards->GetRandomCard(i), now);
  }
  // The slot a player buys from with `gems`, or -1.
  int Choice(int gems, float now) const {
    int best = -1;
    for (int i = 0; i < GameDef::m_SellCardNum; ++i) {
      const RandCardData& c = offer[size_t(i)];
      if (c.CardId <= 0 || now < readyAt[size_t(i)] || Price(c) > gems) continue;
      if (best < 0 || Want(c) > Want(offer[size_t(best)])) best = i;
    }
    return best;
  }
  bool Empty() const {
    return std::ranges::none_of(offer, [](const RandCardData& c) { return c.CardId > 0; });
  }
  void Buy(int i, float now) {
    const RandCardData next = cards->SellCard(i);
    auto redraw = [&](auto pick) {
      for (int k = 0; k < GameDef::m_SellCardNum; ++k)
        if (offer[size_t(k)].CardId > 0 && offer[size_t(k)].Lv == 0 && pick(offer[size_t(k)]))
          Show(k, cards->GetRandomCard(k), now);
    };
    if (next.CardId >= 0)
      Show(i, next, now);
    else if (next.CardId == RandCard::kNoNewCard)
      redraw([](const RandCardData&) { return true; });
    else if (next.CardId == RandCard::kNoNewTurret)
      redraw([](const RandCardData& c) { return c.IsTurret(); });
  }
};

}  // namespace

// Where the thumb points: away from what is close and round the nearest flock's middle, toward
// the nearest crystal, off the map's edges, and on a wide loop round the middle that finds
// flocks and hidden items; when fleeing, to the gate.
glm::vec3 CampaignPlayer::Steer(const battle::WorldRelicField& relic, bool fleeing, float weave) {
  const glm::vec3 at = Flat(relic.mainSpaceCraft->Position());
  glm::vec3 away(0), mass(0);
  int near = 0;
  sim.Query<ecs::LocalTransform, EnemyComp>().ForEach([&](ecs::Entity, ecs::LocalTransform& t, EnemyComp& e) {
    const glm::vec3 d = at - Flat(t.position);
    const float dist = glm::length(d);
    const bool fort = e.EnemyType == uint8_t(eEnemyType::Fortress);
    const float range = fort ? kFortressRange : kFlockRange;
    if (dist >= range || e.HP <= 0) return;
    away += Unit(d) * (1 - dist / range) * (fort ? 4.f : 1.f);
    if (!fort) mass += Flat(t.position), ++near;
  });
  glm::vec3 dir = glm::length(away) > 1.5f ? Unit(away) * 1.5f : away;
  if (near > 0) {
    const glm::vec3 out = Unit(at - mass / float(near));
    dir += glm::vec3(-out.z, 0, out.x) * weave;
  }
  if (fleeing) {
    dir += Unit(Flat(relic.m_JumpGatePos) - at) * 3.f;
  } else {
    float best = kCrystalRange;
    glm::vec3 crystal(0);
    sim.Query<ecs::LocalTransform, DropItemComp>().Without<DropItemMoveComp>().ForEach(
        [&](ecs::Entity, ecs::LocalTransform& t, DropItemComp&) {
          const float dist = glm::length(Flat(t.position) - at);
          if (dist < best) best = dist, crystal = Unit(Flat(t.position) - at);
        });
    dir += crystal * 0.8f;
    const glm::vec3 mid(kMapSize / 2, 0, kMapSize / 2), out = at - mid;
    dir +=
        (Unit(glm::vec3(-out.z, 0, out.x)) * weave + Unit(-out) * (glm::length(out) > kLoop ? 0.5f : -0.3f)) *
        (near > 0 ? 0.4f : 1.f);
    for (int axis : {0, 2}) {
      if (at[axis] < kEdge) dir[axis] += 4 * (1 - at[axis] / kEdge);
      if (at[axis] > kMapSize - kEdge) dir[axis] -= 4 * (1 - (kMapSize - at[axis]) / kEdge);
    }
  }
  return Unit(dir);
}

RelicLine CampaignPlayer::PlayRelic(int difficulty) {
  RelicLine line;
  line.difficulty = difficulty;
  auto& run = game->runTime;
  run.RelicDiffcult = eRelicDifficulty(difficulty);
  run.bRelicAddProp = false;
  game->scene.SceneType = eSceneType::Relic;
  config.LoadRelicLevelData(cfg::RelicLevelTableFile(difficulty));

  CardShop shop;
  run.m_RandCard = shop.cards;
  int gateInside = 0;
  Scope s;
  Listen(s, EventDefine::RemoveEntity, [](uint64_t id) { EntityExtension::RemoveEntity(id); });
  Listen(s, EventDefine::JumpGateEnter, [&](bool in) { gateInside = in; });

  owned_ = WorldKinds::Instance().Create(WorldRelicField::SceneType);
  auto* relic = dynamic_cast<WorldRelicField*>(owned_.get());
  world = relic;
  GameApp::SetCurWorld(relic);
  EventMgr::Dispatch(EventDefine::WorldEnter);
  const float dt = options_.dt;
  if (!FramesUntil([&] { return relic->IsPlay && relic->mainSpaceCraft; }, 600, dt)) {
    fmt::print(stderr, "the relic run never began\n");
    line.end = "never began";
  } else {
    battle::WorldRelicInfo& record = *relic->m_WorldRelicInfo;
    Listen(s, EventDefine::PickUpItem, [&](int32_t type, int32_t num) {
      if (type < 0 || type > 2) return;
      record.GemNum += num;
      line.crystals += num;
    });
    Listen(s, EventDefine::ShowSeachItem, [&](glm::vec3) { ++line.finds; });
    shop.Open(0);
    float now = 0, radarAt = 0;
    bool radarTurn = false, fleeing = false;
    float weave = 1;  // the side the player circles on; it changes now and then
    battle::MainSpaceCraft* craft = relic->mainSpaceCraft;
    const int perSecond = int(1 / dt);
    for (int i = 0; record.iUI_Settlement == 0; ++i) {
      now += dt;
      if (now >= kRunSeconds) {
        EventMgr::Dispatch(EventDefine::UI_RelicSettlement, 2);
        line.end = "countdown";
        break;
      }
      const auto info = craft->Property ? craft->Property->SpaceShipItemInfo : nullptr;
      const float shield = info ? info->GetShieldProgress() : 1;
      fleeing = fleeing || (shield < kFleeShield && now < kRunSeconds - kFleeBefore);
      if (std::getenv("CAMPAIGN_TRACE") && i % (perSecond * 10) == 0)
        fmt::print(stderr, "  {:3.0f} s: shield {:.2f} at {:.0f},{:.0f} gems {}{}\n", now, shield,
                   craft->Position().x, craft->Position().z, record.GemNum, fleeing ? " fleeing" : "");
      if (fleeing && gateInside) {
        EventMgr::Dispatch(EventDefine::UI_RelicSettlement, 2);
        line.end = "gate";
        break;
      }
      // Spending, a few times a second: a card and a search in turns.
      if (i % (perSecond / 4 + 1) == 0) {
        const int slot = shop.Choice(record.GemNum, now);
        const bool radarReady = now >= radarAt && record.GemNum >= kSearchPrice;
        if (radarReady && (radarTurn || shop.Empty())) {
          record.GemNum -= kSearchPrice;
          radarAt = now + kRadarCoolTime;
          ++line.searches;
          radarTurn = false;
          EventMgr::Dispatch(EventDefine::SpaceCraftSeach);
        } else if (slot >= 0 && !radarTurn) {
          record.GemNum -= Price(shop.offer[size_t(slot)]);
          shop.Buy(slot, now);
          ++line.cards;
          radarTurn = true;
        }
      }
      if (i % (perSecond * 20) == 0) weave = -weave;
      // The stick is the screen's plane: its up is the map's depth.
      const glm::vec3 steer = Steer(*relic, fleeing, weave);
      EventMgr::Dispatch(EventDefine::SpaceCraftMove, glm::vec3(steer.x, steer.z, 0), false);
      clockMs_ += int64_t(dt * 1000);
      timers_.Update();
      Frame(dt);
      EntityExtension::LateRemoveEntity();
    }
    line.seconds = std::min(now, kRunSeconds);
    const int gemsLeft = record.GemNum;
    if (line.end.empty()) line.end = record.iUI_Settlement > 1 ? "gate" : "destroyed";
    Frames(2, dt);  // the settlement turns the crystals left into loot
    for (const RewardItemInfo& r : record.ListRewardItemInfo) {
      if (r.ItemId == kGemItem)  // the crystals' energy and that of the finds are one line
        line.energy += r.ItemNum - gemsLeft * kGemWorth;
      else if (r.ItemId == 2)
        line.metal += r.ItemNum;
      else if (r.ItemId == 4)
        line.lingqi += r.ItemNum;
      else
        ++line.items;
    }
    line.crystalEnergy = gemsLeft * kGemWorth;
  }
  EventMgr::Dispatch(EventDefine::UI_ExitWorld);
  EventMgr::Dispatch(EventDefine::WorldExit);
  world = nullptr;
  GameApp::SetCurWorld(nullptr);
  owned_.reset();
  run.m_RandCard.reset();
  Frames(2, dt);
  EntityExtension::LateRemoveEntity();
  game->scene.SceneType = eSceneType::Battlefield;
  return line;
}

}  // namespace kestrune::campaign
