// The switch, the animated counter, the title widgets, the item cells' shared parts and the
// large item picture.
#include <vector>

#include <gtest/gtest.h>

#include "item_ui_fixture.h"
#include "model/items/turret_item_info.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_cell.h"
#include "ui/common/link_click.h"
#include "ui/common/title_texts.h"
#include "ui/common/ui_dynamic_num_label.h"
#include "ui/common/ui_item_frame.h"
#include "ui/common/ui_toggle.h"

namespace kestrune {
namespace {

struct ItemWidgets : testing_support::ItemUiWorld {
  ItemWidgets() {
    // The hook is static and captures this fixture, so the destructor must clear it before the
    // fixture is gone.
    UI_Toggle::PlayClick = [this] { ++clicks; };
    // These small layouts hold little more than the nodes that the widgets find by name, so
    // renaming a node here breaks the lookup.
    Write("UI/Test/Counter.xml",
          R"(<template><node name="Counter"><rect/><node name="Item_Icon"><rect/><image/></node>)"
          R"(<node name="Num_Text"><rect/><text value=""/></node></node></template>)");
    Write(
        "UI/Test/Frame.xml",
        R"(<template><node name="Frame"><rect/><image/><node name="ItemIcon"><image/></node>)"
        R"(<node name="ImgLvUp"><image/></node><node name="ImgCompound"><image/></node><node name="ImgStar"><image/></node>)"
        R"(<node name="ImgRealm"><node name="TextRealm"><text value=""/></node></node>)"
        R"(<node name="JiImg"/></node></template>)");
    Write("UI/Test/Title.xml",
          R"(<template><node name="Title"><node name="LineFrame"><image/></node>)"
          R"(<node name="LineText"><text value=""/></node><node name="TextTitleBg"><text value=""/></node>)"
          R"(<node name="TextTitle"><text value=""/></node></node></template>)");
  }
  ~ItemWidgets() override { UI_Toggle::PlayClick = nullptr; }
  // Adds a turret of item 100 with quality 3 and returns its view. The bag starts without turrets
  // and a test calls this at most once, so the last entry is the one just made.
  std::shared_ptr<TurretItemInfo> Turret(int32_t stars, int32_t jipin = 0) {
    bag().CreateItem(100, 1, 1, 3, false, false, jipin);
    auto view = std::prev(bag().DicTurret().end())->second;
    view->SetStartnum(stars);
    view->m_ArchItem().set_jipin(jipin);
    return view;
  }
  // Advances the animations by dt, then runs a frame with no time of its own, so that the steps of
  // a test add up exactly.
  void Tick(float dt) {
    runner.Tick(dt, dt);
    Frame(0);
  }
  int clicks = 0;
};

TEST_F(ItemWidgets, SettingASwitchRunsItsCallbackOnceMoreWithTheSameValue) {
  auto sw = Instance("layouts/kit/toggle");
  std::vector<bool> calls;
  UI_Toggle toggle(sw.get(), true, [&](bool on) { calls.push_back(on); });
  toggle.SetValue(true);
  // Construction and SetValue(true) together run the callback twice but click once: the sound
  // follows a change of state, the callback does not need one.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(calls, (std::vector<bool>{true, true}));
  scene::Node* handle = sw->FindDeep("ToggleHandle");
  EXPECT_EQ(handle->position, glm::vec3(37, -5.6f, 0));
  EXPECT_EQ(sw->Get<widgets::Image>()->color.r, 1.f);

  calls.clear();
  // Setting the value it already has still runs the callback, without a click.
  toggle.SetValue(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(calls, std::vector<bool>{true});

  calls.clear();
  // Going through the widget instead of SetValue() gives one click and one call, and moves the
  // handle from 37 to -37.
  sw->Get<widgets::Toggle>()->SetOn(false);  // the player turns it off
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_EQ(handle->position, glm::vec3(-37, -5.6f, 0));
  EXPECT_EQ(sw->Get<widgets::Image>()->color.r, 0.5f);

  toggle.RemoveListener();
  calls.clear();
  // The widget itself still switches, but its change no longer reaches the callback.
  sw->Get<widgets::Toggle>()->SetOn(true);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ItemWidgets, TheCounterSlidesLeftPerDigitAndShakesOnce) {
  auto node = Instance("UI/Test/Counter");
  UI_DynamicNumLabel counter(node.get());
  auto* text = node->FindDeep("Num_Text")->Get<widgets::Label>();
  scene::Node* icon = node->FindDeep("Item_Icon");

  counter.SetNum(0, false);
  EXPECT_EQ(text->text(), "0");
  // One digit sits at 172 and each further digit moves the counter 28 to the left: two digits give
  // 144, and five give 172 - 4 * 28 = 60.
  EXPECT_EQ(node->position.x, 172);
  EXPECT_FALSE(counter.Shaking());

  counter.SetNum(9, true);
  EXPECT_EQ(text->text(), "9");
  // From 0 to 9 the text stays one digit long, so the counter shakes in place.
  EXPECT_EQ(node->position.x, 172);
  EXPECT_TRUE(counter.Shaking());
  Tick(0.05f);
  EXPECT_NE(icon->scale, glm::vec3(1));

  Tick(0.15f);
  counter.SetNum(10, true);  // during the shake: moves, no second shake
  EXPECT_EQ(node->position.x, 144);
  // The shake began 0.45 seconds ago (0.05 + 0.15 + 0.25); the 10 set after 0.2 seconds must not
  // have started it over.
  Tick(0.25f);
  EXPECT_FALSE(counter.Shaking());
  EXPECT_EQ(icon->scale, glm::vec3(1));

  counter.SetNum(10, true);  // the same number changes nothing
  EXPECT_FALSE(counter.Shaking());
  counter.SetNum(12345, false);
  EXPECT_EQ(node->position.x, 60);
  // SetNum() returns the icon's world position, and does so even when the number stays the same.
  EXPECT_EQ(counter.SetNum(12345, true), icon->WorldPosition());
  EXPECT_FALSE(counter.Shaking());
}

TEST_F(ItemWidgets, TitlesTakeTheQualityColourAndBothTexts) {
  auto node = Instance("UI/Test/Title");
  UI_TitleLineColor line(node.get());
  // 104 is quality 4 with the top-grade mark, so the colour is looked up for 4 and not for 104.
  line.Refresh(RewardItemInfo(100, 104, 1, 1));
  EXPECT_EQ(node->FindDeep("LineText")->Get<widgets::Label>()->text(), ItemRow(100).Name);
  EXPECT_EQ(node->FindDeep("LineFrame")->Get<widgets::Image>()->color, GameDef::GetQualityColor(4));
  auto turret = Turret(0);
  // The same widget also takes an item from the bag; the colour then changes from that of quality
  // 4 to that of 3.
  line.Refresh(*turret);
  EXPECT_EQ(node->FindDeep("LineText")->Get<widgets::Label>()->color, GameDef::GetQualityColor(3));

  // The title consists of two labels, TextTitleBg and TextTitle, which must carry the same text.
  DoubleText title(node.get());
  title.SetText("星枢");
  EXPECT_EQ(node->FindDeep("TextTitleBg")->Get<widgets::Label>()->text(), "星枢");
  EXPECT_EQ(node->FindDeep("TextTitle")->Get<widgets::Label>()->text(), "星枢");
}

TEST_F(ItemWidgets, TheItemPictureShowsStarsOrTheRealm) {
  auto node = Instance("UI/Test/Frame");
  UI_ItemFrame frame(node.get());
  scene::Node* star = node->FindDeep("ImgStar");
  scene::Node* realm = node->FindDeep("ImgRealm");
  // The flash starts out clear through its alpha.
  EXPECT_EQ(node->FindDeep("ImgLvUp")->Get<widgets::Image>()->color.a, 0);

  // Stars and realm share one number: 12 shows the realm badge, 2 the star picture and 0 neither.
  // The one frame is refreshed through all three, so each step also proves that the badge before
  // it is switched off.
  auto turret = Turret(12, 1);
  frame.Refresh(*turret);
  EXPECT_TRUE(realm->active_self());
  EXPECT_FALSE(star->active_self());
  EXPECT_EQ(node->FindDeep("TextRealm")->Get<widgets::Label>()->text(), turret->GetUI_RealmStr());
  EXPECT_EQ(node->Get<widgets::Image>()->sprite_name(), "items/" + std::string(GameDef::GetItemFrameBg(3)));
  EXPECT_EQ(node->FindDeep("ItemIcon")->Get<widgets::Image>()->sprite_name(), "items/" + turret->IconPath());
  EXPECT_TRUE(node->FindDeep("JiImg")->active_self());

  turret->SetStartnum(2);
  frame.Refresh(*turret);
  EXPECT_TRUE(star->active_self());
  EXPECT_FALSE(realm->active_self());
  EXPECT_EQ(star->Get<widgets::Image>()->sprite_name(), "items/" + std::string(GameDef::GetItemStar(2)));

  turret->SetStartnum(0);
  frame.Refresh(*turret);
  EXPECT_FALSE(star->active_self());
  EXPECT_FALSE(realm->active_self());
}

// A slot cell shows an item, then loses it: nothing of the item may stay behind.
TEST_F(ItemWidgets, AnEmptiedCellKeepsNothingOfItsItem) {
  auto node = Instance("layouts/loadout/turret_item");
  // The flags name the optional parts to look up; the checks below read the level, the star and
  // realm badges and the top mark.
  const ItemCellParts parts = FindItemCellParts(node.get(), kCellLevel | kCellGrade | kCellTopMark);
  auto sprite = [](widgets::Image* image) { return image->sprite_name(); };
  auto shown = [&](std::string_view name) { return node->FindDeep(name)->active_self(); };

  auto turret = Turret(2, 1);
  turret->m_ArchItem().set_level(4);
  parts.Show(*turret);
  EXPECT_EQ(sprite(parts.background), "items/" + std::string(GameDef::GetItemBg(3)));
  EXPECT_EQ(sprite(parts.icon), "items/" + turret->IconPath());
  EXPECT_TRUE(shown("Level"));
  EXPECT_EQ(parts.level->text(), "4");
  EXPECT_TRUE(shown("ImgStar"));
  EXPECT_TRUE(shown("JiImg"));

  // An open slot invites with a plus and a closed one shows a lock; both fall back to the
  // background of quality 7 in place of the item's 3.
  for (bool open : {true, false}) {
    parts.ShowEmpty(open);
    EXPECT_EQ(sprite(parts.icon), open ? "items/Item_add" : "items/Icon_PictoIcon_Lock02");
    EXPECT_EQ(sprite(parts.background), "items/" + std::string(GameDef::GetItemBg(7)));
    for (std::string_view part : {"Level", "ImgStar", "ImgRealm", "JiImg"}) EXPECT_FALSE(shown(part)) << part;
  }
}

TEST_F(ItemWidgets, TheLevelUpFlashRisesGoldenAndFades) {
  auto node = Instance("UI/Test/Frame");
  UI_ItemFrame frame(node.get());
  auto* flash = node->FindDeep("ImgLvUp")->Get<widgets::Image>();
  frame.LevelUpEffect();
  EXPECT_EQ(flash->color, glm::vec4(1, 1, 0.1f, 0));
  // The flash climbs from clear to full in 0.4 seconds.
  Tick(0.4f);
  EXPECT_NEAR(flash->color.a, 1, 1e-4);
  frame.LevelUpEffect();  // again at its height: starts over from clear
  EXPECT_EQ(flash->color.a, 0);
  Tick(0.4f);
  // After the restart it takes the whole course again: 0.4 seconds up, then 0.3 down.
  Tick(0.3f);
  EXPECT_NEAR(flash->color.a, 0, 1e-4);
}

// The fusion mark covers the icon: it must go again, or the new item is never seen.
TEST_F(ItemWidgets, TheFusionMarkShowsThenFadesAndHides) {
  auto node = Instance("UI/Test/Frame");
  UI_ItemFrame frame(node.get());
  scene::Node* mark = node->FindDeep("ImgCompound");
  EXPECT_FALSE(mark->active_self());
  // The second round shows that a mark which has faded out and been hidden comes back at full
  // alpha.
  for (int round = 0; round < 2; ++round) {
    frame.CompoundEffect();
    EXPECT_TRUE(mark->active_self());
    EXPECT_EQ(mark->Get<widgets::Image>()->color.a, 1);
    Tick(UI_ItemFrame::kCompoundHold);
    // The end of the hold is where the fade starts, so the mark must still be there.
    EXPECT_TRUE(mark->active_self());
    Tick(UI_ItemFrame::kCompoundFade);
    // A little time past the fade lets the step that hides the mark run.
    Tick(0.05f);
    EXPECT_FALSE(mark->active_self());
  }
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

// Needs no game world: a bare node with a label and the link component is enough.
TEST(LinkClick, ATapOnAnyLinkOpensTheFirstAddress) {
  std::vector<std::string> opened;
  TMP_LinkClick::OpenUrl = [&](const std::string& url) { opened.push_back(url); };
  auto node = scene::Node::Create("Privacy");
  auto& text = node->Add<widgets::Label>();
  text.SetText(
      "阅读<link=https://kestrune.example/privacy>隐私政策</link>与<link=https://kestrune.example/"
      "terms>用户协议</link>");
  node->Add<TMP_LinkClick>();
  // The tap reports the second link, yet the address opened is that of the first link in the text.
  text.on_link.Emit("https://kestrune.example/terms");
  EXPECT_EQ(opened, std::vector<std::string>{"https://kestrune.example/privacy"});
  // The static hook refers to the local list, so it is cleared before that list goes out of scope.
  TMP_LinkClick::OpenUrl = nullptr;
}

}  // namespace
}  // namespace kestrune
