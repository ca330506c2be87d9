// kestrune-campaign: plays the story from a new game as a person would, through the game's
// windows and nothing else, and prints a line a level.
//   kestrune-campaign [--seed N] [--last LEVEL] [--no-upgrades] [--expect-first-try CHAPTER]
//                     [--threads N] [--from SAVED_PLAYER_DIR] [--data-dir DIR]
// With --expect-first-try every level up to that chapter must be won at its first try. The
// program fails when a level is given up on. --measure and the options of saved players and
// relic runs go to the measuring mode (see measure.cpp). CAMPAIGN_TRACE=1 prints the player's
// taps, the refusals and the tutorial's lines; CAMPAIGN_TREE=1 prints what was shown when it
// stopped.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "belongings.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "launcher/settings.h"
#include "measure.h"
#include "platform/host/log.h"
#include "platform/host/wall_clock.h"
#include "platform/jobs/jobs.h"
#include "tap_player.h"

namespace {

bool Measuring(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (const char* option : {"--measure", "--pass-to", "--fill-bag", "--save-to", "--relic"})
      if (!std::strcmp(argv[i], option)) return true;
  return false;
}

// The player folder of a new game, gone when the run ends.
struct FreshFolder {
  std::filesystem::path path;
  explicit FreshFolder(uint32_t seed)
      : path(std::filesystem::temp_directory_path() /
             fmt::format("kestrune_campaign_{}_{}", seed,
                         std::chrono::steady_clock::now().time_since_epoch().count())) {
    std::filesystem::create_directories(path);
  }
  ~FreshFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace kestrune;
  if (Measuring(argc, argv)) return campaign::Measure(argc, argv);
  campaign::PlayerOptions options;
  uint32_t seed = 1;
  int firstTryChapters = 0;
  // One player's battles are small: workers waiting for their share cost the machine more time
  // than they save, so the battles run on the player's own thread unless told otherwise.
  int threads = 1;
  std::filesystem::path from;     // a saved player to go on with instead of a new game
  std::filesystem::path dataDir;  // the player folder to play on and leave behind
  bool bad = false;
  for (int i = 1; i < argc; ++i) {
    auto value = [&] { return campaign::NumberAfter(i, argc, argv, bad); };
    if (!std::strcmp(argv[i], "--seed"))
      seed = static_cast<uint32_t>(value());
    else if (!std::strcmp(argv[i], "--last"))
      options.last = value();
    else if (!std::strcmp(argv[i], "--no-upgrades"))
      options.upgrades = false;
    else if (!std::strcmp(argv[i], "--from") && i + 1 < argc)
      from = argv[++i];
    else if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc)
      dataDir = argv[++i];
    else if (!std::strcmp(argv[i], "--threads"))
      threads = std::max(1, value());
    else if (!std::strcmp(argv[i], "--expect-first-try"))
      firstTryChapters = value();
    else {
      fmt::print(stderr, "unknown option {}\n", argv[i]);
      return 2;
    }
  }
  if (bad) return 2;
  spdlog::set_level(spdlog::level::err);  // the game's own chatter
  jobs::ScopedWorkers pool{threads};
  std::optional<FreshFolder> fresh;
  // A new game starts on the same day and hour whenever it is played: the daily refresh, the
  // idle income and the patrol's hours then fall on the same battles, and the game's timers,
  // which count wall-clock milliseconds, end on the same frames, so a seed plays the same
  // campaign twice. A saved player goes on from the device's clock, as its save expects, on
  // its whole second.
  const bool newGame = from.empty() && (dataDir.empty() || !std::filesystem::exists(dataDir) ||
                                        std::filesystem::is_empty(dataDir));
  if (dataDir.empty()) {
    dataDir = fresh.emplace(seed).path;
    if (!from.empty()) std::filesystem::copy(from, dataDir, std::filesystem::copy_options::recursive);
  }
  launcher::Settings settings;
  settings.host.seed = seed;
  settings.host.data_dir = dataDir;
  constexpr double kFirstMorning = 1'804'496'400;  // a Monday, 09:00 UTC
  if (newGame) {
    settings.host.wall_start = kFirstMorning;
    settings.host.utc_offset = 0;
  } else {
    settings.host.wall_start = std::floor(host::Wall().Now());
  }
  std::string why;
  auto app = drive::OpenScriptedGame(settings, &why);
  if (!app) {
    fmt::print(stderr, "kestrune-campaign: {}\n", why);
    return 1;
  }
  std::ostringstream unused;
  drive::Runner runner(*app, seed, unused);
  campaign::TapPlayer player(runner, options);
  // How often each side's formation fired, for the report: its strikes hit only what is there.
  std::map<int, int> formationCasts;
  Scope listening;
  Listen(listening, EventDefine::Use_ZhenFa,
         [&](int32_t slot) { ++formationCasts[slot < GameDef::m_MaxMagicZhenFaNum ? 1000 : 1100]; });
  fmt::print("seed {}{}\n", seed, options.upgrades ? "" : ", no upgrades");
  int won = 0, played = 0, held = 0, heldAt = 0, failures = 0;
  const auto begun = std::chrono::steady_clock::now();
  auto chapterBegun = begun;
  double chapterBattles = 0;
  try {
    player.Start();
    while (!player.Finished()) {
      const campaign::PlayedLevel line = player.PlayLevel();
      ++played;
      fmt::print("level {} day {} tries {} stars {} power {}\n", line.level, line.day, line.tries, line.stars,
                 line.power);
      // A level given up on held the player too, and longest of all.
      if (line.daysHeld > held || heldAt == 0) held = line.daysHeld, heldAt = line.level;
      if (line.stars == 0) {
        fmt::print("gave up on level {} after {} days of tries\n", line.level, line.daysHeld);
        break;
      }
      ++won;
      if (line.level / 100 <= firstTryChapters && line.tries > 1) {
        fmt::print("level {} took {} tries\n", line.level, line.tries);
        ++failures;
      }
      if (line.level % 100 == 5) {
        const auto now = std::chrono::steady_clock::now();
        fmt::print("chapter {} took {:.0f} s, {:.0f} s of it in battles\n", line.level / 100,
                   std::chrono::duration<double>(now - chapterBegun).count(),
                   player.BattleSeconds() - chapterBattles);
        fmt::print("owned/worn after chapter {}:{}\n", line.level / 100,
                   campaign::Belongings(GameApp::Models()));
        chapterBegun = now;
        chapterBattles = player.BattleSeconds();
      }
      std::fflush(stdout);
    }
  } catch (const drive::Runner::Failure& f) {
    fmt::print("the player stopped: {}\n", f.what);
    if (std::getenv("CAMPAIGN_TREE"))  // what it saw then
      for (const drive::ShownNode& n : runner.Snapshot())
        fmt::print(stderr, "{:{}}{} \"{}\"{}\n", "", n.depth * 2, n.name, n.text,
                   n.control ? (n.enabled ? " @" : " (off)") : "");
    ++failures;
  }
  fmt::print("measure by weapon:{}\n", player.Damage().Shares(GameApp::Config().Tables()));
  fmt::print("best chapter by weapon:{}\n", player.Damage().BestChapters(GameApp::Config().Tables()));
  fmt::print("skill casts/battles, hits and damage a cast:{}\n",
             player.Damage().Casts(GameApp::Config().Tables()));
  fmt::print("{}", player.Damage().ByChapter());
  fmt::print("never dealt damage:{}\n", player.Damage().NeverDealt(GameApp::Config().Tables()));
  fmt::print(
      "formation 1000 fired {} times, dealt damage in {} battles; 1100 fired {} times, in {} battles\n",
      formationCasts[1000], player.Damage().Battles(1000), formationCasts[1100],
      player.Damage().Battles(1100));
  fmt::print("oil-field battles {}, won {}\n", player.OilBattles(), player.OilWins());
  fmt::print("owned/worn:{}\n", campaign::Belongings(GameApp::Models()));
  fmt::print("won {}/{} levels, {} days, longest hold {} days (level {})\n", won, played, player.Day(), held,
             heldAt);
  return failures || won < played ? 1 : 0;
}
