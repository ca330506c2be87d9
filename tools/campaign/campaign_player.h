#pragma once
// A player that goes through the story from a new game with nothing but what a person has:
// it spends what it earned greedily through the models the windows use, fights each level
// headless in the story world with the whole simulation, and sleeps on its idle rewards when a
// day's tries are spent.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "core/timer/timer_component.h"
#include "damage_tally.h"
#include "model/bag/reward_item_info.h"
#include "services/preload/pre_load_res_manager.h"

namespace kestrune {
class GuideManager;
}
namespace kestrune::battle {
class WorldRelicField;
}

namespace kestrune::campaign {

struct Options {
  uint32_t seed = 1;
  int last = 2005;       // the last level played
  bool upgrades = true;  // false: places and merges, but never levels anything up
  bool dailies = true;   // false: leaves the daily lists and the club's shop to the windows
  int triesADay = 6;
  float dt = 0.05f;       // seconds of game time a frame
  float maxBattle = 600;  // seconds of game time before a battle counts as lost
  bool relic = false;     // the craft's services are in, for relic runs
};

// One level as the player went through it.
struct LevelLine {
  int level = 0;
  int day = 0;
  int tries = 0;
  int stars = -1;  // -1: never won
  int power = 0;
  int daysHeld = 0;  // days from the level's first try to its win
};

// One relic run as the player flew it.
struct RelicLine {
  int difficulty = 0;
  float seconds = 0;
  std::string end;   // "countdown", "gate" or "destroyed"
  int crystals = 0;  // picked up over the run
  int cards = 0;     // bought
  int searches = 0;
  int finds = 0;
  // The finds' resources and other lines; the crystals left become energy besides.
  int64_t energy = 0, metal = 0, lingqi = 0;
  int items = 0;
  int64_t crystalEnergy = 0;
};

class CampaignPlayer : public battle::testing_support::BattleFixture {
 public:
  explicit CampaignPlayer(const Options& options);
  ~CampaignPlayer() override;

  // Plays the current level until won or the day budget is spent; the line it took.
  LevelLine PlayLevel();
  int CurrentLevel() const;
  // Takes the current level's first win, with two stars and its rewards, without a battle,
  // and spends what it brought.
  void PassLevel();
  // One relic run at `difficulty` (1 to 3) from the player as it stands, flown as a person
  // would with one thumb: away from the nearest flocks and fortresses and round them, toward
  // crystals, to the jump gate once the shield runs low; it buys cards when the crystals
  // allow and sweeps the radar when it is ready. The loot is counted, not granted.
  RelicLine PlayRelic(int difficulty);
  // Two of every piece of gear, each of its own quality, and spends what it can.
  // Adds what a late player owns; bulk more white cannons make a long bag.
  void FillBag(int bulk = 0);
  // Reports the levels passed without their battles, the station level and the power to the
  // achievements, as the battles and windows do.
  void ReportProgress(int passed);
  int Day() const { return day_; }
  // Each weapon's damage over every battle.
  const DamageTally& Damage() const { return damage_; }
  // Leaves the archive in `data_dir` as the game's local account finds it, with the tutorial
  // behind the player and every window it unlocks open.
  void SaveAs(const std::filesystem::path& data_dir);

  // The club's free resource offers, then its weapon and market offers while they are paid for
  // with what the upgrades left.
  void Shop();
  // Tasks, achievements and sign-in days that can be received.
  void Claim();
  void PlaceTurrets();

  void TestBody() override {}

 private:
  // The relic craft's joystick direction this frame.
  glm::vec3 Steer(const battle::WorldRelicField& relic, bool fleeing, float weave);
  // One battle of the current level; the stars (-1 lost).
  int Fight();
  // What the result window grants and records; `stars` -1 for a loss.
  void Settle(int level, int stars, std::vector<RewardItemInfo> granted);
  void Spend();
  void Draw(bool withMetal);
  void Buy(int slot);
  void PlaceShips();
  void Reinit();
  void Upgrade();
  void Forge();
  void Cultivate();
  void EndDay();
  // Tells the models the time of `clock_`.
  void SetClock();
  void NoteUsed();
  // Goes through the tutorial's steps as far as the player's progress lets them start: those
  // of the battle's windows only in a battle, the hub's only in the hub. Script steps run their
  // handlers through the tutorial engine; texts and pointers are read and passed.
  void FollowTutorial(bool inBattle);
  // The tutorial after a level taken as won without its battle.
  void PassBattleLessons();

  Options options_;
  int day_ = 1;
  int triesToday_ = 0;
  int64_t clock_ = 1767229200;  // seconds since 1970 UTC
  DamageTally damage_;
  // Each skill's recent share of a battle's damage and the battles it was in, by skill id.
  std::map<int, std::pair<double, int>> skillShare_;
  std::unique_ptr<kestrune::World> owned_;
  // The game's timers, on the battle's clock: skills that release in steps run on them.
  int64_t clockMs_ = 0;
  TimerComponent timers_{[this] { return clockMs_; }};
  PreLoadResManager preload_{store};
  std::unique_ptr<GuideManager> guide_;
};

}  // namespace kestrune::campaign
