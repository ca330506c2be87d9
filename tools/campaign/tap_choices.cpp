#include "tap_choices.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kestrune::campaign {
namespace {

// Whether the node at `i` shows a node of that name inside it. Cells of a list often share one
// name, so what belongs to a cell is found by the tree's order and depths, not by path.
bool Inside(const Shown& shown, size_t i, const std::string& name) {
  for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k)
    if (shown[k].name == name) return true;
  return false;
}

// Whether the node at `i` has a shown sibling of that name.
bool BesideIt(const Shown& shown, size_t i, const std::string& name) {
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
  return content != std::string::npos && n.path.find('/', content + 9) == std::string::npos;
}

}  // namespace

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool Red(const std::string& text) { return StartsWith(text, "<color=red>"); }

int64_t ReadNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  const std::string unit = end ? end : "";
  static const std::pair<const char*, double> kUnits[] = {
      {"万亿", 1e12}, {"亿", 1e8}, {"万", 1e4}, {"k", 1e3}, {"K", 1e3}, {"M", 1e6}, {"B", 1e9}, {"T", 1e12}};
  for (const auto& [name, scale] : kUnits)
    if (StartsWith(unit, name)) return static_cast<int64_t>(value * scale + 0.5);
  return static_cast<int64_t>(value);
}

bool SaysNo(const std::string& tip) { return !StartsWith(tip, "获得") && !StartsWith(tip, "恭喜"); }

std::vector<drive::ShownNode> Controls(const Shown& shown, const std::string& prefix,
                                       const std::string& name) {
  std::vector<drive::ShownNode> found;
  for (const drive::ShownNode& n : shown)
    if (n.control && n.enabled && n.name == name && StartsWith(n.path, prefix)) found.push_back(n);
  return found;
}

namespace {

enum class Place { kNone, kEmpty, kFilled };

// A turret site shows its turret's level; a berth names its ship, or says when it opens.
Place PlaceAt(const Shown& shown, size_t i) {
  const drive::ShownNode& n = shown[i];
  if (!Takes(n) || !StartsWith(n.path, "SetStationWin/Field/")) return Place::kNone;
  if (StartsWith(n.name, "Site_") || n.name == "TurretItemPrefab")
    return Inside(shown, i, "Level") ? Place::kFilled : Place::kEmpty;
  if (!StartsWith(n.name, "SpaceShipSite_")) return Place::kNone;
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

std::vector<Listed> ListedByPower(const Shown& shown) {
  std::vector<Listed> found;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].name != "StationListItem" || !StartsWith(shown[i].path, "SetStationWin/Field/Middle/"))
      continue;
    Listed row;
    bool takes = false;
    for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k) {
      if (shown[k].name == "TextPower") row.power = ReadNumber(shown[k].text);
      if (shown[k].name == "Btn_Replace" && Takes(shown[k])) row.replace = shown[k], takes = true;
    }
    if (takes) found.push_back(row);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Listed& a, const Listed& b) { return a.power > b.power; });
  return found;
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

std::vector<Spare> SparesToBreak(const Shown& shown, const std::string& window, size_t kept) {
  std::vector<Spare> raised, fresh;
  for (size_t i = 0; i < shown.size(); ++i)
    if (IsCell(shown[i], window) && !Inside(shown, i, "State")) {
      const bool level = Inside(shown, i, "Level");
      (level ? raised : fresh).push_back({shown[i], level});
    }
  for (size_t k = fresh.size(); k > kept; --k) raised.push_back(fresh[k - 1]);
  return raised;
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
  static const std::string kWays[] = {"Btn_Back", "Button_Close", "ButClose", "AdditionProp", "BtnBg"};
  std::vector<drive::ShownNode> found;
  for (auto n = shown.rbegin(); n != shown.rend(); ++n)
    if (Takes(*n) && !StartsWith(n->path, "MainWin/") &&
        std::find(std::begin(kWays), std::end(kWays), n->name) != std::end(kWays))
      found.push_back(*n);
  return found;
}

std::vector<drive::ShownNode> FreeSupplies(const Shown& shown) {
  return NotSoldOut(shown, "ClubWin/SVClub/Content/ResPanel/", "BtnFree");
}

std::vector<drive::ShownNode> Offers(const Shown& shown, const std::string& row) {
  std::vector<drive::ShownNode> found;
  for (const drive::ShownNode& n : NotSoldOut(shown, "/" + row + "/", "BtnBuy"))
    if (StartsWith(n.path, "ClubWin/")) found.push_back(n);
  return found;
}

}  // namespace kestrune::campaign
