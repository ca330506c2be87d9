// kestrune-campaign's measuring mode: a battle fixture that reads the game's models, not a
// player. It measures each weapon's share of the damage, makes saved players and flies relic
// runs; what it knows no person knows, so its wins say nothing of what a person can win.
//   kestrune-campaign --measure [--seed N] [--last LEVEL] [--no-upgrades] [--expect-first-try CHAPTER]
//                     [--pass-to LEVEL] [--fill-bag [--bulk N]] [--save-to DATA_DIR]
//                     [--relic DIFFICULTY [--runs N]]
// With --expect-first-try every level up to that chapter must be won at its first try, and
// the program fails otherwise. It fails too when a level is never won. With --save-to the
// player's archive is left in that player folder, as the game's local account finds it, so
// that a run of the game (--data-dir) can start from where the campaign stopped. --pass-to
// then takes the levels up to the one given as won, rewards and all, without their battles, and
// --fill-bag grants two of every piece of gear and what a late player owns besides (see
// FillBag), with --bulk N white cannons more. --relic then flies N relic runs (one by default)
// at that difficulty from the player as it stands, and prints a line a run and their sum;
// --pass-to works without --save-to there.
#include "measure.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "campaign_player.h"

namespace {

// A line a run, then the runs' sum: the wins are the runs flown to the countdown.
void PlayRelicRuns(kestrune::campaign::CampaignPlayer& player, int difficulty, int runs) {
  fmt::print(
      "relic difficulty {} at level {}\nrun  end         seconds  crystals  cards  searches  finds"
      "  energy  metal  lingqi  items  crystal-energy\n",
      difficulty, player.CurrentLevel());
  int wins = 0, gates = 0;
  double seconds = 0, crystals = 0, finds = 0, cards = 0, metal = 0, energy = 0;
  for (int run = 1; run <= runs; ++run) {
    const kestrune::campaign::RelicLine r = player.PlayRelic(difficulty);
    fmt::print("{:3}  {:10}  {:7.0f}  {:8}  {:5}  {:8}  {:5}  {:6}  {:5}  {:6}  {:5}  {:14}\n", run, r.end,
               r.seconds, r.crystals, r.cards, r.searches, r.finds, r.energy, r.metal, r.lingqi, r.items,
               r.crystalEnergy);
    std::fflush(stdout);
    wins += r.end == "countdown";
    gates += r.end == "gate";
    seconds += r.seconds, crystals += r.crystals, finds += r.finds, cards += r.cards;
    metal += double(r.metal), energy += double(r.energy);
  }
  const double n = std::max(runs, 1);
  fmt::print(
      "relic {}: won {} of {}, by the gate {}; mean {:.0f} s, {:.0f} crystals, {:.1f} cards, "
      "{:.1f} finds, finds' metal {:.0f} energy {:.0f}\n",
      difficulty, wins, runs, gates, seconds / n, crystals / n, cards / n, finds / n, metal / n, energy / n);
}

}  // namespace

int kestrune::campaign::NumberAfter(int& i, int argc, char** argv, bool& bad) {
  const char* option = argv[i];
  if (i + 1 >= argc) {
    fmt::print(stderr, "{} needs a number\n", option);
    bad = true;
    return 0;
  }
  const char* text = argv[++i];
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || number < INT_MIN || number > INT_MAX) {
    fmt::print(stderr, "{} takes a whole number, not {}\n", option, text);
    bad = true;
    return 0;
  }
  return static_cast<int>(number);
}

int kestrune::campaign::Measure(int argc, char** argv) {
  kestrune::campaign::Options options;
  int firstTryChapters = 0;
  std::filesystem::path saveTo;
  int passTo = 0;
  bool fillBag = false;
  int bulk = 0;
  int relic = 0, runs = 1;
  bool bad = false;
  for (int i = 1; i < argc; ++i) {
    auto value = [&] { return NumberAfter(i, argc, argv, bad); };
    if (!std::strcmp(argv[i], "--measure"))
      continue;
    else if (!std::strcmp(argv[i], "--seed"))
      options.seed = static_cast<uint32_t>(value());
    else if (!std::strcmp(argv[i], "--last"))
      options.last = value();
    else if (!std::strcmp(argv[i], "--no-upgrades"))
      options.upgrades = false;
    else if (!std::strcmp(argv[i], "--expect-first-try"))
      firstTryChapters = value();
    else if (!std::strcmp(argv[i], "--pass-to"))
      passTo = value();
    else if (!std::strcmp(argv[i], "--fill-bag"))
      fillBag = true;
    else if (!std::strcmp(argv[i], "--bulk"))
      bulk = value();
    else if (!std::strcmp(argv[i], "--relic"))
      relic = value();
    else if (!std::strcmp(argv[i], "--runs"))
      runs = value();
    else if (!std::strcmp(argv[i], "--save-to") && i + 1 < argc)
      saveTo = argv[++i];
    else {
      fmt::print(stderr, "unknown option {}\n", argv[i]);
      return 2;
    }
  }
  if (bad) return 2;
  if (relic < 0 || relic > 3) {
    fmt::print(stderr, "--relic takes 1, 2 or 3\n");
    return 2;
  }
  options.relic = relic > 0;
  // A save made for trying the windows keeps its tasks, achievements and shop untouched.
  options.dailies = saveTo.empty();
  spdlog::set_level(spdlog::level::off);  // the battles' own chatter; CAMPAIGN_TRACE=1 prints each try
  kestrune::campaign::CampaignPlayer player(options);
  fmt::print("measuring, not playing: seed {}{}\nlevel  day  tries  stars  power\n", options.seed,
             options.upgrades ? "" : ", no upgrades");
  int failures = 0, held = 0, lost = 0, won = 0;
  std::map<int, int> starCount;
  while (player.CurrentLevel() <= options.last) {
    const auto line = player.PlayLevel();
    fmt::print("{:5}  {:3}  {:5}  {:5}  {:5}\n", line.level, line.day, line.tries, line.stars + 1,
               line.power);
    std::fflush(stdout);
    held = std::max(held, line.daysHeld);
    if (line.stars < 0) {
      ++lost;
      fmt::print("lost at {}\n", line.level);
      break;
    }
    ++won;
    ++starCount[line.stars + 1];
    if (line.level / 100 <= firstTryChapters && line.tries > 1) {
      fmt::print("level {} took {} tries\n", line.level, line.tries);
      ++failures;
    }
    if (line.level == player.CurrentLevel()) break;  // the last level
  }
  fmt::print("won {} levels in {} days; most days on one level {}; stars 1/2/3: {}/{}/{}\n", won,
             player.Day(), held + 1, starCount[1], starCount[2], starCount[3]);
  fmt::print("measure by weapon:{}\n", player.Damage().Shares(player.config.Tables()));
  fmt::print("best chapter by weapon:{}\n", player.Damage().BestChapters(player.config.Tables()));
  fmt::print("never dealt damage:{}\n", player.Damage().NeverDealt(player.config.Tables()));
  if (held > 1) fmt::print("a level held the player {} days\n", held + 1);
  int passed = 0;
  for (int level = 0; player.CurrentLevel() < passTo && player.CurrentLevel() != level; ++passed) {
    level = player.CurrentLevel();
    player.PassLevel();
  }
  if (fillBag) player.FillBag(bulk);
  if (!saveTo.empty()) {
    player.ReportProgress(passed);
    player.SaveAs(saveTo);
    fmt::print("saved to {}\n", saveTo.string());
  }
  if (relic > 0) PlayRelicRuns(player, relic, runs);
  return failures || lost ? 1 : 0;
}
