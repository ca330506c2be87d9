// What pack knows of the game's assets: the templates and sprites the tables name, the
// component elements a template may use and the tutorial's handlers.
#include <cstdlib>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "launcher/game_fixture.h"
#include "pack/components.h"
#include "pack/guide_handlers.h"
#include "pack/tables.h"
#include "platform/scene/template.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune::pack {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(__FILE__).parent_path() / "../../content";

// Each test gets its own content tree under the temp folder, named by process id, and it starts
// empty. A test copies in or writes just the folders it needs, so whatever it edits or breaks
// stays out of the real content.
struct PackAssets : testing::Test {
  fs::path root = fs::temp_directory_path() / ("kestrune_assets_" + std::to_string(::getpid()));
  Context ctx;

  PackAssets() {
    // Clears what a run with the same process id may have left behind if it died before its
    // destructor ran.
    fs::remove_all(root);
    ctx.content = root / "content";
    ctx.out = root / "out";
    fs::create_directories(ctx.content);
  }
  ~PackAssets() override { fs::remove_all(root); }

  void Copy(const std::string& folder) {
    // A recursive fs::copy creates the target folder but not the folders above it, so
    // "sprites/items" needs "sprites" made first.
    fs::create_directories((ctx.content / folder).parent_path());
    fs::copy(kContent / folder, ctx.content / folder, fs::copy_options::recursive);
  }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((ctx.content / file).parent_path());
    std::ofstream(ctx.content / file, std::ios::binary) << text;
  }
  // Replaces the first match only. A missing match is a fatal failure, but that returns from Edit
  // alone: the calling test goes on with the file unchanged.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(ctx.content / file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write(file, text.replace(at, from.size(), to));
  }
  std::string CheckTables() {
    // The context outlives one check, so errors from the previous call are dropped here. The
    // tables are read from disk again each time, which is how an Edit between two calls is seen.
    ctx.errors.clear();
    TableSet set = ReadTableContent(ctx);
    // The qualifier is needed because the member of the same name hides the namespace's function.
    pack::CheckTables(ctx, set);
    std::string all;
    for (const auto& e : ctx.errors) all += e + "\n";
    return all;
  }
};

TEST_F(PackAssets, TablesNameOnlyTemplatesAndSpritesThatExist) {
  for (const char* folder : {"tables", "sprites/items", "templates/ships"}) Copy(folder);
  ASSERT_EQ(CheckTables(), "");
  // The leading newline ties the match to a row that starts with 2, so that a row such as 12
  // cannot match.
  Edit("tables/ItemData.csv", "\n2,星金,2,Item_2,", "\n2,星金,2,Item_Two,");
  EXPECT_TRUE(std::regex_search(CheckTables(),
                                std::regex("ItemData.csv:\\d+: Icon \"Item_Two\" of item 2 has no sprite")))
      << CheckTables();
  // Takes the broken item row away before the next case. The folder has to go first, because
  // fs::copy without an overwrite option fails on files that already exist.
  fs::remove_all(ctx.content / "tables");
  Copy("tables");
  Edit("tables/SpaceShipData.csv", "SpaceShip/Azure.prefab", "SpaceShip/Azur.prefab");
  EXPECT_TRUE(std::regex_search(CheckTables(),
                                std::regex("SpaceShipData.csv:\\d+: Prefab \"SpaceShip/Azur.prefab\" of "
                                           "row 210 has no template")))
      << CheckTables();
}

TEST_F(PackAssets, AnUnknownComponentFailsAtItsLineEvenInAnInclude) {
  Write("layouts/outer.xml",
        "<template>\n  <node name=\"Outer\">\n    <include src=\"layouts/inner.xml\"/>\n"
        "  </node>\n</template>\n");
  Write("layouts/inner.xml", "<template>\n  <node name=\"Inner\">\n    <imgae/>\n  </node>\n</template>\n");
  PackTemplates(ctx);
  ASSERT_FALSE(ctx.errors.empty());
  EXPECT_EQ(ctx.errors.front(), "content/layouts/inner.xml:3: no component is called <imgae>");
}

struct PackComponents : testing_support::GameRun {};

TEST_F(PackComponents, PackAcceptsExactlyTheElementsTheGameRegisters) {
  // Set before Open, since SDL reads its driver choice when it starts video and audio. With these
  // the game needs neither a display nor a sound device.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Open();
  // The game's own elements are registered once the launcher has handed over to it.
  ASSERT_TRUE(RunUntil([] { return scene::FindComponent("guide-controller") != nullptr; }));
  // The sets are compared in both directions: an element pack alone accepts would get through
  // packing and then fail in the game, and one the game alone has would be refused in content.
  for (const std::string& name : ComponentElements()) EXPECT_NE(scene::FindComponent(name), nullptr) << name;
  for (const std::string& name : scene::ComponentElementNames())
    EXPECT_TRUE(ComponentElements().count(name)) << "pack does not know <" << name << ">";
}

TEST(PackGuideHandlers, PackKnowsExactlyTheHandlersTheTutorialRuns) {
  const auto numbers = GuideManager::HandlerNumbers();
  // Turning the numbers into a set drops order and repeats, so a number listed twice would not
  // show up here.
  EXPECT_EQ(GuideHandlers(), std::set<int32_t>(numbers.begin(), numbers.end()));
}

}  // namespace
}  // namespace kestrune::pack
