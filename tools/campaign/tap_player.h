#pragma once
// The campaign's player: it plays the real game through the scripted runner and knows only
// what a person does. It reads the shown windows and their texts, taps, waits, and lets days
// pass on the wall clock; it follows the tutorial, takes the battle's buff picks, spends
// greedily through the windows that are open and collects what they offer.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "damage_tally.h"
#include "drive/runner.h"
#include "platform/scene/node.h"
#include "tap_choices.h"

namespace kestrune::campaign {

struct PlayerOptions {
  int last = 2005;       // the last level played
  bool upgrades = true;  // false: spends nothing
  int triesADay = 6;     // losses in a day before the player sleeps on them
  int daysALevel = 10;   // days of tries before the player gives up on a level
};

// One level as the player went through it.
struct PlayedLevel {
  int level = 0;
  int day = 0;
  int tries = 0;
  int stars = 0;  // 0: not won
  int64_t power = 0;
  int daysHeld = 0;  // the days it was tried on, counting the first
};

class TapPlayer {
  // What a step of a walk down a grid did with the selected cell.
  enum class Walked { kNext, kTaken, kStop };

 public:
  TapPlayer(drive::Runner& runner, const PlayerOptions& options);
  // From the title into the hub.
  void Start();
  // Plays the selected level until it is won or the player gives up on it.
  PlayedLevel PlayLevel();
  int Day() const { return day_; }
  // The level the hub's start button leads to next, 0 once the story is done.
  bool Finished() const { return finished_; }
  // Wall-clock seconds spent in battles so far, for telling them from the hub's share.
  double BattleSeconds() const { return battleSeconds_; }
  // The oil fields' battles the player fought, and of them those it won.
  int OilBattles() const { return oilBattles_; }
  int OilWins() const { return oilWins_; }
  // What each weapon dealt in the battles fought, for the report; the player never reads it.
  const DamageTally& Damage() const { return damage_; }

 private:
  // Taps and lets the tap take effect; false when the control could not be tapped.
  bool Press(const std::string& path, double settle = 0.2);
  // Plays along with the tutorial and closes what a reward or message put up, until calm.
  void Calm();
  void Settle();
  void NoteDialog();
  // Taps `button` and waits for `window` (a window or one of its nodes) to show.
  bool Open(const std::string& button, const std::string& window);
  void Close(const std::string& window, const std::string& button);
  bool Refused() const { return Refusal().has_value(); }
  // What the tip that said no to the last tap says.
  std::optional<std::string> Refusal() const;
  // The tips that came up after the last tap, in the order shown.
  std::vector<std::string> NewTips() const;
  // Taps a shown control by path or as shown, noting the tips shown before it.
  template <typename Control>
  bool TapShown(const Control& control);
  void Home();
  bool OpenTab(const std::string& tab, const std::string& window);
  void Hub();
  void Collect();
  void Spend();
  void OilFields();
  void UpgradeStation();
  void FillSites();
  bool MountStrongest(const drive::ShownNode& place);
  bool MakeRoom(const drive::ShownNode& place, const std::vector<Listed>& rows, size_t wide);
  bool Declined(const drive::ShownNode& place, const Listed& row) const;
  void SwapStronger();
  void Devices();
  bool SwapGear(const std::string& window);
  bool Replace(const std::string& window);
  std::string GearRoot() const;
  bool Filled(const std::string& window) const;
  void WearSet();
  void Explore();
  void Gear(const std::string& window);
  void Equip();
  void Club();
  bool TapAgain(const drive::ShownNode& cell, double settle);
  std::vector<drive::ShownNode> Cells(const std::string& window);
  void UpgradeGrid(const std::string& button, const std::string& window);
  template <typename What>
  void ForEachUsed(const std::string& window, What what);
  void MergeMaterials(const std::string& window);
  bool MergeRareSand();
  void ForgeSpareReds();
  template <typename Act>
  bool WalkGrid(const std::string& window, Act act);
  void Resolve();
  void DragGrid(const std::string& window, const drive::ShownNode& at, float rows);
  void WaitStill(const std::string& window);
  std::optional<std::pair<GridCell, std::optional<GridCell>>> Cursor(const std::string& window);
  void ScrollTo(const std::string& window, const std::string& name, bool last = false);
  void Socket();
  void Practise();
  // One battle of the selected level: its stars, 0 for a loss; `level` is what the battle shows.
  int Fight(int& level);
  // The battle under way, to its end window: its stars, 0 for a loss (an oil field's win is 1).
  int Battle(int& level);
  void CastByHand();
  void NextDay();
  int64_t Number(const std::string& path) const;

  drive::Runner& run_;
  PlayerOptions options_;
  int day_ = 1;
  int lossesToday_ = 0;
  bool finished_ = false;
  int castWait_ = 0;
  int oilBattles_ = 0, oilWins_ = 0;
  int64_t oilLostAt_ = 0;  // the shown power when an oil field's battle was last lost
  double battleSeconds_ = 0;
  DamageTally damage_;
  std::vector<std::string> wanted_;  // the set of magic weapons worn together, once all are owned
  bool gemsMerged_ = false;          // the gem view's merge was tapped this visit
  std::string said_;                 // the tutorial's line being shown, for tracing
  // The power each place of the station showed when the player fitted it, by place.
  std::map<std::string, int64_t> fitted_;
  // The wide weapon (name and power) each place found not worth its neighbour, by place.
  std::map<std::string, std::pair<std::string, int64_t>> declined_;
  // The tips shown at the last tap, by handle: a tip that has gone since never stands for a new
  // one that the game happens to make in its place.
  std::vector<scene::NodeRef> tipsBefore_;
};

}  // namespace kestrune::campaign
