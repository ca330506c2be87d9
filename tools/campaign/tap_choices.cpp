/*
 * Answers questions about one snapshot of the screen: which controls take a tap, what they show
 * and which choice is better. A snapshot is a flat list in tree order, a parent before its
 * children, so a node's subtree is the run of deeper nodes right after it, and the scans below
 * rest on that. Small readers such as Inside, IsCell, PlaceAt and ReadNumber feed the choices the
 * header offers. No tap is made here, and the nodes handed back are copies that tell of the moment
 * of the snapshot.
 */
#include "tap_choices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

#include "core/def/game_def.h"

namespace kestrune::campaign {
namespace {

// Whether the node at `i` shows a node of that name inside it. Cells of a list often share one
// name, so what belongs to a cell is found by the tree's order and depths, not by path.
bool Inside(const Shown& shown, size_t i, const std::string& name) {
  // The first node no deeper than `i` ends its subtree, so a same-named cell further on is not
  // searched. The node itself is not tested.
  for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k)
    if (shown[k].name == name) return true;
  return false;
}

// Whether the node at `i` has a shown sibling of that name.
bool BesideIt(const Shown& shown, size_t i, const std::string& name) {
  // Walking back to the nearest shallower node finds the parent; the scan then covers the parent's
  // subtree, and the depth test keeps siblings and drops their children.
  size_t parent = i;
  while (parent > 0 && shown[parent].depth >= shown[i].depth) --parent;
  for (size_t k = parent + 1; k < shown.size() && shown[k].depth > shown[parent].depth; ++k)
    if (shown[k].depth == shown[i].depth && shown[k].name == name) return true;
  return false;
}

bool Takes(const drive::ShownNode& n) { return n.control && n.enabled; }

// A cell of a window's grid or list: a control right below a `Content`.
bool IsCell(const drive::ShownNode& n, const std::string& window) {
  if (!n.control || !StartsWith(n.path, window + "/")) return false;
  const size_t content = n.path.rfind("/Content/");
  // "/Content/" is nine characters long, so this looks for a further slash after the cell's own
  // name: "Win/List/Content/Cell" passes, a button inside that cell does not.
  return content != std::string::npos && n.path.find('/', content + 9) == std::string::npos;
}

}  // namespace

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool Red(const std::string& text) { return StartsWith(text, "<color=red>"); }

int64_t ReadNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  const std::string unit = end ? end : "";
  // The first match wins, so "万亿" must stand before "万", its own beginning; otherwise 2万亿 would
  // read as 20000.
  static const std::pair<const char*, double> kUnits[] = {
      {"万亿", 1e12}, {"亿", 1e8}, {"万", 1e4}, {"k", 1e3}, {"K", 1e3}, {"M", 1e6}, {"B", 1e9}, {"T", 1e12}};
  for (const auto& [name, scale] : kUnits)
    if (StartsWith(unit, name)) return static_cast<int64_t>(value * scale + 0.5);
  return static_cast<int64_t>(value);
}

// Any tip without one of these two openings counts as a refusal, an empty one included.
bool SaysNo(const std::string& tip) { return !StartsWith(tip, "获得") && !StartsWith(tip, "恭喜"); }

// The prefix is compared as plain text, so without a closing slash "Win/Tab" also takes in
// "Win/Table".
std::vector<drive::ShownNode> Controls(const Shown& shown, const std::string& prefix,
                                       const std::string& name) {
  std::vector<drive::ShownNode> found;
  for (const drive::ShownNode& n : shown)
    if (n.control && n.enabled && n.name == name && StartsWith(n.path, prefix)) found.push_back(n);
  return found;
}

namespace {

// kNone covers more than nodes that are no place at all: a site that takes no taps now and a berth
// that is not open yet land here too, so neither list offers them.
enum class Place { kNone, kEmpty, kFilled };

// A turret site shows its turret's level; a berth names its ship, or says when it opens.
Place PlaceAt(const Shown& shown, size_t i) {
  const drive::ShownNode& n = shown[i];
  if (!Takes(n) || !StartsWith(n.path, "SetStationWin/Field/")) return Place::kNone;
  if (StartsWith(n.name, "Site_") || n.name == "TurretItemPrefab")
    return Inside(shown, i, "Level") ? Place::kFilled : Place::kEmpty;
  if (!StartsWith(n.name, "SpaceShipSite_")) return Place::kNone;
  // The ship's title is looked for before the tip, so a berth that shows both counts as filled.
  if (Inside(shown, i, "TitleLine")) return Place::kFilled;
  return Inside(shown, i, "TextTip") ? Place::kNone : Place::kEmpty;
}

std::vector<drive::ShownNode> Places(const Shown& shown, Place kind) {
  std::vector<drive::ShownNode> found;
  for (size_t i = 0; i < shown.size(); ++i)
    if (PlaceAt(shown, i) == kind) found.push_back(shown[i]);
  return found;
}

}  // namespace

std::vector<drive::ShownNode> EmptySites(const Shown& shown) { return Places(shown, Place::kEmpty); }

std::vector<drive::ShownNode> FilledSites(const Shown& shown) { return Places(shown, Place::kFilled); }

void PreferFormationShips(const Shown& shown, std::vector<Listed>& rows) {
  static const std::vector<std::string> kinds = {"青龙", "白虎", "朱雀", "玄武"};
  std::vector<std::string> missing;
  for (const std::string& kind : kinds) {
    bool berthed = false;
    for (size_t i = 0; i < shown.size() && !berthed; ++i) {
      if (PlaceAt(shown, i) != Place::kFilled || !StartsWith(shown[i].name, "SpaceShipSite_")) continue;
      // Every text below the berth is searched, since the kind is part of a longer ship name.
      for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k)
        berthed = berthed || shown[k].text.find(kind) != std::string::npos;
    }
    if (!berthed) missing.push_back(kind);
  }
  // The partition must be stable to keep the order by power inside both groups. With one kind
  // missing and rows of 90, 70 and 50 where the 50 is of that kind, the result is 50, 90, 70. When
  // no kind is missing the rows stay as they were.
  std::ranges::stable_partition(rows, [&](const Listed& row) {
    return std::ranges::any_of(missing,
                               [&](const std::string& k) { return row.name.find(k) != std::string::npos; });
  });
}

// A row whose replace button is absent or disabled is left out. A row without a power text counts
// as 0, and equal powers keep their tree order.
std::vector<Listed> ListedByPower(const Shown& shown) {
  std::vector<Listed> found;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].name != "StationListItem" || !StartsWith(shown[i].path, "SetStationWin/Field/Middle/"))
      continue;
    Listed row;
    bool takes = false;
    for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k) {
      if (shown[k].name == "TextPower") row.power = ReadNumber(shown[k].text);
      if (shown[k].name == "TextName") row.name = shown[k].text;
      if (shown[k].name == "Btn_Replace" && Takes(shown[k])) row.replace = shown[k], takes = true;
    }
    if (takes) found.push_back(row);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Listed& a, const Listed& b) { return a.power > b.power; });
  return found;
}

bool NeedsRightSite(const std::string& tip) { return tip.find("右边相邻") != std::string::npos; }

std::optional<drive::ShownNode> FilledRightOf(const Shown& shown, const drive::ShownNode& site) {
  int row = 0, column = 0;
  // Both numbers must be read, so a berth or a site named "TurretItemPrefab" has no right
  // neighbour here.
  if (std::sscanf(site.name.c_str(), "Site_%d_%d", &row, &column) != 2) return std::nullopt;
  const std::string right = "Site_" + std::to_string(row) + "_" + std::to_string(column + 1);
  for (const drive::ShownNode& n : FilledSites(shown))
    if (n.name == right) return n;
  return std::nullopt;
}

std::optional<int64_t> NewlyListed(const std::vector<Listed>& before, const std::vector<Listed>& after) {
  // Powers can repeat, so copies are counted: from 50, 30 to 50, 50, 30 the second 50 finds no
  // partner and is the answer.
  std::multiset<int64_t> was;
  for (const Listed& row : before) was.insert(row.power);
  for (const Listed& row : after) {
    const auto seen = was.find(row.power);
    if (seen == was.end()) return row.power;
    // Erasing by iterator removes one copy; erasing by value would drop all equal ones and make an
    // old row look new.
    was.erase(seen);
  }
  return std::nullopt;
}

std::vector<drive::ShownNode> Cells(const Shown& shown, const std::string& window) {
  std::vector<drive::ShownNode> cells;
  for (const drive::ShownNode& n : shown)
    if (IsCell(n, window)) cells.push_back(n);
  return cells;
}

std::vector<drive::ShownNode> UsedCells(const Shown& shown, const std::string& window) {
  std::vector<drive::ShownNode> found;
  for (size_t i = 0; i < shown.size(); ++i)
    if (IsCell(shown[i], window) && Inside(shown, i, "State")) found.push_back(shown[i]);
  return found;
}

// What `read` makes of each cell of a window's grid, row by row from the top.
template <typename Read>
auto InGridOrder(const Shown& shown, const std::string& window, Read read) {
  // The element type is whatever `read` returns; the sort below needs it to have a `cell` member.
  std::vector<decltype(read(size_t{}))> cells;
  for (size_t i = 0; i < shown.size(); ++i)
    if (IsCell(shown[i], window)) cells.push_back(read(i));
  std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    // Cells of one row sit at one height, give or take a rounding.
    if (std::abs(a.cell.centre.y - b.cell.centre.y) > 1) return a.cell.centre.y < b.cell.centre.y;
    return a.cell.centre.x < b.cell.centre.x;
  });
  return cells;
}

std::vector<GridCell> GridCells(const Shown& shown, const std::string& window) {
  return InGridOrder(shown, window, [&](size_t i) {
    return GridCell{shown[i], Inside(shown, i, "State"), Inside(shown, i, "Level"),
                    Inside(shown, i, "Select")};
  });
}

std::vector<Stack> Stacks(const Shown& shown, const std::string& window) {
  return InGridOrder(shown, window, [&](size_t i) {
    // The count starts at 1 from the struct and stays so when the cell shows no number.
    Stack stack{shown[i]};
    for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k)
      if (shown[k].name == "Text_Number") stack.count = ReadNumber(shown[k].text);
    return stack;
  });
}

namespace {

// The first number a text shows, "等级:12/40" reading 12.
int64_t FirstNumber(const std::string& text) {
  const size_t digit = text.find_first_of("0123456789");
  return digit == std::string::npos ? 0 : ReadNumber(text.substr(digit));
}

}  // namespace

bool OfferedStronger(const Shown& shown, const std::string& dialog, const std::vector<std::string>& wanted) {
  // A card is read as (property rows, shown property, level), in the dialog's order, with the
  // name on its title line.
  std::vector<std::tuple<int, int64_t, int64_t>> cards;
  std::vector<bool> isWanted;
  std::vector<int> depths;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!StartsWith(shown[i].path, dialog + "/") || !StartsWith(shown[i].name, "UI_")) continue;
    // The first match sets the depth of a card; deeper "UI_" nodes are pieces of one and must not
    // be counted as cards.
    if (!depths.empty() && shown[i].depth > depths.front()) continue;  // a part of a card
    std::tuple<int, int64_t, int64_t> card{};
    bool named = false;
    for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k) {
      const std::string& name = shown[k].name;
      // Nine characters means "property" and one more, so a container with a longer name adds no
      // row.
      if (StartsWith(name, "property") && name.size() == 9) ++std::get<0>(card);
      if (name == "TextProp") std::get<1>(card) = FirstNumber(shown[k].text);
      if (name == "TextLevel") std::get<2>(card) = FirstNumber(shown[k].text);
      if (name == "LineText") named = std::ranges::find(wanted, shown[k].text) != wanted.end();
    }
    cards.push_back(card);
    isWanted.push_back(named);
    depths.push_back(shown[i].depth);
  }
  // Without exactly two cards there is nothing to compare, and the answer is no.
  if (cards.size() != 2) return false;
  if (isWanted[0] != isWanted[1]) return isWanted[1];
  // Tuples compare from the left: (3, 100, 1) beats (2, 900, 40) on rows alone, and the level
  // decides when the first two are equal. A full tie keeps the worn piece.
  return cards[1] > cards[0];
}

std::optional<bool> SelectedSlotFilled(const Shown& shown) {
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string& path = shown[i].path;
    const size_t slash = path.rfind('/');
    // The parent's name has to end in "Slots". The test for a slash before position 5 comes first
    // because the unsigned subtraction would wrap.
    if (!shown[i].control || slash == std::string::npos || slash < 5 ||
        path.compare(slash - 5, 5, "Slots") != 0 || !Inside(shown, i, "Select"))
      continue;
    return Inside(shown, i, "Level") || Inside(shown, i, "ImgRealm");
  }
  return std::nullopt;
}

std::optional<int> ShownQuality(const Shown& shown) {
  constexpr int kRed = 5, kGold = 6;
  const std::string panel = "SetTurretWin/TurretInfo/";
  // Unset means no turret panel was seen, while 0 means its rows are there with no lock left.
  std::optional<int> locks;
  for (const drive::ShownNode& n : shown) {
    if (n.path == panel + "GPropertyRoot" || n.path == panel + "GemRoot") return kGold;
    if (n.path == panel + "NPropertyRoot") locks = locks.value_or(0);
    if (StartsWith(n.path, panel + "NPropertyRoot/property_") && n.name == "Image")
      locks = locks.value_or(0) + 1;
  }
  if (!locks) return std::nullopt;
  // Four locks give 1, three give 2 and none gives 5; the lower bound keeps extra locks from going
  // below 1.
  return std::max(1, kRed - *locks);
}

std::optional<int> TipGrade(const std::string& tip) {
  // The grade is the colour's index in the table. If a tip holds several colours, the lowest index
  // wins, not the first in the text.
  for (size_t q = 0; q < GameDef::StrColorQuality.size(); ++q)
    if (tip.find("<" + std::string(GameDef::StrColorQuality[q]) + ">") != std::string::npos)
      return static_cast<int>(q);
  return std::nullopt;
}

std::vector<drive::ShownNode> EmptySockets(const Shown& shown) {
  std::vector<drive::ShownNode> found;
  for (size_t i = 0; i < shown.size(); ++i)
    if (Takes(shown[i]) && StartsWith(shown[i].path, "SetTurretWin/TurretInfo/") &&
        StartsWith(shown[i].name, "GemProp") && !Inside(shown, i, "GemImg"))
      found.push_back(shown[i]);
  return found;
}

// The controls of that name under `within` whose cell shows no sold-out mark beside them.
static std::vector<drive::ShownNode> NotSoldOut(const Shown& shown, const std::string& within,
                                                const std::string& name) {
  std::vector<drive::ShownNode> found;
  for (size_t i = 0; i < shown.size(); ++i)
    if (Takes(shown[i]) && shown[i].name == name && shown[i].path.find(within) != std::string::npos &&
        !BesideIt(shown, i, "SellOut"))
      found.push_back(shown[i]);
  return found;
}

std::vector<drive::ShownNode> WaysBack(const Shown& shown) {
  static const std::string kWays[] = {"Btn_Back",     "Button_Close", "ButClose",
                                      "AdditionProp", "BtnBg",        "Btn_Cancel"};
  // The control a "tap anywhere" hint sits in is the panel that closes on a tap.
  std::vector<bool> anywhere(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!StartsWith(shown[i].text, "点击任意处")) continue;
    // Climbs from the hint through its ancestors: `depth` falls with each one found, so siblings
    // and their children are passed over. The nearest ancestor that takes taps is marked and the
    // climb ends.
    for (int k = static_cast<int>(i), depth = shown[i].depth; k-- > 0 && depth > 0;) {
      if (shown[k].depth >= depth) continue;
      depth = shown[k].depth;  // an ancestor of the hint
      if (Takes(shown[k])) {
        anywhere[k] = true;
        break;
      }
    }
  }
  std::vector<drive::ShownNode> found;
  // Goes from the end because later nodes are to come first; the test with the decrement inside
  // lets an unsigned index reach 0 without wrapping.
  for (size_t i = shown.size(); i-- > 0;) {
    const drive::ShownNode& n = shown[i];
    // A panel marked by its hint counts even under "MainWin/", where the named buttons are
    // ignored.
    if (anywhere[i] || (Takes(n) && !StartsWith(n.path, "MainWin/") &&
                        std::find(std::begin(kWays), std::end(kWays), n.name) != std::end(kWays)))
      found.push_back(n);
  }
  return found;
}

std::vector<drive::ShownNode> FreeSupplies(const Shown& shown) {
  return NotSoldOut(shown, "ClubWin/SVClub/Content/ResPanel/", "BtnFree");
}

std::vector<drive::ShownNode> Offers(const Shown& shown, const std::string& row) {
  std::vector<drive::ShownNode> found;
  // The slashes on both sides make `row` match a whole path part, so "Row1" does not take in
  // "Row10".
  for (const drive::ShownNode& n : NotSoldOut(shown, "/" + row + "/", "BtnBuy"))
    if (StartsWith(n.path, "ClubWin/")) found.push_back(n);
  return found;
}

}  // namespace kestrune::campaign
