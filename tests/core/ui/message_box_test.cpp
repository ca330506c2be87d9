/*
 * Exercises message boxes, tips and panels from the request on the MessageBox singleton to the
 * nodes that appear in the message window. The fixture writes small templates, Start initialises
 * the singleton and runs frames until it is ready, and the tests then press buttons and read
 * labels on the resulting nodes. Frames last 0.1 s, so fades and queues are checked by counting
 * them. A last test, outside the fixture, reads the game's real layouts and looks for the node
 * names.
 */
#include "core/ui/message_box.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "core/ui/message_win.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "ui_fixture.h"

namespace kestrune {
namespace {

// A fragment rather than a whole template: it is pasted inside each button node, so all the
// buttons have a child with the same name, Text.
constexpr const char* kButton = R"(<button/><node name="Text"><text value=""/></node>)";

struct MessageBoxFlow : testing_support::UiWorld {
  MessageBoxFlow() {
    Write("UI/WinPrefab/UI_Message/MessageWin.xml",
          R"(<template><node name="MessageWin"><node name="MaskImg"><image/></node><node name="RootBox"/>)"
          R"(<node name="PanelRoot"/><node name="RootTips"/></node></template>)");
    Write(
        "UI/WinPrefab/UI_Message/MessageBox.xml",
        std::string(R"(<template><node name="MessageBox"><node name="TextContent"><text value=""/></node>)") +
            R"(<node name="Single"><node name="Btn_Only">)" + kButton + R"(</node></node>)" +
            R"(<node name="Pair"><node name="Btn_Ok">)" + kButton + R"(</node><node name="Btn_Cancel">)" +
            kButton + R"(</node></node></node></template>)");
    Write(
        "UI/WinPrefab/UI_Message/MessageTips.xml",
        R"(<template><node name="MessageTips"><node name="Text"><text value=""/></node></node></template>)");
    Write("UI/WinPrefab/UI_Message/TipPanel.xml",
          R"(<template><node name="TipPanel"><node name="IconRoot"><node name="Icon"><image/></node></node>)"
          R"(<node name="Text"><text value=""/></node></node></template>)");
  }
  // The singleton outlives the test. This body runs before the base class is torn down, so Reset
  // happens while the forms and the loop still exist.
  ~MessageBoxFlow() override { MessageBox::Instance().Reset(); }

  // Has to come before any request that should be shown. The window loads over several frames, and
  // the result is dereferenced, so it must be registered by the time Ready is true.
  MessageWin& Start() {
    MessageBox::Instance().Init();
    for (int i = 0; i < 10 && !MessageBox::Instance().Ready(); ++i) Frame();
    EXPECT_TRUE(MessageBox::Instance().Ready());
    return *UIExtension::GetUI<MessageWin>();
  }
  static scene::Node* Box(MessageWin& win, size_t i) { return win.Boxes().at(i)->transform.get(); }
  static void Press(scene::Node* box, const char* name) {
    box->FindDeep(name)->Get<widgets::Button>()->Click();
  }
  static std::string Text(scene::Node* node, const char* name) {
    // The name may be a path: Btn_Ok/Text picks the label of that button, where Text alone would
    // be ambiguous in a box with several buttons.
    return node->FindDeep(name)->Get<widgets::Label>()->text();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(MessageBoxFlow, RequestsBeforeInitAreDropped) {
  bool ran = false;
  MessageBox::Instance().ShowTip("早");
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::Only_OK, "早"), [&] { ran = true; });
  auto& win = Start();
  Frames(3);
  // Early requests are not queued for later: even after the window is ready and three frames have
  // passed, nothing shows up.
  EXPECT_TRUE(win.RootTips()->children().empty());
  EXPECT_TRUE(win.Boxes().empty());
  EXPECT_FALSE(ran);
}

TEST_F(MessageBoxFlow, ADefaultBoxHasOneOkButton) {
  auto& win = Start();
  EXPECT_FALSE(win.Mask()->active_self());
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo{});
  ASSERT_EQ(win.Boxes().size(), 1u);
  auto* box = Box(win, 0);
  EXPECT_TRUE(box->FindDeep("Single")->active_self());
  EXPECT_FALSE(box->FindDeep("Pair")->active_self());
  EXPECT_EQ(Text(box, "Btn_Only/Text"), "确定");
  EXPECT_EQ(Text(box, "TextContent"), "");
  EXPECT_TRUE(win.Mask()->active_self());

  MessageBox::Instance().ShowMessageBox(
      MessageBoxInfo(eMessageBoxType::OK_Cancel, "<color=#FFC24A>确认</color>？"));
  auto* pair = Box(win, 1);
  EXPECT_FALSE(pair->FindDeep("Single")->active_self());
  EXPECT_TRUE(pair->FindDeep("Pair")->active_self());
  EXPECT_EQ(Text(pair, "Btn_Ok/Text"), "确定");
  EXPECT_EQ(Text(pair, "Btn_Cancel/Text"), "取消");
  // The label hands back the raw string, colour tags included.
  EXPECT_EQ(Text(pair, "TextContent"), "<color=#FFC24A>确认</color>？");
}

TEST_F(MessageBoxFlow, EachButtonRunsItsCallbackOnceAndTheMaskStaysWhileABoxIsOpen) {
  auto& win = Start();
  int ok1 = 0, cancel1 = 0, ok2 = 0;
  MessageBox::Instance().ShowMessageBox(
      MessageBoxInfo(eMessageBoxType::OK_Cancel, "一"), [&] { ++ok1; }, [&] { ++cancel1; });
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::OK_Cancel, "二"), [&] { ++ok2; });
  auto* first = Box(win, 0);
  auto* second = Box(win, 1);
  Press(first, "Btn_Ok");
  Press(first, "Btn_Ok");  // disabled by now
  Press(first, "Btn_Cancel");
  EXPECT_EQ(ok1, 1);
  EXPECT_EQ(cancel1, 0);
  // The press closes the box at once for OpenBoxes and for its buttons, though its node is still
  // there to fade. The mask follows the number of open boxes, not the number of nodes.
  EXPECT_EQ(win.OpenBoxes(), 1);
  EXPECT_TRUE(win.Mask()->active_self());

  Press(second, "Btn_Cancel");  // no cancel callback: only closes
  EXPECT_EQ(ok2, 0);
  EXPECT_EQ(win.OpenBoxes(), 0);
  EXPECT_FALSE(win.Mask()->active_self());

  // Both boxes were closed without a frame in between, so they fade together: after 0.2 s both are
  // still listed, and after 0.5 s both are gone.
  Frames(2);
  EXPECT_EQ(win.Boxes().size(), 2u);  // fading out over 0.3 s
  Frames(3);
  EXPECT_TRUE(win.Boxes().empty());
}

TEST_F(MessageBoxFlow, ACallbackMayOpenTheNextBox) {
  auto& win = Start();
  int second = 0;
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::Only_OK, "一"), [&] {
    MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::Only_OK, "二"), [&] { ++second; });
  });
  Press(Box(win, 0), "Btn_Only");
  // The first box is fading and the second is open, hence two entries but one open box. After the
  // fade the second box moves to index 0, which is why it is fetched again below.
  ASSERT_EQ(win.Boxes().size(), 2u);
  EXPECT_EQ(win.OpenBoxes(), 1);
  EXPECT_TRUE(win.Mask()->active_self());
  Frames(5);
  ASSERT_EQ(win.Boxes().size(), 1u);
  Press(Box(win, 0), "Btn_Only");
  EXPECT_EQ(second, 1);
}

TEST_F(MessageBoxFlow, TipsQueueHalfASecondApartInCallOrder) {
  auto& win = Start();
  MessageBox::Instance().ShowTip("一");
  MessageBox::Instance().ShowTip("二");
  MessageBox::Instance().ShowTip("三");
  std::vector<std::pair<std::string, int>> seen;
  std::set<std::string> known;
  for (int frame = 1; frame <= 14; ++frame) {
    Frame();
    for (auto& tip : win.RootTips()->children()) {
      std::string text = tip->FindDeep("Text")->Get<widgets::Label>()->text();
      // insert reports true only for a text not met before, so each tip is recorded with the frame
      // in which it first appeared.
      if (known.insert(text).second) seen.emplace_back(text, frame);
    }
  }
  // Five frames of 0.1 s make the half second between tips: 1, 6, 11.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"一", 1}, {"二", 6}, {"三", 11}}));
  Frames(20);
  EXPECT_TRUE(win.RootTips()->children().empty());  // each fades and goes
}

TEST_F(MessageBoxFlow, PanelsShowTheirTextAndHideTheIconAreaWithoutAnItem) {
  auto& win = Start();
  MessageBox::Instance().ShowPanel(0, "获得新武器");
  Frames(2);
  ASSERT_EQ(win.PanelRoot()->children().size(), 1u);
  auto* panel = win.PanelRoot()->children()[0].get();
  EXPECT_EQ(Text(panel, "Text"), "获得新武器");
  EXPECT_FALSE(panel->FindDeep("IconRoot")->active_self());
  // Together with the two frames above this makes 3.7 s, which leaves some room beyond the 3 s a
  // panel lasts.
  Frames(35);  // 0.5 s in, 2 s shown, 0.5 s out
  EXPECT_TRUE(win.PanelRoot()->children().empty());
}

// The game's own message layouts carry the nodes the message window looks for.
TEST(MessageLayouts, HoldTheNamedNodes) {
  // Climbs from the folder of this source file to the project root, so the test needs the source
  // tree in place when it runs.
  auto content = std::filesystem::path(__FILE__).parent_path() / "../../../content";
  assets::Store real(content);
  scene::UseTemplates(real);
  auto names = [&](const char* path) {
    std::set<std::string> out;
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    auto walk = [&](auto& self, const scene::TemplateNode& n) -> void {
      out.insert(n.attributes.String("name"));
      for (auto& c : n.children) self(self, c);
    };
    walk(walk, real.Get<scene::Template>(path)->root());
    return out;
  };
  auto has = [](const std::set<std::string>& set, std::initializer_list<const char*> wanted) {
    // Names are gathered into a set, so this proves that a node exists somewhere in the layout,
    // not where or how often. EXPECT lets the loop go on and list each missing name.
    for (auto* w : wanted) EXPECT_TRUE(set.count(w)) << w;
  };
  has(names("layouts/common/message_win"), {"MaskImg", "RootTips", "RootBox", "PanelRoot"});
  has(names("layouts/common/message_box"),
      {"TextContent", "Single", "Pair", "Btn_Only", "Btn_Ok", "Btn_Cancel"});
  has(names("layouts/common/message_tips"), {"Text"});
  has(names("layouts/common/tip_panel"), {"Text", "IconRoot", "Icon"});
}

}  // namespace
}  // namespace kestrune
