/*
 * Follows windows through their whole life: requested by type or by name, registered at once,
 * loaded over later frames, initialised, closed and finally freed at the end of a frame. Small
 * window types count the hooks that are called on them, and the tests advance frames by hand to
 * look at the states in between. Further tests cover group sorting, fades, button greying and the
 * parts that live inside a window. Much of the checking concerns pointers and subscriptions that
 * must not outlast a close.
 */
#include "core/ui/ui_extension.h"

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/ui/ui_control.h"
#include "core/def/game_def.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui_fixture.h"

namespace kestrune {
namespace {

struct TestWin : UIBase {
  int inits = 0, listens = 0, clicks = 0, ticks = 0, localized = 0, before_close = 0;
  std::any seen;
  TestWin() {
    // The fixture registers Assets/Res/HotRes/ as a path prefix, so this name resolves to the
    // template written as UI/Win.xml.
    uiFormAssetName = "Assets/Res/HotRes/UI/Win";
    uiGroupName = "Wnd";
  }
  void OnInit(const std::any& user_data) override {
    UIBase::OnInit(user_data);
    seen = user_data;
    ++inits;
  }
  void AddListener() override {
    UIBase::AddListener();
    ++listens;
    // The handler closes the window it belongs to, so the window has to stay alive until the click
    // has returned.
    OnClick("Btn_Close", [this] {
      ++clicks;
      DoClose();
    });
    Listen(EventDefine::SecondUpdate, &TestWin::Tick);
  }
  void Tick() { ++ticks; }
  void DoLocalization() override { ++localized; }
  void BeforeClose() override { ++before_close; }
};

struct FadeDlg : UIBase {
  FadeDlg() {
    uiFormAssetName = "Assets/Res/HotRes/UI/Dlg";
    uiGroupName = "Dialog";
    // Two frames of the fixture's default 0.1 s.
    FadeIn = 0.2f;
  }
};

struct MissingWin : UIBase {
  MissingWin() {
    uiFormAssetName = "Assets/Res/HotRes/UI/Nowhere";
    uiGroupName = "Wnd";
  }
};

struct WindowFrame : testing_support::UiWorld {
  template <class T>
  std::shared_ptr<T> Shared() {
    // GetUI gives a bare pointer; going through the serial number yields shared ownership, with
    // which a test can keep or watch a window after it has closed.
    auto* w = UIExtension::GetUI<T>();
    return w ? std::static_pointer_cast<T>(UIExtension::GetShared(w->SerialId)) : nullptr;
  }
  void FrameUntilOpen(UIBase& w) {
    // Stops in the very frame in which the window opens and runs none if it is open already. The
    // fade test relies on this to know how many steps have been taken.
    for (int i = 0; i < 10 && !w.available(); ++i) Frame();
    ASSERT_TRUE(w.available());
  }
};

TEST_F(WindowFrame, OpenRegistersAtOnceAndAgainChangesNothing) {
  int next = forms.serial() + 1;
  auto* w = static_cast<TestWin*>(UIExtension::OpenUI<TestWin>(std::any(1)));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SerialId, next);
  EXPECT_EQ(UIExtension::GetUI<TestWin>(), w);
  EXPECT_EQ(UIExtension::GetUI(w->SerialId), w);
  EXPECT_EQ(w->inits, 0);  // still loading

  EXPECT_EQ(UIExtension::OpenUI<TestWin>(std::any(2)), w);  // while loading
  FrameUntilOpen(*w);
  EXPECT_EQ(w->inits, 1);
  EXPECT_EQ(w->listens, 1);
  // The data of the first request wins: 2 arrived while loading and 3, further down, while open,
  // and neither reaches OnInit.
  EXPECT_EQ(std::any_cast<int>(w->seen), 1);

  int serial = forms.serial();
  EXPECT_EQ(UIExtension::OpenUI<TestWin>(std::any(3)), w);  // while open
  Frame();
  EXPECT_EQ(forms.serial(), serial);
  EXPECT_EQ(w->inits, 1);
  EXPECT_EQ(std::any_cast<int>(w->seen), 1);
}

TEST_F(WindowFrame, CloseAndReopenMakesAFreshWindowAndDropsTheOldSubscriptions) {
  auto* first = UIExtension::OpenUI<TestWin>();
  FrameUntilOpen(*first);
  // Keeps the closed window alive so that its counters can be read. It also stops the new window
  // from getting the same address, which would upset the pointer comparison below.
  auto old = Shared<TestWin>();
  UIExtension::CloseUI<TestWin>();
  EXPECT_EQ(old->before_close, 1);
  EXPECT_EQ(UIExtension::GetUI<TestWin>(), nullptr);
  EXPECT_EQ(UIExtension::GetUI(old->SerialId), nullptr);
  EXPECT_FALSE(old->available());

  auto* second = static_cast<TestWin*>(UIExtension::OpenUI<TestWin>());
  EXPECT_NE(second, old.get());
  EXPECT_EQ(second->SerialId, old->SerialId + 1);
  FrameUntilOpen(*second);
  EXPECT_EQ(second->inits, 1);
  EXPECT_EQ(second->listens, 1);

  EventMgr::Dispatch(EventDefine::LanguageChange);
  EventMgr::Dispatch(EventDefine::SecondUpdate);
  EXPECT_EQ(old->localized, 0);
  EXPECT_EQ(old->ticks, 0);
  // TestWin never subscribes to LanguageChange itself; the base class turns the event into
  // DoLocalization. A count of 1 also shows that opening alone does not call it.
  EXPECT_EQ(second->localized, 1);
  EXPECT_EQ(second->ticks, 1);
}

TEST_F(WindowFrame, ClosingInItsOwnClickHandlerIsClean) {
  auto* w = UIExtension::OpenUI<TestWin>();
  FrameUntilOpen(*w);
  // Held weakly, because a shared pointer here would itself keep the window alive and the last
  // check could not pass.
  std::weak_ptr<TestWin> weak = Shared<TestWin>();
  auto* button = w->node()->FindDeep("Btn_Close")->Get<widgets::Button>();
  button->Click();
  ASSERT_FALSE(weak.expired());  // freed only at the end of the frame
  EXPECT_EQ(weak.lock()->clicks, 1);
  EXPECT_EQ(UIExtension::GetUI<TestWin>(), nullptr);
  button->Click();  // the instance waits in the pool; its button no longer reaches the window
  EXPECT_EQ(weak.lock()->clicks, 1);
  Frame();
  EXPECT_TRUE(weak.expired());
}

TEST_F(WindowFrame, ClosingWhileLoadingCancelsTheForm) {
  auto* w = UIExtension::OpenUI<TestWin>();
  // Copied out first, since the window may be freed during the frames below while its number is
  // still needed.
  int serial = w->SerialId;
  std::weak_ptr<TestWin> weak = Shared<TestWin>();
  UIExtension::CloseUI(serial);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(forms.Get(serial), nullptr);
  EXPECT_FALSE(forms.IsLoading(serial));

  auto* again = UIExtension::OpenUI<TestWin>();
  FrameUntilOpen(*again);
  EXPECT_EQ(static_cast<TestWin*>(again)->inits, 1);
}

TEST_F(WindowFrame, ClosingWhatIsNotOpenDoesNothing) {
  UIExtension::CloseUI<TestWin>();
  UIExtension::CloseUI("TestWin");
  UIExtension::CloseUI(12345);  // logs "CloseUI Error SerialId=12345"
  EXPECT_TRUE(UIExtension::Windows().empty());
}

TEST_F(WindowFrame, OpenAsyncCompletesAtOnceForAnOpenOrLoadingWindow) {
  auto* w = UIExtension::OpenUI<TestWin>();
  auto loading = UIExtension::OpenUIAsync<TestWin>();
  // Done here means that the window exists, not that it has loaded. Only the request that starts
  // the loading, as for the dialog below, waits until the window is available.
  ASSERT_TRUE(loading.Done());
  EXPECT_EQ(loading.Value().get(), w);

  auto dlg = UIExtension::OpenUIAsync<FadeDlg>();
  EXPECT_FALSE(dlg.Done());
  for (int i = 0; i < 5 && !dlg.Done(); ++i) Frame();
  ASSERT_TRUE(dlg.Done());
  EXPECT_EQ(dlg.Value().get(), UIExtension::GetUI<FadeDlg>());
  EXPECT_TRUE(dlg.Value()->available());
}

TEST_F(WindowFrame, OpenAsyncFailsWhenTheTemplateIsMissingAndTheWindowStaysRegistered) {
  auto opened = UIExtension::OpenUIAsync<MissingWin>();
  for (int i = 0; i < 5 && !opened.Done(); ++i) Frame();
  EXPECT_TRUE(opened.Failed());
  // A failed load does not undo the registration, so the caller has to close the window to get rid
  // of it.
  EXPECT_NE(UIExtension::GetUI<MissingWin>(), nullptr);
  UIExtension::CloseUI<MissingWin>();
  EXPECT_EQ(UIExtension::GetUI<MissingWin>(), nullptr);
}

TEST_F(WindowFrame, OpenByNameUsesTheRegistry) {
  UIExtension::Register<TestWin>();
  auto* w = UIExtension::OpenUI("TestWin");
  ASSERT_NE(w, nullptr);
  EXPECT_NE(dynamic_cast<TestWin*>(w), nullptr);
  EXPECT_EQ(UIExtension::GetUI<TestWin>(), w);
  EXPECT_EQ(UIExtension::OpenUI("NoSuchWin"), nullptr);
  EXPECT_TRUE(UIExtension::OpenUIAsync("NoSuchWin").Failed());
  // The registry is a singleton, so a kind left in it would still be known to later tests.
  WindowKinds::Instance().Clear();
}

TEST_F(WindowFrame, FadeInRunsOnAnEaseInSineAndStopsWhereItIsOnClose) {
  auto* plain = UIExtension::OpenUI<TestWin>();
  auto* dlg = UIExtension::OpenUI<FadeDlg>();
  // The dialog is awaited first. The plain window was requested earlier and should be open by
  // then; one more frame for it would finish the fade.
  FrameUntilOpen(*dlg);
  FrameUntilOpen(*plain);
  EXPECT_EQ(plain->CanvasGroup->alpha, 1.f);
  // One 0.1 s step of 0.2 s: 1 - cos(0.5 × π / 2).
  EXPECT_NEAR(dlg->CanvasGroup->alpha, 0.29289f, 1e-4f);
  // Fetched before the close, to look at the same canvas group afterwards. Had the fade gone on,
  // the next frame would have brought it to 1.
  auto* group = dlg->CanvasGroup;
  UIExtension::CloseUI<FadeDlg>();
  Frame();
  EXPECT_NEAR(group->alpha, 0.29289f, 1e-4f);

  auto* again = UIExtension::OpenUI<FadeDlg>();
  FrameUntilOpen(*again);
  Frame();
  EXPECT_EQ(again->CanvasGroup->alpha, 1.f);
}

TEST_F(WindowFrame, GroupsSortAtDepthTimesAHundred) {
  for (int i = 0; i < static_cast<int>(eUIGroup::Count); ++i) {
    auto* g = forms.GetGroup(std::string(UIGroupName(static_cast<eUIGroup>(i))));
    ASSERT_NE(g, nullptr);
    auto* canvas = g->node().Get<widgets::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->override_sorting);
    EXPECT_EQ(canvas->sorting_order, i * CustomUIGroupHelper::DepthFactor);
  }
  // The loop above would still pass if the enum were reordered; these fixed values (8 × 100 and 4
  // × 100) would not.
  EXPECT_EQ(forms.GetGroup("MessageBox")->node().Get<widgets::Canvas>()->sorting_order, 800);
  EXPECT_EQ(forms.GetGroup("Dialog")->node().Get<widgets::Canvas>()->sorting_order, 400);
}

TEST_F(WindowFrame, FormsAreStretchedOverTheirGroupWithACanvasGroup) {
  auto* w = UIExtension::OpenUI<TestWin>();
  FrameUntilOpen(*w);
  EXPECT_EQ(w->node()->parent(), &forms.GetGroup("Wnd")->node());
  // The template for this window declares neither a canvas group nor a rect, so both are added
  // when the form is opened.
  EXPECT_NE(w->CanvasGroup, nullptr);
  auto* rect = w->node()->Get<widgets::Rect>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchor_min, glm::vec2(0));
  EXPECT_EQ(rect->anchor_max, glm::vec2(1));
}

TEST_F(WindowFrame, SetButtonEnableGreysTheImageAndItsLabel) {
  auto node = scene::Node::Create("Btn");
  auto& button = node->Add<widgets::Button>();
  auto& image = node->Add<widgets::Image>();
  // The label sits two levels below the button, so a search of the direct children would miss it.
  auto& label = node->NewChild("Inner")->NewChild("Text (TMP)")->Add<widgets::Label>();
  UIBase::SetButtonEnable(button, false);
  EXPECT_FALSE(button.interactable());
  EXPECT_EQ(image.color, GameDef::DisableColorGray);
  EXPECT_EQ(label.color, GameDef::DisableColorGray);
  UIBase::SetButtonEnable(button, true);
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(image.color, glm::vec4(1));
  EXPECT_EQ(label.color, glm::vec4(1));
}

TEST_F(WindowFrame, FadeToAlphaStepsAtTheEndOfEachFrame) {
  auto node = scene::Node::Create("Group");
  auto& group = node->Add<widgets::CanvasGroup>();
  // Declared after the node and therefore destroyed before it, so the fade cannot outlive the
  // group it writes to.
  Scope owner;
  owner.Run(FadeToAlpha(group, 0, 0.2f));
  EXPECT_EQ(group.alpha, 1.f);
  Frame();
  EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
  Frame();
  EXPECT_NEAR(group.alpha, 0.f, 1e-5f);
  // A marker value that shows whether the fade still writes: the third frame overwrites it with 0,
  // the fourth leaves it alone.
  group.alpha = 0.7f;
  Frame();
  EXPECT_EQ(group.alpha, 0.f);  // the last step sets the target and ends
  group.alpha = 0.7f;
  Frame();
  EXPECT_EQ(group.alpha, 0.7f);
}

struct Part : UIControl {
  std::vector<std::string>* log;
  int ticks = 0;
  explicit Part(std::vector<std::string>* l) : log(l) {}
  void Init() override { log->push_back("init"); }
  void AddListener() override {
    log->push_back("listen");
    Listen(EventDefine::SecondUpdate, &Part::Tick);
  }
  // Only logs and does not call the base class. The event subscription still ends with Destroy, so
  // it does not depend on this override.
  void RemoveListener() override { log->push_back("remove"); }
  void Tick() { ++ticks; }
};

TEST_F(WindowFrame, WindowPartsRunTheirOwnInitAndListenersUntilDestroyed) {
  std::vector<std::string> log;
  scene::Node* parent = ui->NewChild("Parent");
  auto part = UIControl::Make<Part>(parent, &log);
  // Make has already run Init and AddListener when it returns, so neither of them can use a
  // transform assigned here.
  part->transform = parent->NewChild("Part");
  EXPECT_EQ(log, (std::vector<std::string>{"init", "listen"}));
  EXPECT_EQ(part->parentTrans.get(), parent);
  EventMgr::Dispatch(EventDefine::SecondUpdate);
  part->Destroy();
  EventMgr::Dispatch(EventDefine::SecondUpdate);
  EXPECT_EQ(part->ticks, 1);
  EXPECT_EQ(log.back(), "remove");
  EXPECT_FALSE(part->transform);
}

}  // namespace
}  // namespace kestrune
