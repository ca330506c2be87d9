#pragma once
// A player that goes through the story from a new game with nothing but what a person has:
// it spends what it earned greedily through the models the windows use, fights each level
// headless in the story world with the whole simulation, and sleeps on its idle rewards when a
// day's tries are spent.
#include <map>
#include <memory>
#include <string>

#include "battle_fixture.h"
#include "services/preload/pre_load_res_manager.h"

namespace kestrune {
class GuideManager;
}

namespace kestrune::campaign {

struct Options {
  uint32_t seed = 1;
  int last = 2005;       // the last level played
  bool upgrades = true;  // false: places and merges, but never levels anything up
  int triesADay = 6;
  float dt = 0.05f;       // seconds of game time a frame
  float maxBattle = 600;  // seconds of game time before a battle counts as lost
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

class CampaignPlayer : public battle::testing_support::BattleFixture {
 public:
  explicit CampaignPlayer(const Options& options);
  ~CampaignPlayer() override;

  // Plays the current level until won or the day budget is spent; the line it took.
  LevelLine PlayLevel();
  int CurrentLevel() const;
  int Day() const { return day_; }
  // Each weapon's share of the effective damage over every battle, by item id.
  std::string DamageShares() const;
  const std::map<int, double>& Damage() const { return damage_; }

  void TestBody() override {}

 private:
  // One battle of the current level; the stars (-1 lost).
  int Fight();
  void Settle(bool won, int stars);
  void Spend();
  void Draw(bool withMetal);
  void PlaceTurrets();
  void PlaceShips();
  void Upgrade();
  void Cultivate();
  void EndDay();
  // Tells the models the time of `clock_`.
  void SetClock();
  void NoteUsed();
  // Runs the tutorial's grants up to its chapter `chapter`.
  void Teach(int chapter);

  Options options_;
  int day_ = 1;
  int triesToday_ = 0;
  int64_t clock_ = 1767229200;    // seconds since 1970 UTC
  std::map<int, double> damage_;  // effective damage by item id
  std::unique_ptr<kestrune::World> owned_;
  PreLoadResManager preload_{store};
  std::unique_ptr<GuideManager> guide_;
  int taught_ = 0;  // tutorial chapters whose grants were run
  int wins_ = 0;
};

}  // namespace kestrune::campaign
