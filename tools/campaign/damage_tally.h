#pragma once
// Each weapon's effective damage over a campaign, by chapter, as the game's battle figures
// count it. It is the report's measure: the player never reads it.
#include <map>
#include <string>

namespace kestrune {
class StatisticsModel;
}

namespace kestrune::campaign {

class DamageTally {
 public:
  // Adds the figures of the battle just fought (they stay until the next one starts).
  void AddBattle(int chapter, const StatisticsModel& figures);
  // Each weapon's share of all the damage, by item id.
  std::string Shares() const;
  // Each weapon's highest share of one chapter's damage, and that chapter.
  std::string BestChapters() const;
  // The weapons of the game's lists and the ones seen fighting that dealt none.
  std::string NeverDealt() const;

 private:
  std::map<int, double> total_;
  std::map<int, std::map<int, double>> byChapter_;
};

}  // namespace kestrune::campaign
