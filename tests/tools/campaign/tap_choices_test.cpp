#include "tap_choices.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace kestrune::campaign {
namespace {

// A shown node as the runner lists it, in tree order: kTap marks a control, kOff one that takes
// no taps now.
enum Kind { kLabel, kTap, kOff };
drive::ShownNode N(const std::string& path, Kind kind = kLabel, const std::string& text = "") {
  drive::ShownNode n;
  n.path = path;
  n.name = path.substr(path.rfind('/') + 1);
  n.text = text;
  n.control = kind != kLabel;
  n.enabled = kind == kTap;
  n.depth = static_cast<int>(std::count(path.begin(), path.end(), '/'));
  return n;
}

std::vector<std::string> Paths(const std::vector<drive::ShownNode>& nodes) {
  std::vector<std::string> paths;
  for (const drive::ShownNode& n : nodes) paths.push_back(n.text.empty() ? n.path : n.path + "=" + n.text);
  return paths;
}

using PathList = std::vector<std::string>;

// Picks are named by path, and by text where cells share a path.
// Each shown tree with the places the player picks from it, in the order it taps them.
TEST(TapChoices, PicksWhatTheWindowShowsOpen) {
  const std::string field = "SetStationWin/Field/Middle/TurretScrollView/";
  const std::string ship = "SetStationWin/Field/Middle/SpaceShipScrollView/";
  const std::string info = "SetTurretWin/TurretInfo/GemRoot/";
  const std::string supply = "ClubWin/SVClub/Content/ResPanel/ResRoot/";
  const std::string club = "ClubWin/SVClub/Content/";
  struct Case {
    const char* what;
    std::vector<drive::ShownNode> (*choose)(const Shown&);
    Shown shown;
    PathList picked;
  };
  const Case cases[] = {
      {"sites: a level shown is a filled site, an unlit one waits for a later level",
       EmptySites,
       {N(field + "TurretItemPrefab", kTap, "filled"), N(field + "TurretItemPrefab/Level", kLabel, "12"),
        N(field + "TurretItemPrefab", kTap, "empty"), N(field + "TurretItemPrefab/Icon"),
        N(field + "Site_2", kOff), N(field + "Site_3", kTap), N("SetStationWin/Site_4", kTap)},
       {field + "TurretItemPrefab=empty", field + "Site_3"}},
      {"berths: a ship's name is a filled berth, a tip tells when a locked one opens",
       EmptySites,
       {N(ship + "SpaceShipSite_0", kTap), N(ship + "SpaceShipSite_0/TitleLine", kLabel, "巡洋舰"),
        N(ship + "SpaceShipSite_1", kTap), N(ship + "SpaceShipSite_2", kTap),
        N(ship + "SpaceShipSite_2/TextTip", kLabel, "501开放")},
       {ship + "SpaceShipSite_1"}},
      {"sockets: one showing its gem is taken, one off belongs to no turret",
       EmptySockets,
       {N(info + "GemProp0", kTap), N(info + "GemProp0/GemImg"), N(info + "GemProp1", kTap),
        N(info + "GemProp2", kOff), N("SetShipyardWin/GemProp0", kTap)},
       {info + "GemProp1"}},
      {"supplies: a sold-out mark beside the button covers a taken one",
       FreeSupplies,
       {N(supply + "SellItem"), N(supply + "SellItem/BtnFree", kTap, "taken"), N(supply + "SellItem/SellOut"),
        N(supply + "SellItem"), N(supply + "SellItem/RewardItem"), N(supply + "SellItem/RewardItem/SellOut"),
        N(supply + "SellItem/BtnFree", kTap, "open"), N(supply + "SellItem"),
        N(supply + "SellItem/BtnFree", kOff), N("ClubWin/SVMarket/Content/SellItem/BtnFree", kTap)},
       {supply + "SellItem/BtnFree=open"}},
      {"ways back: the topmost first, a panel's backdrop too; the hub's own buttons stay",
       WaysBack,
       {N("MainWin/Button_Close", kTap), N("SetStationWin/Btn_Back", kTap),
        N("SetStationWin/AdditionProp", kTap), N("SetStationWin/AdditionProp/Panel"),
        N("LootTenDlg/BtnBg", kOff), N("LootTenDlg/ButClose", kOff)},
       {"SetStationWin/AdditionProp", "SetStationWin/Btn_Back"}},
      {"ways back: a panel that closes on a tap anywhere is tapped, wherever it sits",
       WaysBack,
       {N("MainWin/Btn_Back", kTap), N("MainWin/Station/Props", kTap), N("MainWin/Station/Props/Panel"),
        N("MainWin/Station/Props/Panel/Hint", kLabel, "点击任意处关闭"), N("MainWin/Station/Note", kTap),
        N("MainWin/Station/Note/Hint", kLabel, "点击领取"), N("DeviceWin/Btn_Back", kTap)},
       {"DeviceWin/Btn_Back", "MainWin/Station/Props"}},
      {"ways back: a question left open over a window is answered no first",
       WaysBack,
       {N("SetTurretWin/TopBar/Btn_Back", kTap),
        N("MessageWin/RootBox/MessageBox/Panel/Pair/Btn_Cancel", kTap),
        N("MessageWin/RootBox/MessageBox/Panel/Pair/Btn_Ok", kTap)},
       {"MessageWin/RootBox/MessageBox/Panel/Pair/Btn_Cancel", "SetTurretWin/TopBar/Btn_Back"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Paths(c.choose(c.shown)), c.picked) << c.what;

  // Offers are bought row by row; a sold-out or unlit one is passed over.
  const std::string weapons = club + "TPanel/TurretRoot/SellItem";
  const Shown offers{N(weapons),
                     N(weapons + "/BtnBuy", kTap, "sold"),
                     N(weapons + "/SellOut"),
                     N(weapons),
                     N(weapons + "/BtnBuy", kTap, "open"),
                     N(weapons),
                     N(weapons + "/BtnBuy", kOff),
                     N("ClubWin/SVMarket/Content/MarketRoot/SellItem/BtnBuy", kTap)};
  EXPECT_EQ(Paths(Offers(offers, "TurretRoot")), PathList{weapons + "/BtnBuy=open"});
  EXPECT_EQ(Paths(Offers(offers, "MarketRoot")),
            PathList{"ClubWin/SVMarket/Content/MarketRoot/SellItem/BtnBuy"});

  // A grid's cells are the controls right below its content, not the buttons inside a cell.
  const Shown grid{N("SetTurretWin/Views/ScrollView/Content/ItemPrefab2", kTap),
                   N("SetTurretWin/Views/ScrollView/Content/ItemPrefab2/Btn_Lock", kTap),
                   N("SetTurretWin/Views/ScrollView/Content/Title"),
                   N("SetShipyardWin/ShipScrollView/Content/ItemPrefab2", kTap)};
  EXPECT_EQ(Paths(Cells(grid, "SetTurretWin")),
            PathList{"SetTurretWin/Views/ScrollView/Content/ItemPrefab2"});
  // A weapon on a site shows where it stands, a spare raised once its level, the selected one
  // its frame; a recycling grid's cells are read row by row on the screen, not in tree order.
  const std::string cell = "SetTurretWin/Views/ScrollView/Content/ItemPrefab2";
  auto at = [&](const char* name, float x, float y) {
    drive::ShownNode n = N(cell, kTap, name);
    n.centre = {x, y};
    return n;
  };
  const Shown bag{at("fresh", 356, 480),
                  at("mounted", 172, 296),
                  N(cell + "/State"),
                  N(cell + "/State/ImaState"),
                  at("raised", 172, 480.4f),
                  N(cell + "/Level"),
                  N(cell + "/Level/Text_Level", kLabel, "10"),
                  N(cell + "/Select"),
                  at("beside", 356, 296),
                  N("SetTurretWin/Views/ScrollView/Content/ItemPrefab2/Btn_Lock", kTap)};
  EXPECT_EQ(Paths(UsedCells(bag, "SetTurretWin")), PathList{cell + "=mounted"});
  std::vector<std::string> read;
  for (const GridCell& c : GridCells(bag, "SetTurretWin"))
    read.push_back(c.cell.text + (c.used ? " used" : "") + (c.raised ? " raised" : "") +
                   (c.selected ? " selected" : ""));
  EXPECT_EQ(read, (PathList{"mounted used", "beside", "raised raised selected", "fresh"}));
}

// The turret panel's rows of extra properties show a lock each until the turret reaches their
// quality; a gold turret shows its gold row instead, a starred one its sockets.
TEST(TapChoices, ReadsATurretsQualityOffItsLockedRows) {
  const std::string panel = "SetTurretWin/TurretInfo/";
  auto rows = [&](int locked) {
    Shown shown{N(panel + "TitleLineColor/LineText", kLabel, "磁轨炮"), N(panel + "NPropertyRoot")};
    int row = 0;
    for (const char* grade : {"blue", "Purple", "Orange", "Red"}) {
      const std::string at = panel + "NPropertyRoot/property_" + grade;
      shown.push_back(N(at));
      shown.push_back(N(at + "/TextPro", kLabel, "攻击+10%"));
      if (row++ >= 4 - locked) shown.push_back(N(at + "/Image"));
    }
    return shown;
  };
  const std::pair<Shown, std::optional<int>> cases[] = {
      {rows(4), 1},  // white and green look alike
      {rows(3), 2},
      {rows(1), 4},  // orange: only the red row is locked
      {rows(0), 5},
      {{N(panel + "GPropertyRoot"), N(panel + "GPropertyRoot/TextPro_Glod", kLabel, "攻击(+1/100)")}, 6},
      {{N(panel + "GemRoot"), N(panel + "GemRoot/GemProp0", kTap)}, 6},
      {{N("SetShipyardWin/NPropertyRoot"), N("SetShipyardWin/NPropertyRoot/property_blue/Image")},
       std::nullopt},
  };
  for (const auto& [shown, quality] : cases) EXPECT_EQ(ShownQuality(shown), quality) << Paths(shown).back();
}

// A gear dialog sets the worn piece over the one offered; the offer is taken when it shows more
// property rows, or as many and a larger property, or all that and a higher level.
TEST(TapChoices, ReadsWhichGearIsStronger) {
  auto card = [](const std::string& root, int rows, const char* prop, const char* level) {
    Shown c{N(root), N(root + "/TextLevel", kLabel, level)};
    if (*prop) c.push_back(N(root + "/TextProp", kLabel, prop));
    for (int i = 0; i < rows; ++i) {
      c.push_back(N(root + "/property" + std::to_string(i)));
      c.push_back(N(root + "/property" + std::to_string(i) + "/TextNum", kLabel, "3"));
    }
    return c;
  };
  auto dialog = [&](Shown now, const Shown& offered) {
    Shown d{N("EquipReplaceDlg"), N("EquipReplaceDlg/Panel")};
    now.insert(now.end(), offered.begin(), offered.end());
    d.insert(d.end(), now.begin(), now.end());
    return d;
  };
  const std::string worn = "EquipReplaceDlg/Panel/UI_DeviceItem0",
                    offered = "EquipReplaceDlg/Panel/UI_DeviceItem1";
  struct Case {
    const char* what;
    Shown shown;
    bool stronger;
  };
  const Case cases[] = {
      {"a better quality shows more rows, whatever its level",
       dialog(card(worn, 2, "", "等级:30/40"), card(offered, 3, "", "等级:1/40")), true},
      {"fewer rows is weaker", dialog(card(worn, 3, "", "等级:1/40"), card(offered, 2, "", "等级:9/40")),
       false},
      {"as many rows: the higher level",
       dialog(card(worn, 2, "", "等级:4/40"), card(offered, 2, "", "等级:12/40")), true},
      {"a magic weapon by its shown property",
       dialog(card(worn, 0, "攻击+1.2万", "等阶:练气"), card(offered, 0, "攻击+9000", "等阶:筑基")), false},
      {"the same piece is no gain", dialog(card(worn, 1, "", "等级:5/40"), card(offered, 1, "", "等级:5/40")),
       false},
      {"a dialog still filling in shows one card", card(worn, 3, "", "等级:1/40"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(OfferedStronger(c.shown, "EquipReplaceDlg"), c.stronger) << c.what;

  // Magic weapons worn together make a formation: a piece of the set wanted beats one outside
  // it whatever they show, and two alike in that go by strength again.
  auto named = [&](const std::string& root, const char* name, const char* prop) {
    Shown c = card(root, 0, prop, "等阶:1阶");
    c.insert(c.begin() + 1,
             {N(root + "/TitleLineColor"), N(root + "/TitleLineColor/LineText", kLabel, name)});
    return c;
  };
  const std::vector<std::string> set = {"乾坤镜", "玲珑塔", "混元伞", "太虚鼎"};
  const Case sets[] = {
      {"a set piece for a stronger outsider",
       dialog(named(worn, "紫霄剑", "灵爆术 攻击力+20%"), named(offered, "乾坤镜", "玄甲护体 防御加成+5%")),
       true},
      {"an outsider for a set piece",
       dialog(named(worn, "玲珑塔", "燃灵诀 攻击加成+5%"), named(offered, "紫霄剑", "灵爆术 攻击力+20%")),
       false},
      {"a stronger copy of a set piece",
       dialog(named(worn, "混元伞", "万剑诀 攻击力+5%"), named(offered, "混元伞", "万剑诀 攻击力+9%")), true},
  };
  for (const Case& c : sets)
    EXPECT_EQ(OfferedStronger(c.shown, "EquipReplaceDlg", set), c.stronger) << c.what;
  EXPECT_TRUE(OfferedStronger(sets[1].shown, "EquipReplaceDlg")) << "no set wanted: by strength";
}

// The station's filled places, and the list a selected place offers, strongest first; a row
// whose fit button is off is no offer.
TEST(TapChoices, FitsTheStrongestListedRow) {
  const std::string site = "SetStationWin/Field/Station/";
  const std::string berth = "SetStationWin/Field/SpaceShipSite_0";
  const Shown station{N(site + "Site_0_0", kTap),
                      N(site + "Site_0_0/Level"),
                      N(site + "Site_0_1", kTap),
                      N(berth, kTap),
                      N(berth + "/TitleLine"),
                      N(berth + "/TurretRoot/TurretItemPrefab", kTap, "empty"),
                      N("SetStationWin/Field/SpaceShipSite_1", kTap),
                      N("SetStationWin/Field/SpaceShipSite_1/TextTip", kLabel, "第6章开放")};
  EXPECT_EQ(Paths(FilledSites(station)), (PathList{site + "Site_0_0", berth}));
  EXPECT_EQ(Paths(EmptySites(station)),
            (PathList{site + "Site_0_1", berth + "/TurretRoot/TurretItemPrefab=empty"}));

  const std::string row = "SetStationWin/Field/Middle/TurretScrollView/Content/StationListItem";
  auto listed = [&](const char* power, Kind fit, const char* name) {
    return Shown{N(row), N(row + "/PowerTag/TextPower", kLabel, power), N(row + "/Btn_Replace", fit, name)};
  };
  Shown list;
  for (const Shown& r : {listed("6981", kTap, "weak"), listed("1.5万", kTap, "strong"),
                         listed("9万", kOff, "off"), listed("1万", kTap, "middle")})
    list.insert(list.end(), r.begin(), r.end());
  std::vector<std::string> order;
  for (const Listed& l : ListedByPower(list)) order.push_back(l.replace.text + " " + std::to_string(l.power));
  EXPECT_EQ(order, (PathList{"strong 15000", "middle 10000", "weak 6981"}));
}

// Ships of the fleet formation whose kind no berth shows come first, strongest first among
// them; a kind already berthed ranks by power with the rest.
TEST(TapChoices, PrefersFormationShipsNotYetBerthed) {
  const std::string berth = "SetStationWin/Field/SpaceShipSite_";
  const std::string row = "SetStationWin/Field/Middle/SpaceShipScrollView/Content/StationListItem";
  Shown shown{N(berth + "0", kTap), N(berth + "0/TitleLine", kLabel, "白虎级"), N(berth + "1", kTap),
              N(berth + "2", kTap), N(berth + "2/TextTip", kLabel, "第6章开放")};
  for (const auto& [power, name] :
       {std::pair{"3万", "白虎级"}, {"2万", "巡星舟"}, {"5000", "玄武级"}, {"1万", "青龙级"}}) {
    for (const drive::ShownNode& n : {N(row), N(row + "/PowerTag/TextPower", kLabel, power),
                                      N(row + "/TextName", kLabel, name), N(row + "/Btn_Replace", kTap)})
      shown.push_back(n);
  }
  std::vector<Listed> rows = ListedByPower(shown);
  PreferFormationShips(shown, rows);
  std::vector<std::string> order;
  for (const Listed& l : rows) order.push_back(l.name);
  EXPECT_EQ(order, (PathList{"青龙级", "玄武级", "白虎级", "巡星舟"}));
}

// A weapon that stands on two sites is refused while the site to its right holds one: that
// neighbour is the one to take down (none at a row's end, or once it is empty), and the row
// that taking it down adds to the list gives its power.
TEST(TapChoices, FindsTheNeighbourAWideWeaponNeeds) {
  EXPECT_TRUE(NeedsRightSite("末日审判需要占据右边相邻的空炮台位！"));
  EXPECT_FALSE(NeedsRightSite("升级所需资源不足！"));
  const std::string at = "SetStationWin/Field/Station/";
  const Shown station{N(at + "Site_0_6", kTap),
                      N(at + "Site_0_7", kTap),
                      N(at + "Site_0_7/Level"),
                      N(at + "Site_1_0", kTap),
                      N(at + "Site_1_0/Level"),
                      N(at + "Site_1_6", kTap),
                      N(at + "Site_1_7", kTap),
                      N(at + "Site_1_10", kTap),
                      N(at + "Site_1_10/Level"),
                      N(at + "Site_2_7", kTap),
                      N("SetStationWin/Field/SpaceShipSite_0", kTap)};
  const struct {
    const char* site;
    std::optional<std::string> neighbour;
  } sites[] = {{"Site_0_6", at + "Site_0_7"},  // filled: taken down first
               {"Site_1_6", std::nullopt},     // empty already
               {"Site_0_7", std::nullopt},     // a row's end: the next row's first is no neighbour
               {"Site_1_1", std::nullopt},     // Site_1_10 is no neighbour of Site_1_1
               {"SpaceShipSite_0", std::nullopt}};
  for (const auto& [site, neighbour] : sites) {
    const std::optional<drive::ShownNode> found = FilledRightOf(station, N(at + site, kTap));
    EXPECT_EQ(found ? std::optional(found->path) : std::nullopt, neighbour) << site;
  }

  auto powers = [](std::initializer_list<int64_t> shown) {
    std::vector<Listed> rows;
    for (int64_t p : shown) rows.push_back({{}, p, ""});
    return rows;
  };
  EXPECT_EQ(NewlyListed(powers({53000, 9000, 9000}), powers({53000, 12000, 9000, 9000})), 12000);
  EXPECT_EQ(NewlyListed(powers({53000, 9000}), powers({53000, 9000, 9000})), 9000) << "a twin of a spare";
  EXPECT_EQ(NewlyListed(powers({53000}), powers({53000})), std::nullopt) << "nothing came down";
}

TEST(TapChoices, ReadsShownNumbersPricesAndTips) {
  const std::pair<const char*, int64_t> numbers[] = {{"17", 17},
                                                     {"43k", 43000},
                                                     {"2.54M", 2540000},
                                                     {"10.2万", 102000},
                                                     {"1.5亿", 150000000},
                                                     {"3万亿", 3000000000000},
                                                     {"", 0}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(ReadNumber(text), value) << text;
  EXPECT_TRUE(Red("<color=red>1200</color><color=white>/300</color>"));
  EXPECT_FALSE(Red("300/1200"));
  for (const char* no : {"升级所需资源不足！", "人物升级到80级解锁", "今日点击次数已经用完！", ""})
    EXPECT_TRUE(SaysNo(no)) << no;
  for (const char* yes : {"获得:<#A0A7BA>磁轨炮</color>+1", "恭喜你，技能突破到练气第1层！"})
    EXPECT_FALSE(SaysNo(yes)) << yes;
  const std::pair<const char*, std::optional<int>> grades[] = {{"获得:<#A0A7BA>星辰沙</color>+1", 0},
                                                               {"获得:<#8D4ADA>星辰沙</color>+1", 3},
                                                               {"合成需要的材料不足", std::nullopt},
                                                               {"<color=red>2</color>", std::nullopt}};
  for (const auto& [tip, grade] : grades) EXPECT_EQ(TipGrade(tip), grade) << tip;
}

// The sand view's stacks in the grid's order, each with the count its cell shows: a single
// one shows none. The grid's cells come in the tree out of order once it has recycled them.
TEST(TapChoices, ReadsTheStacksOfAGrid) {
  const std::string grid = "SetTurretWin/Views/MatViewRoot/MatScrollView/Content/";
  auto cell = [&](float x, float y) {
    drive::ShownNode n = N(grid + "ItemPrefab2", kTap);
    n.centre = {x, y};
    return n;
  };
  const Shown shown{cell(356, 686), N(grid + "ItemPrefab2/Number/Text_Number", kLabel, "7"), cell(172, 870),
                    cell(172, 686), N(grid + "ItemPrefab2/Select")};
  std::vector<std::pair<float, int64_t>> read;
  for (const Stack& s : Stacks(shown, "SetTurretWin/Views/MatViewRoot"))
    read.emplace_back(s.cell.centre.x, s.count);
  EXPECT_EQ(read, (std::vector<std::pair<float, int64_t>>{{172, 1}, {356, 7}, {172, 1}}));
}

// A gear window opened on an empty slot shows, beside it, a piece worn in another slot: the row
// of slots says whether the one opened (marked selected) wears anything.
TEST(TapChoices, ReadsWhetherTheOpenedSlotWearsAPiece) {
  auto row = [](const char* slots, bool firstFilled, const char* mark, int selected) {
    Shown shown{N("MagicWeaponWin"), N(std::string("MagicWeaponWin/") + slots)};
    for (int i = 0; i < 2; ++i) {
      const std::string cell = std::string("MagicWeaponWin/") + slots + "/Item" + std::to_string(i);
      shown.push_back(N(cell, kTap));
      shown.push_back(N(cell + "/ItemIcon"));
      if (i == 0 && firstFilled) shown.push_back(N(cell + "/" + mark));
      if (i == selected) shown.push_back(N(cell + "/Select"));
    }
    shown.push_back(N("MagicWeaponWin/DeviceInfo/Btn_Unload", kTap));
    return shown;
  };
  EXPECT_EQ(SelectedSlotFilled(row("MagicSlots", true, "ImgRealm", 0)), true)
      << "a magic weapon shows its grade";
  EXPECT_EQ(SelectedSlotFilled(row("DeviceSlots", true, "Level", 0)), true) << "a device shows its level";
  EXPECT_EQ(SelectedSlotFilled(row("MagicSlots", true, "ImgRealm", 1)), false) << "the next slot is empty";
  EXPECT_EQ(SelectedSlotFilled(row("Toggles", true, "Level", 0)), std::nullopt) << "no row of slots";
}

}  // namespace
}  // namespace kestrune::campaign
