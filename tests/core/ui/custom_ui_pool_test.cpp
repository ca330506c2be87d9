/*
 * Checks two helpers for interface nodes. The pool tests take overlays out, hand them back and
 * count lifecycle calls on a probe type, which shows when an overlay is built, reused or
 * destroyed. The relay test calls the pointer handlers directly and watches which callbacks run.
 */
#include "core/ui/custom_ui_pool.h"

#include <gtest/gtest.h>

#include "core/ui/event_trigger_listener.h"
#include "platform/widgets/graphic.h"
#include "ui_fixture.h"

namespace kestrune {
namespace {

struct DamageNum : CustomUIBase {
  // These are static, so they count over all instances and survive from one test to the next; the
  // fixture's constructor sets them back to zero.
  static inline int inits = 0, destroys = 0;
  int spawns = 0, recycles = 0;
  scene::Node* root = nullptr;
  void Init(scene::Node* r, const std::shared_ptr<const scene::Template>& prefab) override {
    ++inits;
    root = r;
    CustomUIBase::Init(r, prefab);
  }
  void Destroy() override {
    ++destroys;
    CustomUIBase::Destroy();
  }
  void OnSpawn() override { ++spawns; }
  void OnRecycle() override { ++recycles; }
};

struct OverlayPool : testing_support::UiWorld {
  scene::Node* layer = ui->NewChild("Overlays");
  OverlayPool() {
    Write("UI/DamageNum.xml", R"(<template><node name="DamageNum"/></template>)");
    DamageNum::inits = DamageNum::destroys = 0;
  }
};

TEST_F(OverlayPool, ReusesIdleOverlaysWithoutASecondInit) {
  CustomUIPool<DamageNum> pool(layer, "UI/DamageNum");
  ASSERT_NE(pool.TempObj, nullptr);
  DamageNum* first = pool.Spawn();
  EXPECT_EQ(DamageNum::inits, 1);
  EXPECT_EQ(first->root, layer);
  ASSERT_TRUE(first->m_UIObj);
  EXPECT_EQ(first->m_UIObj->parent(), layer);
  EXPECT_TRUE(first->m_UIObj->active_self());

  pool.Recycle(first);
  EXPECT_FALSE(first->m_UIObj->active_self());
  EXPECT_EQ(first->recycles, 1);
  // A recycled overlay keeps its node, merely inactive, so the same pointer comes back with a
  // second OnSpawn but no new Init.
  EXPECT_EQ(pool.Spawn(), first);
  EXPECT_EQ(DamageNum::inits, 1);
  EXPECT_EQ(first->spawns, 2);
  EXPECT_TRUE(first->m_UIObj->active_self());
}

TEST_F(OverlayPool, KeepsAtMostAThousandIdleAndDestroysTwiceHarmlessly) {
  CustomUIPool<DamageNum> pool(layer, "UI/DamageNum");
  std::vector<DamageNum*> all;
  for (int i = 0; i < 1001; ++i) all.push_back(pool.Spawn());
  for (auto* d : all) pool.Recycle(d);
  EXPECT_EQ(pool.IdleCount(), 1000u);
  EXPECT_EQ(DamageNum::destroys, 1);  // the 1001st, at once

  DamageNum* busy = pool.Spawn();
  pool.Destroy();
  pool.Destroy();
  // The total is 1 from the overflow plus 999 idle ones, and the second Destroy adds nothing.
  EXPECT_EQ(DamageNum::destroys, 1000);  // 999 idle; the one in use is left alone
  EXPECT_TRUE(busy->m_UIObj);
  EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(OverlayPool, AMissingTemplateGivesOverlaysWithoutANode) {
  CustomUIPool<DamageNum> pool(layer, "UI/Nowhere");  // logs the missing template
  EXPECT_EQ(pool.TempObj, nullptr);
  DamageNum* d = pool.Spawn();
  ASSERT_NE(d, nullptr);
  // Spawn still returns an object here, so code that touches m_UIObj has to check it first.
  EXPECT_FALSE(d->m_UIObj);
}

TEST(PointerRelay, GetAddsOneRelayAndMakesTheGraphicTakeTaps) {
  auto node = scene::Node::Create("Map");
  auto& image = node->Add<widgets::Image>();
  image.tap_target = false;
  auto& relay = EventTriggerListener::Get(*node);
  EXPECT_TRUE(image.tap_target);
  image.tap_target = false;
  EXPECT_EQ(&EventTriggerListener::Get(*node), &relay);
  EXPECT_FALSE(image.tap_target);  // left as it was

  int clicks = 0;
  std::vector<std::string> seen;
  relay.onClick = [&] { ++clicks; };
  relay.onUp = [&](scene::Node& n) { seen.push_back("up " + n.name()); };
  widgets::PointerEvent tap{{10, 20}, {10, 20}};
  relay.OnPress(tap);  // no down callback: nothing
  // The flag decides the click: true runs onClick and onUp, false runs onUp alone, which gives one
  // click and two ups.
  relay.OnRelease(tap, true);
  relay.OnRelease(tap, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(relay.data.position, glm::vec2(10, 20));
  EXPECT_EQ(seen, (std::vector<std::string>{"up Map", "up Map"}));
  EXPECT_FALSE(relay.CanDrag());
  relay.onDrag = [](const widgets::PointerEvent&) {};
  // Whether the relay accepts drags depends on onDrag being set.
  EXPECT_TRUE(relay.CanDrag());
}

}  // namespace
}  // namespace kestrune
