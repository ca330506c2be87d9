#pragma once
// What the campaign player reads off a shown tree: which places are empty, which offers can
// be taken, what a shown number says. Each choice sees only what `Runner::Snapshot` gives, so
// the player decides as a person looking at the screen would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drive/runner.h"

namespace kestrune::campaign {

using Shown = std::vector<drive::ShownNode>;

bool StartsWith(const std::string& s, const std::string& prefix);
// A cost shown in red is one the player cannot pay.
bool Red(const std::string& text);
// A shown number as a person reads it, short forms included: "43k", "10.2万", "1.5亿".
int64_t ReadNumber(const std::string& text);
// Whether a tip says no, not what a tap gained ("获得…") or what it achieved ("恭喜…").
bool SaysNo(const std::string& tip);
// The shown controls of that name below `prefix` that take taps now, in tree order.
std::vector<drive::ShownNode> Controls(const Shown& shown, const std::string& prefix,
                                       const std::string& name);
// The empty places of the station window: a turret site shows no level, a berth neither the
// name of its ship nor when it opens.
std::vector<drive::ShownNode> EmptySites(const Shown& shown);
// The filled places of the station window: sites that show a level, berths that name a ship.
std::vector<drive::ShownNode> FilledSites(const Shown& shown);
// A row of the station window's list: its fit button and the power it shows.
struct Listed {
  drive::ShownNode replace;
  int64_t power = 0;
  std::string name;
};
// The rows of the station window's list that can be fitted now, strongest first.
std::vector<Listed> ListedByPower(const Shown& shown);
// The list's rows with the ships of the fleet formation whose kind no berth shows yet put
// first (strongest first among them), as a person filling berths to make the formation would.
void PreferFormationShips(const Shown& shown, std::vector<Listed>& rows);
// Whether a refusal says the weapon stands on the site to its right as well, which is taken.
bool NeedsRightSite(const std::string& tip);
// The turret site right of `site` on the station ("Site_1_3", "Site_1_4") when it holds a
// weapon; none at a row's end, or when that site is empty or taken by its left neighbour.
std::optional<drive::ShownNode> FilledRightOf(const Shown& shown, const drive::ShownNode& site);
// The power the list shows once more than it did before: the row a weapon taken down added.
std::optional<int64_t> NewlyListed(const std::vector<Listed>& before, const std::vector<Listed>& after);
// The cells of a window's scrolling grid or list (the controls right below a `Content`).
std::vector<drive::ShownNode> Cells(const Shown& shown, const std::string& window);
// The cells of a window's grid that show the mark of being in use.
std::vector<drive::ShownNode> UsedCells(const Shown& shown, const std::string& window);
// A cell of a window's grid as a person reads it: whether it shows the mark of being in use,
// a level (a spare raised once can merge no more) or the frame of being selected.
struct GridCell {
  drive::ShownNode cell;
  bool used = false;
  bool raised = false;
  bool selected = false;
};
// The cells of a window's grid in the order the grid lays them out, row by row from the top:
// a recycling grid reuses its cells, so their order in the tree says nothing.
std::vector<GridCell> GridCells(const Shown& shown, const std::string& window);
// Whether a gear dialog's second card (the one offered) reads stronger than its first (the one
// worn): more property rows shown (a better quality), then a larger shown property, then a
// higher level. A piece named in `wanted` (one of a set worn together) beats one that is not.
bool OfferedStronger(const Shown& shown, const std::string& dialog,
                     const std::vector<std::string>& wanted = {});
// Whether the slot selected in a gear window's row of slots shows a piece (its level or grade);
// none when the window has no row of slots. The panel beside it may show a piece worn in
// another slot.
std::optional<bool> SelectedSlotFilled(const Shown& shown);
// The quality of the turret the turret window's panel shows, as its rows of extra properties
// read: each of the four rows (blue to red) shows a lock until the turret reaches that quality,
// and a gold one shows its gold row (or, once starred, its gem sockets) instead. Four locks read
// as green (white looks the same); none when the panel shows no turret.
std::optional<int> ShownQuality(const Shown& shown);
// The grade a tip names by the colour of the item it names ("获得:<#8D4ADA>…": purple, 3);
// none when it names nothing in a grade's colour.
std::optional<int> TipGrade(const std::string& tip);
// A stack of a window's grid: its cell and the count it shows (a single one shows none).
struct Stack {
  drive::ShownNode cell;
  int64_t count = 1;
};
// The stacks of a window's grid in the grid's order.
std::vector<Stack> Stacks(const Shown& shown, const std::string& window);
// The gem sockets of the selected turret that show no gem.
std::vector<drive::ShownNode> EmptySockets(const Shown& shown);
// What closes the windows and panels over the hub's tabs, topmost first: a panel that says a
// tap anywhere closes it ("点击任意处…"), wherever it sits, then back, close and cancel buttons
// (a question left open is answered no) and the dimmed backdrops that close their panel.
std::vector<drive::ShownNode> WaysBack(const Shown& shown);
// The club's free supplies not sold out yet.
std::vector<drive::ShownNode> FreeSupplies(const Shown& shown);
// The club's offers that can be bought now, under `row` (a weapon or market row's root).
std::vector<drive::ShownNode> Offers(const Shown& shown, const std::string& row);

}  // namespace kestrune::campaign
