// kestrune-campaign: plays the story from a new game and prints a line a level.
//   kestrune-campaign [--seed N] [--last LEVEL] [--no-upgrades] [--expect-first-try CHAPTER]
//                     [--pass-to LEVEL] [--fill-bag [--bulk N]] [--save-to DATA_DIR]
// With --expect-first-try every level up to that chapter must be won at its first try, and
// the program fails otherwise. It fails too when a level is never won. With --save-to the
// player's archive is left in that player folder, as the game's local account finds it, so
// that a run of the game (--data-dir) can start from where the campaign stopped. --pass-to
// then takes the levels up to the one given as won, rewards and all, without their battles, and
// --fill-bag grants two of every piece of gear and what a late player owns besides (see
// FillBag), with --bulk N white cannons more.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "campaign_player.h"

int main(int argc, char** argv) {
  kestrune::campaign::Options options;
  int firstTryChapters = 0;
  std::filesystem::path saveTo;
  int passTo = 0;
  bool fillBag = false;
  int bulk = 0;
  for (int i = 1; i < argc; ++i) {
    auto value = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (!std::strcmp(argv[i], "--seed"))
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
    else if (!std::strcmp(argv[i], "--save-to") && i + 1 < argc)
      saveTo = argv[++i];
    else {
      fmt::print(stderr, "unknown option {}\n", argv[i]);
      return 2;
    }
  }
  // A save made for trying the windows keeps its tasks, achievements and shop untouched.
  options.dailies = saveTo.empty();
  spdlog::set_level(spdlog::level::off);  // the battles' own chatter; CAMPAIGN_TRACE=1 prints each try
  kestrune::campaign::CampaignPlayer player(options);
  fmt::print("seed {}{}\nlevel  day  tries  stars  power\n", options.seed,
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
  fmt::print("damage by weapon:{}\n", player.DamageShares());
  fmt::print("best chapter by weapon:{}\n", player.BestChapters());
  std::string unused;
  for (int id :
       {100, 101, 102, 103, 104, 105, 106, 107, 108, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310})
    if (player.Damage().count(id) == 0) unused += fmt::format(" {}", id);
  fmt::print("never dealt damage:{}\n", unused);
  if (held > 1) fmt::print("a level held the player {} days\n", held + 1);
  if (!saveTo.empty()) {
    int passed = 0;
    for (int level = 0; player.CurrentLevel() < passTo && player.CurrentLevel() != level; ++passed) {
      level = player.CurrentLevel();
      player.PassLevel();
    }
    if (fillBag) player.FillBag(bulk);
    player.ReportProgress(passed);
    player.SaveAs(saveTo);
    fmt::print("saved to {}\n", saveTo.string());
  }
  return failures || lost ? 1 : 0;
}
