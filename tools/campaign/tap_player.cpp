#include "tap_player.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <type_traits>

#include "core/app/game_app.h"
#include "model/hub/game_model.h"

namespace kestrune::campaign {
namespace {

constexpr double kDay = 24 * 3600;
constexpr double kStep = 0.5;           // game seconds between two looks at a battle
constexpr double kLongestBattle = 900;  // game seconds before a battle counts as lost
constexpr int kCastEvery = 4;           // looks between two casts by hand
constexpr int kMostPresses = 60;        // taps on one upgrade button in one visit
constexpr int kRed = 5;                 // the grade below gold, of turrets and star sand

// The magic weapons that the tutorial says make a formation when they are worn together.
const std::vector<std::string> kFourSymbols = {"乾坤镜", "玲珑塔", "混元伞", "太虚鼎"};

// CAMPAIGN_TRACE=1 prints each tap, each refused one with the reason, and what a window that
// did not open left shown.
bool Tracing() {
  static const bool on = std::getenv("CAMPAIGN_TRACE") != nullptr;
  return on;
}

// Places of one window share names, so a place is known by its name and where it sits.
std::string PlaceKey(const drive::ShownNode& place) {
  return place.path + "@" + std::to_string(place.centre.x) + "," + std::to_string(place.centre.y);
}

}  // namespace

TapPlayer::TapPlayer(drive::Runner& runner, const PlayerOptions& options) : run_(runner), options_(options) {}

// A refusal is a tip that came up after the last tap and says no: one left over from before
// says nothing.
std::optional<std::string> TapPlayer::Refusal() const {
  for (const std::string& said : NewTips())
    if (SaysNo(said)) {
      if (Tracing()) std::fprintf(stderr, "refused: %s\n", said.c_str());
      return said;
    }
  return std::nullopt;
}

std::vector<std::string> TapPlayer::NewTips() const {
  const std::vector<drive::ShownNode> shown = run_.Snapshot();
  std::vector<std::string> tips;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].name != "MessageTips" ||
        std::find(tipsBefore_.begin(), tipsBefore_.end(), scene::NodeRef(shown[i].node)) != tipsBefore_.end())
      continue;
    std::string& said = tips.emplace_back();
    for (size_t k = i + 1; k < shown.size() && shown[k].depth > shown[i].depth; ++k) said += shown[k].text;
  }
  return tips;
}

template <typename Control>
bool TapPlayer::TapShown(const Control& control) {
  tipsBefore_.clear();
  for (const drive::ShownNode& n : run_.Snapshot())
    if (n.name == "MessageTips") tipsBefore_.push_back(n.node);
  const bool tapped = run_.TryTap(control);
  if (tapped && Tracing()) {
    if constexpr (std::is_same_v<Control, drive::ShownNode>)
      std::fprintf(stderr, "tap %s\n", control.path.c_str());
    else
      std::fprintf(stderr, "tap %s\n", std::string(control).c_str());
  }
  return tapped;
}

void TapPlayer::Start() {
  if (!run_.Until(60, [&] { return run_.Shown("StartWin/Button_Start"); }))
    throw drive::Runner::Failure{"the title never offered its start button"};
  Press("StartWin/Button_Start", 1);
}

bool TapPlayer::Press(const std::string& path, double settle) {
  if (!TapShown(path)) {
    if (Tracing() && run_.Shown(path)) try {
        run_.Tap(path);
      } catch (const drive::Runner::Failure& f) {
        std::fprintf(stderr, "cannot tap: %s\n", f.what.c_str());
      }
    return false;
  }
  run_.Pass(settle);
  return true;
}

bool TapPlayer::Open(const std::string& button, const std::string& window) {
  if (!Press(button, 0.1)) return false;
  // A feature not open yet says so instead of opening.
  if (!run_.Until(5, [&] { return run_.Shown(window) || Refused(); }) || !run_.Shown(window)) {
    if (Tracing()) {
      std::fprintf(stderr, "%s did not open %s\n", button.c_str(), window.c_str());
      for (const drive::ShownNode& n : run_.Snapshot())
        if (n.depth < 3) std::fprintf(stderr, "  %s \"%s\"\n", n.path.c_str(), n.text.c_str());
    }
    return false;
  }
  run_.Pass(0.3);
  Calm();
  return run_.Shown(window);
}

void TapPlayer::Close(const std::string& window, const std::string& button) {
  Calm();
  if (Press(window + "/" + button, 0.1)) run_.Until(5, [&] { return !run_.Shown(window); });
  Calm();
}

int64_t TapPlayer::Number(const std::string& path) const { return ReadNumber(run_.TextAt(path)); }

// The tutorial's texts and pointers first; then what a reward put up is taken, twice over by
// its video where one is offered.
void TapPlayer::Calm() {
  // The tutorial's next step can take a moment to show, so calm is half a second of quiet.
  for (int i = 0, quiet = 0; i < 600 && quiet < 5; ++i) {
    NoteDialog();
    if (run_.FollowMove()) {
      quiet = 0;
      continue;
    }
    if (run_.Shown("RewardDlg") && (Press("RewardDlg/BtnVideo", 1.5) || Press("RewardDlg/Button_Close") ||
                                    Press("RewardDlg/BtnCancle"))) {
      quiet = 0;
      continue;
    }
    if (run_.Shown("CompoundWin")) {
      run_.TapAt({540, 300});
      run_.Pass(0.3);
      quiet = 0;
      continue;
    }
    quiet = run_.Shown("DialogWin") || run_.Shown("GuideWin") ? 0 : quiet + 1;
    run_.Pass(0.1);
  }
}

// With tracing on, each line the tutorial says, once it has been written out in full.
void TapPlayer::NoteDialog() {
  if (!Tracing()) return;
  const std::string text = run_.TextAt("DialogWin/TextConversation");
  if (StartsWith(text, said_)) {
    said_ = text;
    return;
  }
  if (!said_.empty()) std::fprintf(stderr, "says: %s\n", said_.c_str());
  said_ = text;
}

// Between two taps of one window: only what is up already is seen to, without waiting for a
// tutorial step that may follow (the next Calm sees that).
void TapPlayer::Settle() {
  for (const char* up : {"DialogWin", "GuideWin", "RewardDlg", "CompoundWin"})
    if (run_.Shown(up)) return Calm();
}

// Back to the hub's tabs from whatever window the tutorial or a tap left open over them.
void TapPlayer::Home() {
  for (int i = 0; i < 6; ++i) {
    Calm();
    bool closed = false;
    for (const drive::ShownNode& back : WaysBack(run_.Snapshot()))
      if (TapShown(back)) {
        run_.Until(5, [&] { return !run_.Shown(back.path); });
        closed = true;
        break;
      }
    if (!closed) return;
  }
}

bool TapPlayer::OpenTab(const std::string& tab, const std::string& window) {
  Calm();
  if (run_.Shown(window)) return true;
  if (Open("MainWin/" + tab, window)) return true;
  Home();
  return Open("MainWin/" + tab, window);
}

void TapPlayer::Hub() {
  Calm();
  Collect();
  if (options_.upgrades) Spend();
  Calm();
}

// Patrol, tasks, achievements and sign-in, from the battlefield tab's buttons: every line that
// can be received is, and then the window's video where it pays.
void TapPlayer::Collect() {
  static const std::pair<const char*, const char*> kDailies[] = {{"Btn_Patrol", "PatrolDlg"},
                                                                 {"BtnTask", "TaskDlg"},
                                                                 {"BtnAchievement", "AchievementDlg"},
                                                                 {"BtnSignin", "SignInDlg"}};
  for (const auto& [button, window] : kDailies) {
    if (!OpenTab("BattleField_Tog", "BattlefieldWin")) return;
    if (!Open(std::string("BattlefieldWin/") + button, window)) continue;
    for (int i = 0; i < 40; ++i) {
      bool tapped = false;
      for (const drive::ShownNode& n : run_.Snapshot())
        if (n.control && n.enabled && (n.name == "BtnReceive" || n.name == "BtnKey") &&
            !StartsWith(n.path, "BattlefieldWin") && !StartsWith(n.path, "MainWin") && TapShown(n)) {
          tapped = true;
          break;
        }
      run_.Pass(0.3);
      // The patrol's button stays lit before its hour is up and says so when tapped.
      if (!tapped || Refused()) break;
      Settle();
    }
    for (const char* video : {"PatrolDlg/BtnVideo", "TaskDlg/BtnTaskVideo", "AchievementDlg/BtnAchieveVideo"})
      if (Press(video, 1.5)) Calm();
    Close(window, "Button_Close");
  }
  Explore();
}

// The explore tab's mine sweep: the day's free one, then the ones its video gives. Each brings
// gear for the cultivator and the station.
void TapPlayer::Explore() {
  // The tab takes no taps before it opens.
  if (Controls(run_.Snapshot(), "MainWin/", "Explore_Tog").empty() || !OpenTab("Explore_Tog", "ExploreWin"))
    return;
  for (int i = 0; i < 4 && Press("ExploreWin/Btn_MineSweep", 1.5) && !Refused(); ++i) Calm();
}

// The oil fields, from the battlefield's side button, one entry a field. Each field open
// already has what it produced collected (and the video's quick collection taken), then is
// upgraded when it offers the upgrade and its level's battle fought when it offers that. After
// a battle lost, none is fought before the shown power has grown by more than a third. A
// battle won makes the upgrade the next step.
void TapPlayer::OilFields() {
  constexpr double kGrowth = 1.35;
  const int64_t power = Number("MainWin/PowerText");
  auto open = [&] {
    return run_.Shown("OilDlg") ||
           (OpenTab("BattleField_Tog", "BattlefieldWin") && Open("BattlefieldWin/BtnOil", "OilDlg"));
  };
  for (int field = 0; field < 4 && open(); ++field) {
    const std::string entry = "OilDlg/Btn_MineField" + std::to_string(field);
    // The fields open chapter by chapter, in the order they are listed.
    if (!run_.Shown(entry) || run_.Shown(entry + "/TextTip")) break;
    if (Open(entry, "MineFieldDlg/BtnKey")) {
      if (Press("MineFieldDlg/BtnKey", 0.5) && !Refused()) Calm();
      if (Press("MineFieldDlg/BtnVideo", 1.5) && !Refused()) Calm();
      Close("MineFieldDlg", "Button_Close");
    }
    for (int round = 0; round < 2 && open(); ++round) {
      if (Press(entry + "/Btn_Upgrade", 0.3) && !Refused()) Settle();
      if (power < kGrowth * static_cast<double>(oilLostAt_) || !Press(entry + "/Btn_Explore", 0.5) ||
          !run_.Until(15, [&] { return run_.Shown("BattlefieldHud"); }))
        break;
      int level = 0;
      const bool won = Battle(level) > 0;
      ++oilBattles_;
      oilWins_ += won;
      Calm();
      if (!won) {
        oilLostAt_ = power;
        break;
      }
    }
  }
  if (run_.Shown("OilDlg")) Close("OilDlg", "Button_Close");
}

void TapPlayer::Spend() {
  OilFields();
  UpgradeStation();
  UpgradeGrid("StationWin/Btn_Turret", "SetTurretWin");
  UpgradeGrid("StationWin/Btn_Ship", "SetShipyardWin");
  Practise();
  Equip();
  Club();
}

// The station raised while its costs are not red, then each empty site given a weapon.
void TapPlayer::UpgradeStation() {
  if (!OpenTab("Station_Tog", "StationWin") || !Open("StationWin/Btn_Station", "SetStationWin/Btn_Back"))
    return;
  for (int i = 0; i < kMostPresses; ++i) {
    if (Red(run_.TextAt("SetStationWin/Costs/TextEnergy")) ||
        Red(run_.TextAt("SetStationWin/Costs/TextMetal")))
      break;
    if (!Press("SetStationWin/Btn_Upgrade", 0.3) || Refused()) break;
    Settle();
  }
  FillSites();
  SwapStronger();
  FillSites();
  Devices();
  Close("SetStationWin", "Btn_Back");
}

// Taps the shown control found again at that place, since a tap may rebuild what was shown.
bool TapPlayer::TapAgain(const drive::ShownNode& cell, double settle) {
  for (const drive::ShownNode& n : run_.Snapshot())
    if (n.name == cell.name && n.centre == cell.centre && n.control) {
      if (!TapShown(n)) return false;
      run_.Pass(settle);
      return true;
    }
  return false;
}

// Every empty place of the station window given the strongest weapon or ship its list offers:
// the turret sites, the berths and the turret slots of the ships on them.
void TapPlayer::FillSites() {
  for (int i = 0; i < 80; ++i) {
    bool filled = false;
    for (const drive::ShownNode& cell : EmptySites(run_.Snapshot())) {
      if (!TapAgain(cell, 0.4) || Refused()) continue;
      Settle();
      // A berth filled brings new slots to fill, so the places are read again.
      if ((filled = MountStrongest(cell))) break;
    }
    if (!filled) break;
  }
}

// Fits the selected empty place with the strongest row of the list that it takes, and
// remembers the power that row showed. A weapon that needs the site to its right as well gets
// it emptied when it pays.
bool TapPlayer::MountStrongest(const drive::ShownNode& place) {
  for (size_t k = 0; k < 6; ++k) {
    std::vector<Listed> rows = ListedByPower(run_.Snapshot());
    if (StartsWith(place.name, "SpaceShipSite_")) PreferFormationShips(run_.Snapshot(), rows);
    if (k >= rows.size()) return false;
    if (Declined(place, rows[k])) continue;
    if (!TapShown(rows[k].replace)) return false;
    run_.Pass(0.4);
    if (const std::optional<std::string> no = Refusal()) {
      if (NeedsRightSite(*no) && MakeRoom(place, rows, k)) return true;
      continue;
    }
    Settle();
    if (StartsWith(place.name, "SpaceShipSite_")) fitted_.clear();  // its turret slots hold others now
    fitted_[PlaceKey(place)] = rows[k].power;
    return true;
  }
  return false;
}

bool TapPlayer::Declined(const drive::ShownNode& place, const Listed& row) const {
  const auto no = declined_.find(PlaceKey(place));
  return no != declined_.end() && no->second.first == row.name && no->second.second >= row.power;
}

// The selected empty place and the filled site to its right, for a weapon that stands on both.
// The neighbour is taken down (selected, then tapped again), which lists it among the spares
// with its power. The wide weapon goes up when it shows more power than the neighbour and the
// strongest other spare the place takes together; otherwise the neighbour goes back up and the
// place keeps the weapon's name and power as one it declined. Either way the place ends
// selected again.
bool TapPlayer::MakeRoom(const drive::ShownNode& place, const std::vector<Listed>& rows, size_t wide) {
  const Listed weapon = rows[wide];
  const std::string key = PlaceKey(place);
  declined_[key] = {weapon.name, weapon.power};
  const std::optional<drive::ShownNode> neighbour = FilledRightOf(run_.Snapshot(), place);
  if (!neighbour) return false;
  int64_t instead = 0;
  for (const Listed& row : rows)
    if (row.name != weapon.name) {
      instead = row.power;
      break;
    }
  auto tap = [&](const drive::ShownNode& at) {
    if (!TapAgain(at, 0.3)) return false;
    Settle();
    return true;
  };
  if (!tap(*neighbour) || !tap(*neighbour) || FilledRightOf(run_.Snapshot(), place)) {
    tap(place);
    return false;
  }
  const std::optional<int64_t> freed = NewlyListed(rows, ListedByPower(run_.Snapshot()));
  const bool pays = freed && weapon.power > *freed + instead;
  if (Tracing())
    std::fprintf(stderr, "%s at %s: %lld against %lld + %lld\n", weapon.name.c_str(), place.name.c_str(),
                 static_cast<long long>(weapon.power), static_cast<long long>(freed.value_or(-1)),
                 static_cast<long long>(instead));
  // Up goes the wide weapon on the place, or what the neighbour held back on it.
  if (pays) tap(place);
  const int64_t upPower = pays ? weapon.power : freed.value_or(-1);
  bool up = false;
  for (const Listed& row : ListedByPower(run_.Snapshot()))
    if (row.power == upPower && (!pays || row.name == weapon.name) && TapShown(row.replace)) {
      run_.Pass(0.4);
      if ((up = !Refused())) Settle();
      break;
    }
  if (up) fitted_[pays ? key : PlaceKey(*neighbour)] = upPower;
  if (pays && up) declined_.erase(key);
  if (!pays) tap(place);
  return pays && up;
}

// A filled place whose list shows a spare stronger than what it was given is emptied by a
// second tap, so that what it held is listed beside the spares, and takes the strongest of
// them. What a place was given only grows stronger, so its power then is a floor.
void TapPlayer::SwapStronger() {
  for (const drive::ShownNode& place : FilledSites(run_.Snapshot())) {
    auto isFilled = [&] {
      for (const drive::ShownNode& n : FilledSites(run_.Snapshot()))
        if (n.name == place.name && n.centre == place.centre) return true;
      return false;
    };
    if (!TapAgain(place, 0.3)) continue;
    Settle();
    // A place already selected is emptied by that one tap.
    if (isFilled()) {
      std::vector<Listed> rows = ListedByPower(run_.Snapshot());
      std::erase_if(rows, [&](const Listed& row) { return Declined(place, row); });
      const auto known = fitted_.find(PlaceKey(place));
      if (rows.empty() || (known != fitted_.end() && known->second >= rows.front().power)) continue;
      if (!TapAgain(place, 0.3)) continue;
      Settle();
      if (isFilled()) continue;
    }
    MountStrongest(place);
  }
}

// The station's devices: an empty slot takes the first device of the bag, and each is
// activated and raised while the window lets it.
void TapPlayer::Devices() {
  for (int slot = 0; slot < 6; ++slot) {
    if (!run_.Shown("SetStationWin/StationInfo") &&
        !(Press("SetStationWin/Btn_Station", 0.3) && run_.Shown("SetStationWin/StationInfo")))
      return;
    if (!Open("SetStationWin/DeviceItem" + std::to_string(slot), "DeviceWin/Btn_Back")) continue;
    Gear("DeviceWin");
    Close("DeviceWin", "Btn_Back");
    run_.Until(5, [&] { return run_.Shown("SetStationWin/Btn_Back"); });
  }
}

// A gear window opened on a filled slot: each spare piece of the bag is offered in its place,
// and the dialog that sets the worn piece beside it is read; the stronger one is worn. True
// when a piece was looked at, which leaves it shown in the window's panel.
bool TapPlayer::SwapGear(const std::string& window) {
  if (!Filled(window)) return false;
  // The window is named by its kind in scripts; its shown tree starts at its own root.
  std::string root;
  for (const drive::ShownNode& n : run_.Snapshot())
    if (n.name == "Btn_Unload" && n.control) root = n.path.substr(0, n.path.find('/'));
  bool looked = false;
  std::vector<glm::vec2> seen;
  for (int i = 0; i < 8; ++i) {
    std::optional<GridCell> spare;
    for (const GridCell& c : GridCells(run_.Snapshot(), root + "/BagFrame"))
      if (!c.used && std::ranges::find(seen, c.cell.centre) == seen.end()) {
        spare = c;
        break;
      }
    if (!spare) break;
    seen.push_back(spare->cell.centre);
    if (!TapAgain(spare->cell, 0.3)) continue;
    looked = true;
    Settle();
    // What was worn is a spare now, in another cell.
    if (Replace(window)) seen.clear();
  }
  return looked;
}

// Offers the piece shown in a gear window's panel in place of the one worn, and takes it when
// the dialog that sets the two side by side reads it stronger (or one of the set wanted).
bool TapPlayer::Replace(const std::string& window) {
  if (!Press(window + "/Btn_Replace", 0.3)) return false;
  std::string dialog;
  run_.Until(3, [&] {
    for (const drive::ShownNode& n : run_.Snapshot())
      if (n.depth == 0 && n.path.find("ReplaceDlg") != std::string::npos) dialog = n.path;
    return !dialog.empty();
  });
  if (dialog.empty()) return false;
  run_.Pass(0.3);
  const bool stronger = OfferedStronger(run_.Snapshot(), dialog, wanted_);
  Press(dialog + (stronger ? "/Btn_Replace" : "/Btn_Cancel"), 0.3);
  run_.Until(3, [&] { return !run_.Shown(dialog); });
  Settle();
  return stronger;
}

// Whether the slot a gear window was opened on wears a piece: its cell in the window's row of
// slots shows one, or, in a window without that row, the panel shows the piece worn with the
// button to take it off.
bool TapPlayer::Filled(const std::string& window) const {
  return SelectedSlotFilled(run_.Snapshot()).value_or(run_.Shown(window + "/Btn_Unload"));
}

// The root of the shown gear window, whose grid sits in its bag frame.
std::string TapPlayer::GearRoot() const {
  for (const drive::ShownNode& n : run_.Snapshot())
    if (n.name == "BagFrame") return n.path.substr(0, n.path.find('/'));
  return {};
}

// A gear window opened on one slot: an empty slot takes the first spare it can wear, then the
// piece is activated, raised and starred up until the window refuses.
void TapPlayer::Gear(const std::string& window) {
  if (!Filled(window)) {
    // What is worn sorts first, and a kind worn in another slot is not fitted twice: the
    // first spare in view that the panel offers to fit is taken.
    std::vector<glm::vec2> seen;
    for (int i = 0; i < 16 && !run_.Shown(window + "/Btn_Assembly"); ++i) {
      std::optional<GridCell> spare;
      for (const GridCell& c : GridCells(run_.Snapshot(), GearRoot() + "/BagFrame"))
        if (!c.used && std::ranges::find(seen, c.cell.centre) == seen.end()) {
          spare = c;
          break;
        }
      if (!spare) return;
      seen.push_back(spare->cell.centre);
      if (TapAgain(spare->cell, 0.3)) Settle();
    }
    if (!Press(window + "/Btn_Assembly", 0.3)) return;
    Calm();
  }
  for (const char* button : {"/Btn_Activate", "/Btn_Upgrade", "/Btn_Star"})
    for (int i = 0; i < kMostPresses; ++i) {
      if (!Press(window + button, 0.2) || Refused()) break;
      Settle();
    }
}

// The cultivator's equipment and magic weapons, from the practice window's slots.
void TapPlayer::Equip() {
  static const std::pair<const char*, const char*> kSlots[] = {{"EvolveWin/Equi", "EquipWin"},
                                                               {"EvolveWin/MagicItem", "MagicWeaponWin"}};
  WearSet();
  for (const auto& [slot, window] : kSlots)
    for (int i = 0; i < 6; ++i) {
      if (!OpenTab("Evolve_Tog", "EvolveWin")) return;
      if (!Open(slot + std::to_string(i), std::string(window) + "/Btn_Back")) continue;
      // The slot opened again shows what it wears, to be raised.
      if (SwapGear(window)) {
        Close(window, "Btn_Back");
        if (!OpenTab("Evolve_Tog", "EvolveWin") ||
            !Open(slot + std::to_string(i), std::string(window) + "/Btn_Back"))
          continue;
      }
      Gear(window);
      Close(window, "Btn_Back");
    }
}

// Once the bag holds the four magic weapons of the formation the tutorial names, they are worn
// together: each slot that wears none of them takes one not worn yet. The cards the grid's
// cells show in the panel say what the bag holds.
void TapPlayer::WearSet() {
  const std::string window = "MagicWeaponWin", name = "MagicWeaponWin/UI_MagicItem/LineText";
  auto open = [&](int slot) {
    return OpenTab("Evolve_Tog", "EvolveWin") &&
           Open("EvolveWin/MagicItem" + std::to_string(slot), window + "/Btn_Back");
  };
  auto ofSet = [](const std::string& n) { return std::ranges::find(kFourSymbols, n) != kFourSymbols.end(); };
  if (!open(0)) return;
  std::set<std::string> owned, worn;
  WalkGrid(GearRoot(), [&](const GridCell& at) {
    const std::string n = run_.TextAt(name);
    if (Tracing()) std::fprintf(stderr, "magic weapon %s%s\n", n.c_str(), at.used ? " worn" : "");
    owned.insert(n);
    if (at.used && ofSet(n)) worn.insert(n);
    return Walked::kNext;
  });
  Close(window, "Btn_Back");
  if (!std::ranges::all_of(kFourSymbols, [&](const std::string& n) { return owned.count(n) > 0; })) return;
  wanted_ = kFourSymbols;
  for (int slot = 0; slot < 6 && worn.size() < kFourSymbols.size(); ++slot) {
    if (!open(slot)) continue;
    if (!(Filled(window) && run_.Shown(window + "/Btn_Unload") && ofSet(run_.TextAt(name))))
      WalkGrid(GearRoot(), [&](const GridCell& at) {
        const std::string n = run_.TextAt(name);
        if (at.used || !ofSet(n) || worn.count(n)) return Walked::kNext;
        if (Press(window + "/Btn_Assembly", 0.3)) {
          Settle();
        } else if (!Replace(window)) {
          return Walked::kNext;
        }
        worn.insert(n);
        return Walked::kStop;
      });
    Close(window, "Btn_Back");
  }
}

// The club's free chest openings, the keys the player holds or can watch for, the free
// supplies, and then what the weapon row and the market sell while the purse allows.
void TapPlayer::Club() {
  if (!OpenTab("Club_Tog", "ClubWin")) return;
  // A drawn chest shows what it held one by one and can be closed once all are out.
  auto close_loot = [&] {
    run_.Until(15, [&] {
      if (!run_.Shown("LootBoxDlg") && !run_.Shown("LootTenDlg")) return true;
      return TapShown(std::string("LootBoxDlg/Button_Close")) || TapShown(std::string("LootTenDlg/ButClose"));
    });
    run_.Until(3, [&] { return !run_.Shown("LootBoxDlg") && !run_.Shown("LootTenDlg"); });
    Calm();
  };
  for (const char* chest : {"N", "P"}) {
    const std::string c = chest;
    if (Press("ClubWin/" + c + "BtnFree", 0.5)) close_loot();
    // The sacred chest's video gives keys, a few times a day.
    if (c == "P")
      for (int i = 0; i < 5 && Press("ClubWin/PBtnVideo", 1.5) && !Refused(); ++i) Calm();
    for (int i = 0; i < kMostPresses && Number("ClubWin/" + c + "TextKey") > 0; ++i) {
      const char* draw = Number("ClubWin/" + c + "TextKey") >= 10 ? "BtnTen" : "BtnKey";
      if (!Press("ClubWin/" + c + draw, 0.5) || Refused()) break;
      close_loot();
    }
  }
  auto takeSupplies = [&] {
    for (int i = 0; i < 3; ++i) {
      const std::vector<drive::ShownNode> free = FreeSupplies(run_.Snapshot());
      if (free.empty() || !TapShown(free.front())) return;
      run_.Pass(0.5);
      Calm();
    }
  };
  // Buys each offer of the row in view as often as it is sold; one the purse refuses (each is
  // paid in its own currency) or one beyond the view is passed over for the next.
  auto buy = [&](const std::string& row) {
    std::vector<glm::vec2> passed;
    for (int i = 0; i < 30; ++i) {
      std::optional<drive::ShownNode> offer;
      for (const drive::ShownNode& n : Offers(run_.Snapshot(), row))
        if (std::ranges::find(passed, n.centre) == passed.end()) {
          offer = n;
          break;
        }
      if (!offer) return;
      if (!TapShown(*offer)) {
        passed.push_back(offer->centre);
        continue;
      }
      run_.Pass(0.3);
      if (Refused()) passed.push_back(offer->centre);
      Settle();
    }
  };
  ScrollTo("ClubWin", "ResBtnVideo");
  takeSupplies();
  for (int i = 0; i < 3 && Press("ClubWin/ResBtnVideo", 1.5) && !Refused(); ++i) {
    Calm();
    takeSupplies();
  }
  // The weapon row's buttons sit a row below its refresh video: both are brought into view.
  ScrollTo("ClubWin", "TBtnVideo");
  ScrollTo("ClubWin", "BtnBuy");
  buy("TurretRoot");
  for (int i = 0; i < 3 && Press("ClubWin/TBtnVideo", 1.5) && !Refused(); ++i) {
    Calm();
    buy("TurretRoot");
  }
  // The market's gear, at the foot of its list, is paid in crystals, which the sand and steel
  // above it would take first.
  if (Press("ClubWin/TogMarket", 0.5)) {
    ScrollTo("ClubWin", "BtnBuy", true);
    buy("MarketRoot");
    ScrollTo("ClubWin", "BtnBuy");
    buy("MarketRoot");
    Press("ClubWin/TogClub", 0.3);
  }
}

// Drags the list under a window's control until the control (the first or the last of that
// name) sits in the middle of the screen.
void TapPlayer::ScrollTo(const std::string& window, const std::string& name, bool last) {
  for (int i = 0; i < 4; ++i) {
    const std::vector<drive::ShownNode> found = Controls(run_.Snapshot(), window + "/", name);
    if (found.empty()) return;
    const float y = (last ? found.back() : found.front()).centre.y;
    if (y > 500 && y < 1400) return;
    const float by = std::clamp(900 - y, -600.f, 600.f);
    run_.Drag({365, 900 - by / 2}, {365, 900 + by / 2}, 0.5);
    run_.Pass(1);
  }
}

std::vector<drive::ShownNode> TapPlayer::Cells(const std::string& window) {
  return campaign::Cells(run_.Snapshot(), window);
}

// Each weapon or ship in use raised a grade with spares alike, the rest merged and the spares
// not worth keeping broken down; then each one in use raised as far as its costs allow, forged a
// star up where the window lets it, and its empty gem sockets filled.
void TapPlayer::UpgradeGrid(const std::string& button, const std::string& window) {
  if (!OpenTab("Station_Tog", "StationWin") || !Open(button, window + "/Btn_Back")) return;
  // What is in use takes two fresh spares alike a grade up first; the merges of three spares
  // alike then get what is left.
  ForEachUsed(window, [&] {
    for (int k = 0; k < 5; ++k) {
      if (!Press(window + "/Btn_Compound", 0.3) || Refused()) break;
      Settle();
    }
  });
  for (const char* merge : {"/Btn_OneCompound", "/Btn_AdvOneCompound"})
    if (Press(window + merge, 0.5)) Calm();
  if (window == "SetTurretWin") Resolve();
  MergeMaterials(window);
  // Only what is in use is raised: a spare raised past level one can no longer be merged.
  ForEachUsed(window, [&] {
    for (int k = 0; k < 3; ++k) {
      if (Red(run_.TextAt(window + "/Costs/TextEnergy")) || Red(run_.TextAt(window + "/Costs/TextMetal")))
        break;
      if (!Press(window + "/Btn_OneClick", 0.2) || Refused()) break;
      Settle();
    }
    for (int k = 0; k < 5 && !Red(run_.TextAt(window + "/TextSand")); ++k) {
      if (!Press(window + "/Btn_Forge", 0.3) || Refused()) break;
      Settle();
    }
    if (window == "SetTurretWin") Socket();
  });
  if (window == "SetTurretWin") {
    ForgeSpareReds();
    if (MergeRareSand()) ForgeSpareReds();
  }
  Close(window, "Btn_Back");
}

// Selects each cell of the grid that is in use, in turn, and does `what` with it. A grid that
// shows no selection is not walked: only the cells in its view are seen to.
template <typename What>
void TapPlayer::ForEachUsed(const std::string& window, What what) {
  if (WalkGrid(window, [&](const GridCell& at) {
        if (at.used) what();
        return Walked::kNext;
      }))
    return;
  for (const drive::ShownNode& cell : UsedCells(run_.Snapshot(), window)) {
    // A tap may rebuild the grid, so each cell is found again by its place.
    bool selected = false;
    for (const drive::ShownNode& n : Cells(window))
      if (n.centre == cell.centre) {
        if ((selected = TapShown(n))) run_.Pass(0.2);
        break;
      }
    Settle();
    if (selected) what();
  }
}

// Drags a grid by `rows` of its cells (up for positive: the rows further down come into view)
// from the cell `at`, and waits for it to come to rest.
void TapPlayer::DragGrid(const std::string& window, const drive::ShownNode& at, float rows) {
  constexpr float kRow = 184;  // a cell and the gap below it
  run_.Drag(at.centre, at.centre - glm::vec2(0, rows * kRow), 0.6);
  WaitStill(window);
}

// A grid let go of glides a while: a person waits until the cells stop moving before tapping.
void TapPlayer::WaitStill(const std::string& window) {
  auto where = [&] {
    std::vector<glm::vec2> at;
    for (const GridCell& c : GridCells(run_.Snapshot(), window)) at.push_back(c.cell.centre);
    return at;
  };
  std::vector<glm::vec2> last = where();
  for (int i = 0, still = 0; i < 40 && still < 3; ++i) {
    run_.Pass(0.1);
    std::vector<glm::vec2> now = where();
    still = now == last ? still + 1 : 0;
    last = std::move(now);
  }
}

// The selected cell of a grid, with the one after it in the grid's order when it is shown.
std::optional<std::pair<GridCell, std::optional<GridCell>>> TapPlayer::Cursor(const std::string& window) {
  const std::vector<GridCell> cells = GridCells(run_.Snapshot(), window);
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i].selected)
      return std::pair{cells[i], i + 1 < cells.size() ? std::optional(cells[i + 1]) : std::nullopt};
  return std::nullopt;
}

// Walks a grid from the top, cell after cell, as a person reads it: the grid is dragged back to
// its top, its first cell selected, and then `act` is done with the selected cell and the next
// one tapped, the grid dragged on and let come to rest whenever the walk reaches the edge of its
// view. `act` says whether it took the cell away, which selects the next in its place, or
// whether the walk ends there. False when the grid shows no selection to follow.
template <typename Act>
bool TapPlayer::WalkGrid(const std::string& window, Act act) {
  for (int i = 0; i < 12; ++i) {
    const std::vector<GridCell> cells = GridCells(run_.Snapshot(), window);
    if (cells.empty()) return true;
    const glm::vec2 before = cells.front().cell.centre;
    DragGrid(window, cells[cells.size() / 2].cell, -3);
    const std::vector<GridCell> after = GridCells(run_.Snapshot(), window);
    if (after.empty() || after.front().cell.centre == before) break;
  }
  // The grid keeps a row of cells ready beyond each edge of its view; those take no taps.
  const std::vector<GridCell> cells = GridCells(run_.Snapshot(), window);
  if (std::none_of(cells.begin(), cells.end(), [&](const GridCell& c) { return TapShown(c.cell); }))
    return false;
  run_.Pass(0.2);
  Settle();
  if (!Cursor(window)) return false;
  for (int step = 0; step < 300; ++step) {
    auto cursor = Cursor(window);
    if (!cursor) return true;
    if (!cursor->second) {
      // The view ends at the selected cell: the grid is dragged on to show what follows.
      DragGrid(window, cursor->first.cell, 2);
      if (!(cursor = Cursor(window))) return true;
    }
    const bool last = !cursor->second;
    const Walked walked = act(cursor->first);
    if (walked == Walked::kStop) return true;
    if (walked == Walked::kTaken) {
      if (last) return true;
      WaitStill(window);
      continue;
    }
    if (last) return true;
    // What `act` did may have moved the grid: the selection is found again.
    if (!(cursor = Cursor(window)) || !cursor->second) return true;
    if (!TapAgain(cursor->second->cell, 0.2)) {
      // The next cell waits beyond the view's edge.
      DragGrid(window, cursor->first.cell, 2);
      if (!(cursor = Cursor(window)) || !cursor->second || !TapAgain(cursor->second->cell, 0.2)) return true;
    }
    Settle();
    WaitStill(window);
  }
  return true;
}

// Spare weapons are broken down into sand for forging. The grid lists what is in use first,
// then the spares strongest first: each spare raised once (taken off for a stronger one, it is
// never fitted again and can merge no more) is broken down, and the fresh ones after the first
// few of the grid, kept for merging three alike. A rare one asks first; a fresh orange one is
// kept when it is of a kind in use (it may merge into it), else broken down: two more of its
// kind and quality hardly ever come, and its sand forges what is in use a grade up. Red and
// Gold ones are kept: sand forges a Red one to Gold, and a Gold one may outdo one in use.
void TapPlayer::Resolve() {
  constexpr size_t kSpareKept = 6;
  constexpr int kOrange = 4;
  const std::string name = "SetTurretWin/TurretInfo/TitleLineColor/LineText";
  std::set<std::string> inUse;
  size_t kept = 0;
  WalkGrid("SetTurretWin", [&](const GridCell& at) {
    if (at.used) {
      inUse.insert(run_.TextAt(name));
      return Walked::kNext;
    }
    // Red ones forge to Gold, and Gold ones are the best a grid holds: neither is broken down.
    const int quality = ShownQuality(run_.Snapshot()).value_or(0);
    const bool rareStray = !at.raised && quality >= kOrange && !inUse.count(run_.TextAt(name));
    if (Tracing())
      std::fprintf(stderr, "spare %s quality %d%s\n", run_.TextAt(name).c_str(), quality,
                   rareStray ? ", of a kind not in use" : "");
    if (quality >= kRed) return Walked::kNext;
    if (!at.raised && !rareStray && kept < kSpareKept) {
      ++kept;
      return Walked::kNext;
    }
    // Breaking down opens with the tutorial.
    if (!Press("SetTurretWin/Btn_Resolve", 0.3) || Refused()) return Walked::kStop;
    // A rare one's question takes a moment to come up (one read as rare surely asks).
    run_.Until(rareStray ? 3 : 0.6, [&] { return run_.Shown("MessageWin/Btn_Cancel"); });
    bool broken = true;
    if (run_.Shown("MessageWin/Btn_Cancel")) {
      broken = at.raised || rareStray;
      Press(broken ? "MessageWin/Btn_Ok" : "MessageWin/Btn_Cancel", 0.3);
    }
    if (!broken) ++kept;
    Settle();
    return broken ? Walked::kTaken : Walked::kNext;
  });
}

// The sand and gem views merge three alike into one a grade up.
void TapPlayer::MergeMaterials(const std::string& window) {
  if (window != "SetTurretWin" || !Press("SetTurretWin/Btn_Mat", 0.3)) return;
  if (Press("SetTurretWin/Btn_MatOneCompound", 0.5)) Calm();
  Press("SetTurretWin/Btn_MatBack", 0.2);
  gemsMerged_ = false;
}

// What the sand of red is for: each spare Red turret forged up to Gold while it lasts (those
// in use had their turn). Spares are listed by level and then grade, so a walk ends at the
// first fresh one below red. A turret forged moves up the grid, which scrolls to it, so the
// walk starts again from the top after each.
void TapPlayer::ForgeSpareReds() {
  constexpr int kMostForged = 20;
  bool forged = true;
  for (int i = 0; i < kMostForged && forged; ++i) {
    forged = false;
    WalkGrid("SetTurretWin", [&](const GridCell& at) {
      if (at.used) return Walked::kNext;
      const int quality = ShownQuality(run_.Snapshot()).value_or(0);
      if (quality != kRed) return quality > kRed || at.raised ? Walked::kNext : Walked::kStop;
      if (Tracing())
        std::fprintf(stderr, "spare red, sand %s\n", run_.TextAt("SetTurretWin/TextSand").c_str());
      if (Red(run_.TextAt("SetTurretWin/TextSand"))) return Walked::kStop;
      // A turret forged to Gold shines a moment before the window shows it again.
      if (Press("SetTurretWin/Btn_Forge", 1) && !Refused()) {
        Settle();
        forged = true;
      }
      return Walked::kStop;
    });
  }
}

// The sand view's rare stacks merged three into one a grade up, one merge at a time from the
// lowest grade, once the view's merge has taken the common ones up to purple. The tip names what
// each merge made in its grade's colour: a merge that made gold was of red, which the Red
// turrets want, and ends the merging. True when red was made.
bool TapPlayer::MergeRareSand() {
  constexpr int kRare = 3;  // purple: the view's merge leaves fewer than three of each grade below
  const std::string view = "SetTurretWin/Views/MatViewRoot";
  if (!Press("SetTurretWin/Btn_Mat", 0.3)) return false;
  if (Press("SetTurretWin/Btn_MatOneCompound", 0.5)) Calm();
  bool madeRed = false;
  for (int i = 0; i < 60; ++i) {
    const std::vector<Stack> stacks = Stacks(run_.Snapshot(), view);
    const auto lowest =
        std::find_if(stacks.rbegin(), stacks.rend(), [](const Stack& s) { return s.count >= 3; });
    if (lowest == stacks.rend() || !TapAgain(lowest->cell, 0.1) ||
        !TapShown(std::string("SetTurretWin/Btn_MatOnce")))
      break;
    run_.Pass(0.3);
    std::optional<int> made;
    for (const std::string& tip : NewTips()) made = made ? made : TipGrade(tip);
    Settle();
    if (Tracing()) std::fprintf(stderr, "sand merged into grade %d\n", made.value_or(-1));
    if (!made || *made < kRare + 1 || *made > kRed) break;
    madeRed |= *made == kRed;
  }
  Press("SetTurretWin/Btn_MatBack", 0.2);
  return madeRed;
}

// Each empty socket of the selected turret takes the first gem the socket's list offers that
// it accepts (a turret takes one gem of a kind).
void TapPlayer::Socket() {
  for (int socket = 0; socket < 3; ++socket) {
    const std::vector<drive::ShownNode> empty = EmptySockets(run_.Snapshot());
    if (empty.empty() || !TapShown(empty.front())) return;
    if (!run_.Until(2, [&] { return run_.Shown("SetTurretWin/GemViewRoot"); })) return;
    if (!gemsMerged_ && Press("SetTurretWin/Btn_GemOneCompound", 0.5)) Calm();
    gemsMerged_ = true;
    bool set = false;
    const std::vector<drive::ShownNode> gems =
        campaign::Cells(run_.Snapshot(), "SetTurretWin/Views/GemViewRoot");
    for (size_t g = 0; g < gems.size() && g < 4 && !set; ++g) {
      if (!TapAgain(gems[g], 0.1) || !run_.Until(2, [&] { return run_.Shown("GemlInfoDlg/Btn_Use"); }))
        continue;
      set = Press("GemlInfoDlg/Btn_Use", 0.3) && !Refused();
      if (run_.Shown("GemlInfoDlg")) Close("GemlInfoDlg", "Button_Close");
    }
    Press("SetTurretWin/Btn_GemBack", 0.2);
    if (!set) return;
  }
}

// Every skill practised at its energy price; the insight video finishes the practice at once.
void TapPlayer::Practise() {
  if (!OpenTab("Evolve_Tog", "EvolveWin")) return;
  // Taps on the cultivator give a little insight, so many a day.
  for (int i = 0; i < 20 && Press("EvolveWin/HumanImg", 0.1) && !Refused(); ++i) Settle();
  if (Press("EvolveWin/LBtnVideo", 1.5)) Calm();
  // The cultivator's level stops at each realm until he breaks through, and the station's
  // level stops at his.
  if (Press("EvolveWin/BtnBreakthrough", 0.3)) Calm();
  for (int i = 0; i < kMostPresses; ++i) {
    bool practised = false;
    for (const drive::ShownNode& n : run_.Snapshot())
      if (n.name == "Btn_Practice" && n.control && n.enabled && TapShown(n)) {
        practised = true;
        break;
      }
    if (!practised) break;
    run_.Pass(0.3);
    if (Refused()) break;
    Settle();
    if (Press("EvolveWin/Btn_OneKeyInsight", 1.5)) Calm();
  }
  // Break through where a skill has climbed far enough; the dialog says when it has not.
  auto skills = [&] {
    std::vector<drive::ShownNode> found;
    for (const drive::ShownNode& n : run_.Snapshot())
      if (n.name == "SkillItem" && n.control && StartsWith(n.path, "EvolveWin/ListFrame")) found.push_back(n);
    return found;
  };
  for (const drive::ShownNode& skill : skills()) {
    for (const drive::ShownNode& n : skills())
      if (n.centre == skill.centre) {
        if (TapShown(n)) run_.Until(3, [&] { return run_.Shown("SkillInfoDlg/BtnBreakthrough"); });
        break;
      }
    if (!run_.Shown("SkillInfoDlg")) continue;
    for (int k = 0; k < 10 && Press("SkillInfoDlg/BtnBreakthrough", 0.3) && !Refused(); ++k) Settle();
    Close("SkillInfoDlg", "Button_Close");
  }
}

void TapPlayer::CastByHand() {
  if (++castWait_ < kCastEvery) return;
  castWait_ = 0;
  for (const drive::ShownNode& n : run_.Snapshot())
    if (n.name == "SkillItem" && n.control && n.enabled && StartsWith(n.path, "BattlefieldHud") &&
        TapShown(n)) {
      run_.Pass(0.05);
      run_.TapAt({540, 1250});
      return;
    }
}

int TapPlayer::Fight(int& level) {
  if (!run_.Shown("BattleFloating")) {
    if (!OpenTab("BattleField_Tog", "BattlefieldWin") || !Press("BattlefieldWin/Btn_Start", 0.5))
      throw drive::Runner::Failure{"the battlefield offers no start"};
    if (run_.Until(5, [&] { return run_.Shown("LevelInfoDlg/Btn_Go") || run_.Shown("BattleFloating"); }))
      Press("LevelInfoDlg/Btn_Go", 0.5);
  }
  return Battle(level);
}

int TapPlayer::Battle(int& level) {
  for (double t = 0; t < kLongestBattle; t += kStep) {
    if (!level) {
      const std::string shown = run_.TextAt("BattleFloating/TextLevel");
      if (const size_t colon = shown.find(':'); colon != std::string::npos)
        level = std::atoi(shown.c_str() + colon + 1);
    }
    if (run_.Shown("LevelVictoryWin/BtnReceive")) {
      int stars = 0;
      for (const char* star : {"LevelVictoryWin/Star0", "LevelVictoryWin/Star1", "LevelVictoryWin/Star2"})
        stars += run_.Shown(star);
      if (!Press("LevelVictoryWin/BtnVideo", 2)) Press("LevelVictoryWin/BtnReceive", 1);
      Press("LevelVictoryWin/BtnReceive", 1);
      return std::max(stars, 1);
    }
    // An oil field's run ends on one window, won or lost: its banner says which.
    if (run_.Shown("OilSettlementWin/BtnReceive")) {
      const std::string banner = run_.TextAt("OilSettlementWin/DoubleTextSuccess/TextTitle");
      if (Tracing()) std::fprintf(stderr, "oil field: %s\n", banner.c_str());
      const bool won = banner == "探索成功";
      if (!Press("OilSettlementWin/BtnVideo", 2)) Press("OilSettlementWin/BtnReceive", 1);
      Press("OilSettlementWin/BtnReceive", 1);
      return won ? 1 : 0;
    }
    if (run_.Shown("LevelFailWin/BtnReceive")) {
      if (!Press("LevelFailWin/BtnVideo", 2)) Press("LevelFailWin/BtnReceive", 1);
      Press("LevelFailWin/BtnReceive", 1);
      return 0;
    }
    NoteDialog();
    // The buff cards fade in under a mask that takes no taps: a person waits for them. Then
    // the offer's video takes all three, once a battle.
    if (run_.Shown("BuffSelectWin/Button_Mask")) {
      run_.Pass(0.1);
      continue;
    }
    if (Press("BuffSelectWin/BtnAll", 1)) continue;
    if (run_.FollowMove()) continue;
    // Double speed opens with auto-cast; the game remembers the choice.
    if (run_.Shown("BattlefieldHud/Speed2") && !run_.Shown("BattlefieldHud/Speed2/On"))
      Press("BattlefieldHud/Speed2", 0.05);
    if (run_.Shown("BattlefieldHud/AutoSkillTip")) {
      CastByHand();
    } else if (run_.Shown("BattlefieldHud/AutoSkill") && !run_.Shown("BattlefieldHud/AutoSkill/On")) {
      Press("BattlefieldHud/AutoSkill", 0.05);
    }
    run_.Pass(kStep);
  }
  throw drive::Runner::Failure{"a battle did not end in " + std::to_string(int(kLongestBattle)) + " s"};
}

void TapPlayer::NextDay() {
  run_.Skip(kDay);
  ++day_;
  lossesToday_ = 0;
}

PlayedLevel TapPlayer::PlayLevel() {
  PlayedLevel line;
  const int firstDay = day_;
  while (true) {
    if (!run_.Shown("BattleFloating")) Hub();
    // After a day's worth of losses the player sleeps on them and comes back to the idle rewards.
    if (lossesToday_ >= options_.triesADay) {
      NextDay();
      Hub();
    }
    ++line.tries;
    const auto begun = std::chrono::steady_clock::now();
    line.stars = Fight(line.level);
    battleSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    damage_.AddBattle(line.level / 100, GameApp::Models().statistics);
    if (line.stars == 0) ++lossesToday_;
    Calm();
    line.day = day_;
    line.daysHeld = day_ - firstDay + 1;
    if (line.stars > 0 || line.daysHeld >= options_.daysALevel) break;
  }
  run_.Until(30, [&] { return run_.Shown("MainWin/PowerText"); });
  line.power = Number("MainWin/PowerText");
  finished_ = line.stars == 0 || line.level >= options_.last;
  return line;
}

}  // namespace kestrune::campaign
