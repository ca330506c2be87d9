#include <algorithm>

#include <gtest/gtest.h>

#include "../hub/hub_fixture.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "platform/math/random.h"
#include "platform/scene/camera.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "ui/battle/battle_windows.h"
#include "ui/battle/damage_num_manager.h"
#include "ui/battle/drop_item_manager.h"
#include "ui/battle/overlay_space.h"
#include "ui/battle/store_dlg.h"

namespace kestrune {
namespace {

// The hub's windows with a battle camera looking down the approach.
struct Overlays : testing_support::HubWorld {
  scene::Node* cameraNode = stage.NewRoot("Main Camera");
  Overlays() {
    cameraNode->tag = "MainCamera";
    cameraNode->position = {0, 230, -60};
    cameraNode->rotation = glm::angleAxis(glm::radians(57.f), glm::vec3(1, 0, 0));
    auto& cam = cameraNode->Add<scene::Camera>();
    cam.fov_y = 92;
    cam.far_plane = 3000;
    cam.screen = {1080, 1920};
    GameAppParts parts = GameApp::Installed();
    parts.stage = &stage;
    GameApp::Install(parts);
    RegisterBattleWindows();
  }
  std::string Text(const UI_DamageNum& n) { return n.m_UIObj->Get<widgets::Label>()->text(); }
};

TEST_F(Overlays, OrdinaryNumbersStopAtFourHundredWhileTheRareKindsAlwaysShow) {
  DamageNumManager numbers;
  numbers.Init();
  for (int i = 0; i < 400; ++i)
    EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(0, 0, 100), 5.f, 0);
  EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(0, 0, 100), 5.f, 0);
  EXPECT_EQ(numbers.Numbers()->size(), 400u);
  for (int style : {1, 100, 10})
    EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(0, 0, 100), 5.f, style);
  EXPECT_EQ(numbers.Numbers()->size(), 403u);

  numbers.Clear();
  EXPECT_TRUE(numbers.Numbers()->empty());
  EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(0, 0, 100), 12.1f, 0);
  EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(1, 2, 0), 5.f, 10);
  ASSERT_EQ(numbers.Numbers()->size(), 2u);
  EXPECT_EQ(Text(*numbers.Numbers()->at(0)), "-13");
  EXPECT_EQ(Text(*numbers.Numbers()->at(1)), "+5");
  EXPECT_FLOAT_EQ(numbers.Numbers()->at(0)->m_UIObj->scale.x, 1.f);
  EXPECT_FLOAT_EQ(numbers.Numbers()->at(1)->m_UIObj->scale.x, 1.8f);
  // Force gains go above the dialogs.
  EXPECT_EQ(numbers.Numbers()->at(1)->m_UIObj->parent(), UIGroupRoot(static_cast<int>(eUIGroup::Guide)));
}

TEST_F(Overlays, ANumberJumpsOverItsHitAndRetiresWhenItsHalfSecondIsUp) {
  DamageNumManager numbers;
  numbers.Init();
  glm::vec3 hit(20, 0, 150);
  // Its drift is drawn apart from the battle's own draws, which a hidden number would not make.
  math::Random battle = math::SharedRandom();
  EventMgr::Dispatch(EventDefine::EntityDamageNum, hit, 40.f, 1);
  EXPECT_EQ(math::SharedRandom().Next(), battle.Next());
  UI_DamageNum* n = numbers.Numbers()->front();
  glm::vec2 over;
  ASSERT_TRUE(overlay::BattleToCanvas(hit, over));
  EXPECT_NEAR(overlay::CanvasPoint(*n->m_UIObj).x, over.x, 0.5f);
  EXPECT_NEAR(overlay::CanvasPoint(*n->m_UIObj).y, over.y, 0.5f);
  numbers.Update(0.25f);
  EXPECT_GT(overlay::CanvasPoint(*n->m_UIObj).y, over.y + 40);  // it jumped up
  numbers.Update(0.125f);
  EXPECT_EQ(numbers.Numbers()->size(), 1u);
  numbers.Update(0.125f);
  EXPECT_TRUE(numbers.Numbers()->empty());
}

TEST_F(Overlays, NumbersOfHitsNearASideDriftInwardsSoTheyAreNotCutOff) {
  DamageNumManager numbers;
  numbers.Init();
  for (float side : {-1.f, 1.f}) {
    const glm::vec3 hit(side * 140, 0, 150);
    glm::vec2 over;
    ASSERT_TRUE(overlay::BattleToCanvas(hit, over));
    ASSERT_LT(std::min(over.x, 1080 - over.x), 160.f);  // the hit lies near that side
    int inwards = 0;
    for (int i = 0; i < 20; ++i) {  // one at a time, so that none crowds out another
      EventMgr::Dispatch(EventDefine::EntityDamageNum, hit, 5.f, 1);
      numbers.Update(0.25f);
      float out = side * (overlay::CanvasPoint(*numbers.Numbers()->front()->m_UIObj).x - over.x);
      EXPECT_LE(out, 0.f);
      inwards += out < 0;
      numbers.Clear();
    }
    EXPECT_GT(inwards, 10);
  }
}

TEST_F(Overlays, CriticalNumbersDrawOverPlainOnesAndFarCamerasShrinkAndShortenOnlyThePlainOnes) {
  DamageNumManager numbers;
  numbers.Init();
  const glm::vec3 hit(0, 0, 150);
  auto spawn = [&](int style) {
    EventMgr::Dispatch(EventDefine::EntityDamageNum, hit, 5.f, style);
    return numbers.Numbers()->back()->m_UIObj.get();
  };
  // Whichever comes first, a critical hit's number is later in the drawing order.
  for (bool criticalFirst : {true, false}) {
    scene::Node* critical = criticalFirst ? spawn(1) : nullptr;
    scene::Node* plain = spawn(0);
    if (!critical) critical = spawn(1);
    ASSERT_EQ(critical->parent()->parent(), plain->parent()->parent());
    EXPECT_GT(critical->parent()->SiblingIndex(), plain->parent()->SiblingIndex());
    numbers.Clear();
  }
  // Among plain numbers, a reused one still draws over those shown before it, and plain ones
  // fade out over their last moments while a critical one stays solid.
  scene::Node* older = spawn(0);
  scene::Node* newer = spawn(0);
  EXPECT_GT(newer->SiblingIndex(), older->SiblingIndex());
  scene::Node* critical = spawn(1);
  numbers.Update(0.4f);
  EXPECT_LT(newer->Get<widgets::Label>()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(critical->Get<widgets::Label>()->color.a, 1.f);
  numbers.Clear();
  auto& guide = GameApp::Models().guide;
  const int step = guide.CameraId;
  guide.CameraId = 6;
  EXPECT_LT(spawn(0)->scale.x, 1.f);
  EXPECT_FLOAT_EQ(spawn(1)->scale.x, 1.3f);
  numbers.Update(0.45f);  // there the plain one goes sooner
  ASSERT_EQ(numbers.Numbers()->size(), 1u);
  EXPECT_EQ(numbers.Numbers()->front()->Style(), eDamageNumStyle::Critical);
  guide.CameraId = step;
}

TEST_F(Overlays, ABurstOfHitsOnOneSpotKeepsTwoOfEachKindWholeAndTheOldestFadeFirst) {
  DamageNumManager numbers;
  numbers.Init();
  const glm::vec3 spot(0, 0, 150), elsewhere(80, 0, 150);
  auto spawn = [&](glm::vec3 hit, int style) {
    EventMgr::Dispatch(EventDefine::EntityDamageNum, hit, 5.f, style);
    return numbers.Numbers()->back();
  };
  // Five plain hits with three critical ones among them, and a plain hit beside the spot.
  std::vector<UI_DamageNum*> plain, critical;
  for (int i = 0; i < 5; ++i) {
    plain.push_back(spawn(spot, 0));
    if (i < 3) critical.push_back(spawn(spot, 1));
  }
  UI_DamageNum* apart = spawn(elsewhere, 0);
  // Every hit has its number: of the plain ones on the spot and of the critical ones two each
  // stay whole, each kind counted by itself; the oldest are going.
  EXPECT_EQ(numbers.Numbers()->size(), 9u);
  numbers.Update(0.05f);
  auto alpha = [](UI_DamageNum* n) { return n->m_UIObj->Get<widgets::Label>()->color.a; };
  const std::vector<UI_DamageNum*> going{plain[0], plain[1], plain[2], critical[0]};
  for (UI_DamageNum* n : going) {
    EXPECT_GT(alpha(n), 0.3f);  // fading from where it was, not cut
    EXPECT_LT(alpha(n), 1.f);
  }
  for (UI_DamageNum* n : {plain[3], plain[4], critical[1], critical[2], apart})
    EXPECT_FLOAT_EQ(alpha(n), 1.f);
  numbers.Update(0.1f);
  EXPECT_EQ(numbers.Numbers()->size(), 5u);
  for (UI_DamageNum* n : going)
    EXPECT_EQ(std::count(numbers.Numbers()->begin(), numbers.Numbers()->end(), n), 0);
}

TEST_F(Overlays, CriticalNumbersOfOneCastOnACrowdStandApartAndClearThePlainOnesUnderThem) {
  DamageNumManager numbers;
  numbers.Init();
  auto spawn = [&](glm::vec3 hit, float amount, int style) {
    EventMgr::Dispatch(EventDefine::EntityDamageNum, hit, amount, style);
    return numbers.Numbers()->back();
  };
  // One cast strikes a row of targets side by side, critically, over a plain hit among them.
  UI_DamageNum* plain = spawn({0, 0, 150}, 99, 0);
  std::vector<UI_DamageNum*> critical;
  for (float x : {-30.f, 0.f, 30.f}) critical.push_back(spawn({x, 0, 150}, 123456, 1));
  for (int frame = 0; frame < 10; ++frame) {
    numbers.Update(1 / 60.f);
    // Whole ones whose texts share columns keep at least a line of their text apart.
    for (size_t i = 0; i < critical.size(); ++i) {
      for (size_t j = i + 1; j < critical.size(); ++j) {
        if (critical[i]->LifeTime < 0.2f || critical[j]->LifeTime < 0.2f) continue;
        glm::vec2 a = overlay::CanvasPoint(*critical[i]->m_UIObj),
                  b = overlay::CanvasPoint(*critical[j]->m_UIObj);
        if (std::abs(a.x - b.x) < 200) {
          EXPECT_GE(std::abs(a.y - b.y), 44 * 1.3f);
        }
      }
    }
    if (frame == 4) {  // the plain one under them is on its way out
      EXPECT_LT(plain->m_UIObj->Get<widgets::Label>()->color.a, 0.5f);
    }
  }
  // A row of plain hits of one cast, closer together than their texts are wide, start a line
  // apart where two whole ones would touch.
  numbers.Clear();
  std::vector<UI_DamageNum*> row;
  for (float x = -60; x <= 60; x += 30) row.push_back(spawn({x, 0, 150}, 146, 0));
  int staggered = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    for (size_t j = i + 1; j < row.size(); ++j) {
      if (row[i]->LifeTime < 0.2f || row[j]->LifeTime < 0.2f) continue;
      glm::vec2 a = overlay::CanvasPoint(*row[i]->m_UIObj), b = overlay::CanvasPoint(*row[j]->m_UIObj);
      if (std::abs(a.x - b.x) < 4 * 27) {
        EXPECT_GE(std::abs(a.y - b.y), 44.f);
        ++staggered;
      }
    }
  }
  EXPECT_GT(staggered, 0);
}

TEST_F(Overlays, NumbersOfHitsJustUnderTheTopBarStayUnderIt) {
  DamageNumManager numbers;
  numbers.Init();
  glm::vec3 hit(0, 0, 150);
  glm::vec2 over;
  while (overlay::BattleToCanvas(hit, over) && over.y < 1920 - 260) hit.z += 5;
  ASSERT_GE(over.y, 1920 - 260.f);
  for (int style : {0, 1}) EventMgr::Dispatch(EventDefine::EntityDamageNum, hit, 123.f, style);
  for (int frame = 0; frame < 12; ++frame) {
    numbers.Update(1 / 60.f);
    for (UI_DamageNum* n : *numbers.Numbers()) {
      EXPECT_LE(overlay::CanvasPoint(*n->m_UIObj).y + 20 * n->m_UIObj->scale.y, 1920 - 250.f);
    }
  }
}

TEST_F(Overlays, BarsFollowTheirBossAndFillByItsOwnHitPointsOnly) {
  DamageNumManager numbers;
  numbers.Update(0.1f);  // before Init: nothing to do
  numbers.Init();
  scene::Node* boss = stage.NewRoot("Boss");
  boss->position = {0, 0, 200};
  EventMgr::Dispatch(EventDefine::UI_Boold, uint64_t(7), boss, 100.f, true);
  EventMgr::Dispatch(EventDefine::UI_Boold, uint64_t(7), boss, 100.f, true);
  EventMgr::Dispatch(EventDefine::UI_Boold, uint64_t(8), boss, 100.f, true);
  ASSERT_EQ(numbers.Bars()->size(), 3u);
  UI_Blood* first = numbers.Bars()->at(0);
  EventMgr::Dispatch(EventDefine::UI_BooldHp, uint64_t(7), 0.25f);
  EXPECT_FLOAT_EQ(first->Value(), 0.25f);
  EXPECT_FLOAT_EQ(numbers.Bars()->at(2)->Value(), 1.f);

  glm::vec2 over;
  ASSERT_TRUE(overlay::BattleToCanvas(boss->position, over));
  numbers.Update(0.02f);
  EXPECT_NEAR(overlay::CanvasPoint(*first->m_UIObj).y, over.y + 100, 0.5f);
  boss->position.x = 50;
  numbers.Update(0.02f);
  EXPECT_GT(overlay::CanvasPoint(*first->m_UIObj).x, over.x + 10);

  EventMgr::Dispatch(EventDefine::UI_Boold, uint64_t(9), boss, 0.f, false);
  EXPECT_EQ(numbers.Bars()->size(), 3u);
  EventMgr::Dispatch(EventDefine::UI_Boold, uint64_t(7), boss, 0.f, false);
  ASSERT_EQ(numbers.Bars()->size(), 2u);
  EXPECT_EQ(numbers.Bars()->at(0), first);  // the later of the two went

  numbers.Destroy();
  EXPECT_EQ(numbers.Bars(), nullptr);
  numbers.Update(0.1f);
  EventMgr::Dispatch(EventDefine::UI_Boold, uint64_t(7), boss, 100.f, true);  // heard by no one
}

TEST_F(Overlays, DropIconsFlyToTheStoreAndOnlyTheGrowingKindShakesIt) {
  DropItemManager drops;
  drops.Update(0.1f);
  drops.Destroy();  // before Init: nothing
  drops.Init();
  int shakes = 0;
  Scope s;
  Listen(s, EventDefine::UI_StoreShake, [&] { ++shakes; });
  glm::vec3 store = overlay::WorldFromCanvas({900, 1700});
  drops.DropItem({0, 0, 150}, store, 301, 3, 2);
  drops.DropItem({0, 0, 150}, store, 301, 3, 2);
  drops.DropItem({0, 0, 150}, store, 301, 3, 1);
  ASSERT_EQ(drops.Icons()->size(), 3u);
  UI_DropItem* grown = drops.Icons()->at(0);
  EXPECT_FLOAT_EQ(grown->m_UIObj->scale.x, 0.1f);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step(0.02f);
      drops.Update(0.02f);
    }
  };
  run(74);
  // At 1.48 s every icon is still out; by 1.54 the flying kind has gone and the growing kind
  // has arrived.
  EXPECT_EQ(drops.Icons()->size(), 3u);
  run(3);
  EXPECT_EQ(drops.Icons()->size(), 2u);
  EXPECT_NEAR(overlay::CanvasPoint(*grown->m_UIObj).x, 900, 2);
  EXPECT_NEAR(overlay::CanvasPoint(*grown->m_UIObj).y, 1700, 2);
  EXPECT_LT(grown->m_UIObj->scale.x, 0.3f);
  EXPECT_EQ(shakes, 2);
  run(3);
  EXPECT_TRUE(drops.Icons()->empty());

  drops.DropItem({0, 0, 150}, store, 301, 3, 2);
  scene::NodeRef flying = drops.Icons()->front()->m_UIObj;
  drops.Destroy();
  Step(0.02f);
  EXPECT_FALSE(flying);
}

TEST_F(Overlays, TheStoreShowsFourItemsARowAndEveryCloseResumesTheBattle) {
  auto items = [](int n) {
    std::vector<RewardItemInfo> list(static_cast<size_t>(n));
    for (auto& i : list) i.ItemId = 301, i.ItemNum = 1;
    return list;
  };
  // The rows' height, and the panel's: as tall as its rows up to four, then it scrolls.
  struct Case {
    int items;
    float height, panel;
  };
  for (Case c : {Case{0, 0, 760}, {4, 250, 538}, {5, 500, 788}, {8, 500, 788}, {100, 6250, 1288}}) {
    auto* dlg = dynamic_cast<StoreDlg*>(UIExtension::OpenUI("StoreDlg", items(c.items)));
    Step();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Cells().size(), static_cast<size_t>(c.items));
    EXPECT_FLOAT_EQ(dlg->Content()->Get<widgets::Rect>()->size.y, c.height) << c.items;
    EXPECT_FLOAT_EQ(Node("StoreDlg", "Popup")->Get<widgets::Rect>()->size.y, c.panel) << c.items;
    UIExtension::CloseUI("StoreDlg");
    Step();
  }

  // A cell only shows its item: tapping it neither acts nor closes the store.
  UIExtension::OpenUI("StoreDlg", items(3));
  Step();
  Tap("StoreDlg", "RewardItemPrefab");
  Step();
  EXPECT_TRUE(UIExtension::IsOpen("StoreDlg"));
  UIExtension::CloseUI("StoreDlg");
  Step();

  int resumed = 0;
  Scope s;
  Listen(s, EventDefine::UI_PlayWorld, [&](bool play) { resumed += play; });
  for (const char* control : {"Framebg", "Button_Close", "Popup"}) {
    UIExtension::OpenUI("StoreDlg", items(7));
    Step();
    Tap("StoreDlg", control);
    Step();
    EXPECT_FALSE(UIExtension::IsOpen("StoreDlg")) << control;
  }
  EXPECT_EQ(resumed, 3);
}

}  // namespace
}  // namespace kestrune
