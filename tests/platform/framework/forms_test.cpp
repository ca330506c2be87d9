/*
 * Follows UI forms through opening, covering, closing and pooling by comparing a shared log of
 * callbacks. Open returns a serial id at once, and the form is bound and initialised in a later
 * Frame, even when its instance comes from the pool. Close acts inside the call, either cancelling
 * a pending load or closing the form and revealing the one beneath. The helper creates a logic
 * object for each opening, while instances are reused until they expire.
 */
#include "platform/framework/forms.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kestrune::framework {
namespace {

struct Win : FormLogic {
  std::vector<std::string>* log;
  std::string name;
  std::string seen;  // what the opener set after the request, read at OnInit
  // Points at the helper's string, so OnInit copies the value as it is then, not as it was at the
  // request.
  const std::string* field;
  bool close_in_init = false;
  Forms* forms = nullptr;
  void Note(const std::string& what) { log->push_back(name + ":" + what); }
  void OnInit(const std::any& u) override {
    FormLogic::OnInit(u);
    seen = *field;
    Note("init");
    // Closes the form from inside its own initialisation, before it has been opened.
    if (close_in_init) forms->Close(serial_id());
  }
  void OnOpen(const std::any& u) override {
    FormLogic::OnOpen(u);
    Note("open");
  }
  void OnClose(bool s, const std::any& u) override {
    FormLogic::OnClose(s, u);
    Note("close");
  }
  void OnCover() override { Note("cover"); }
  void OnReveal() override { Note("reveal"); }
  void OnRecycle() override { Note("recycle"); }
};

// Binds a new Win to each instance, as the game binds its window objects by serial id.
struct Helper : FormHelper {
  std::vector<std::string> log;
  std::string field;
  int instantiated = 0, released = 0;
  bool close_in_init = false;
  Forms* forms = nullptr;
  std::shared_ptr<scene::Node> Instantiate(const scene::Template& t) override {
    ++instantiated;
    return t.Instantiate();
  }
  std::shared_ptr<FormLogic> CreateForm(int serial, scene::Node& instance, UiGroup& group,
                                        const std::any&) override {
    auto w = std::make_shared<Win>();
    w->log = &log;
    w->name = "#" + std::to_string(serial);
    w->field = &field;
    w->close_in_init = close_in_init;
    w->forms = forms;
    // Places the instance under its group's node; a pooled instance passes through here again with
    // each new form.
    instance.SetParent(&group.node());
    return w;
  }
  void Release(const std::string& asset, std::shared_ptr<scene::Node> instance) override {
    ++released;
    FormHelper::Release(asset, std::move(instance));
  }
};

struct FormsTest : testing_support::World {
  Helper helper;
  scene::Node* ui = stage.NewRoot("UI");
  // Built after the helper it refers to, and destroyed before it. The helper gets its pointer back
  // in the constructor body, once this object exists.
  Forms forms{*ui, helper};
  FormsTest() {
    helper.forms = &forms;
    forms.AddGroup("Wnd", 1);
    forms.AddGroup("Dialog", 4);
  }
};

TEST_F(FormsTest, SerialIdsAreReadableAndFormsOpenAfterTheCallReturns) {
  EXPECT_EQ(forms.serial(), 0);
  // Callers can work out the next id before the call: the counter starts at 0 and Open hands out
  // the following number.
  int expected = forms.serial() + 1;
  int a = forms.Open("UI/Win", "Wnd", 50, false);
  EXPECT_EQ(a, expected);
  helper.field = "set after the request";
  EXPECT_TRUE(forms.IsLoading(a));
  EXPECT_TRUE(helper.log.empty());
  // The name carries a .prefab ending, yet it has to find the template stored as UI/Dlg.xml.
  int b = forms.Open("UI/Dlg.prefab", "Wnd", 50, false);
  EXPECT_EQ(b, a + 1);
  Frame();
  // Both forms open in the same frame. The first is fully open and revealed before the second
  // appears and covers it.
  EXPECT_EQ(helper.log, (std::vector<std::string>{"#1:init", "#1:open", "#1:reveal", "#2:init", "#2:open",
                                                  "#2:reveal", "#1:cover"}));
  auto* win = static_cast<Win*>(forms.Get(a));
  EXPECT_EQ(win->seen, "set after the request");
  EXPECT_TRUE(win->available());
  EXPECT_EQ(win->node()->parent(), &forms.GetGroup("Wnd")->node());
  EXPECT_NE(win->node()->Find("Panel"), nullptr);

  helper.log.clear();
  EXPECT_TRUE(forms.Close(b));
  // The form beneath is revealed before the closed one is recycled, and all three callbacks run
  // without another Frame.
  EXPECT_EQ(helper.log, (std::vector<std::string>{"#2:close", "#1:reveal", "#2:recycle"}));
  EXPECT_FALSE(forms.Close(b));
  // An unknown group is a caller error and throws straight away, unlike a missing asset, which is
  // reported later.
  EXPECT_THROW(forms.Open("UI/Win", "Nope", 50, false), std::invalid_argument);
}

TEST_F(FormsTest, ClosedInstancesAreReusedFromThePoolStillAfterTheCall) {
  int a = forms.Open("UI/Win", "Wnd", 50, false);
  Frame();
  scene::Node* first = forms.Get(a)->node();
  forms.Close(a);
  EXPECT_FALSE(first->active_self());
  helper.log.clear();

  int b = forms.Open("UI/Win", "Wnd", 50, false);
  EXPECT_TRUE(helper.log.empty());  // not inside the call, even from the pool
  Frame();
  ASSERT_NE(forms.Get(b), nullptr);
  EXPECT_EQ(forms.Get(b)->node(), first);
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(helper.instantiated, 1);

  // Pooled instances expire.
  forms.Close(b);
  // The first time step is zero, so the 61 in the second is what expires the pooled instance and
  // passes it to Release.
  forms.Update(0, 61);
  EXPECT_EQ(helper.released, 1);
  EXPECT_EQ(forms.pool().Count(), 0u);
}

TEST_F(FormsTest, ClosingWhileLoadingCancelsAndAFormMayCloseItselfInInit) {
  int a = forms.Open("UI/Win", "Wnd", 50, false);
  EXPECT_TRUE(forms.Close(a));
  EXPECT_FALSE(forms.IsLoading(a));
  Frame();
  // The extra frame gives a load that was not really cancelled another chance to show itself in
  // the log.
  Frame();
  EXPECT_TRUE(helper.log.empty());
  EXPECT_EQ(forms.Get(a), nullptr);

  helper.close_in_init = true;
  int b = forms.Open("UI/Win", "Wnd", 50, false);
  Frame();
  // Closing during OnInit has to stop the rest of the opening, leaving neither a registered form
  // nor an entry in the group.
  EXPECT_EQ(forms.Get(b), nullptr);
  EXPECT_EQ(forms.GetGroup("Wnd")->forms().size(), 0u);
}

// Keeps a raw pointer after the awaited shared pointer is gone; the result stays valid as long as
// the form system holds the form.
Task<> AwaitForm(async::Completion<std::shared_ptr<FormLogic>> c, FormLogic** out, std::string* error) {
  try {
    *out = (co_await c).get();
  } catch (const std::exception& e) {
    *error = e.what();
  }
}

TEST_F(FormsTest, AwaitableOpenCompletesWithTheFormOrTheLoadError) {
  // The routine writes through pointers to these locals, so they are declared before the scope
  // that runs it.
  FormLogic* got = nullptr;
  std::string error;
  Scope scope;
  scope.Run(AwaitForm(forms.OpenAsync("UI/Dlg", "Dialog", 50, false), &got, &error));
  int failed_serial = 0;
  forms.on_open_failure.Connect(
      scope, [&](int s, const std::string&, const std::string&, const std::any&) { failed_serial = s; });
  EXPECT_EQ(got, nullptr);
  Frame();
  EXPECT_EQ(got, forms.Get(1));

  got = nullptr;
  // This is the second request, hence serial 2. One failure reaches both the event, with the
  // serial, and the awaiting routine, as an exception.
  scope.Run(AwaitForm(forms.OpenAsync("UI/Missing", "Dialog", 50, false), &got, &error));
  Frame();
  EXPECT_EQ(failed_serial, 2);
  EXPECT_EQ(error, "asset not found: 'UI/Missing'");
}

}  // namespace
}  // namespace kestrune::framework
