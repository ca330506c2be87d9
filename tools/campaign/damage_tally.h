#pragma once
// Each weapon's measure over a campaign, by chapter, as the game's battle figures count it: the
// effective damage of its hits; for a sigil or formation the damage credited to it (the nexus
// sigil's skill adds the shield it restored, which a full shield leaves at nothing), for the
// shield skill the shield points it gave, for the burn skill the damage it added to the turrets'
// hits. Shares are of all damage dealt, so the credited ones overlap the others. It is the
// report's measure: the player never reads it.
#include <map>
#include <string>

namespace kestrune {
class StatisticsModel;
}
namespace kestrune::cfg {
class Tables;
}

namespace kestrune::campaign {

class DamageTally {
 public:
  // Adds the figures of the battle just fought (they stay until the next one starts).
  void AddBattle(int chapter, const StatisticsModel& figures);
  // Each weapon's share of all the damage, by item id with its name.
  std::string Shares(const cfg::Tables& tables) const;
  // Each weapon's highest share of one chapter's damage, and that chapter.
  std::string BestChapters(const cfg::Tables& tables) const;
  // A line a chapter: each weapon's share of that chapter's damage, the ones of 0.1 % or more.
  std::string ByChapter() const;
  // The weapons of the game's lists and the ones seen fighting that earned nothing.
  std::string NeverDealt(const cfg::Tables& tables) const;
  // Each skill's casts, the battles it was cast in, and its hits and damage a cast.
  std::string Casts(const cfg::Tables& tables) const;
  // The battles in which the weapon dealt or was credited anything.
  int Battles(int id) const { return battles_.count(id) ? battles_.at(id) : 0; }

 private:
  std::map<int, double> measure_;                   // by item id
  std::map<int, std::map<int, double>> byChapter_;  // by chapter, then item id
  std::map<int, double> chapterTotal_;              // all damage dealt, by chapter
  double total_ = 0;
  std::map<int, int> battles_;  // by item id
  struct Cast {
    int casts = 0, battles = 0, hits = 0;
    double damage = 0;
  };
  std::map<int, Cast> casts_;  // by skill id
};

// The id with the weapon's name; the force fields' slots take the slot number for an id.
std::string WeaponName(int id, const cfg::Tables& tables);

}  // namespace kestrune::campaign
