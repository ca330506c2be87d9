// kestrune-pack as a designer runs it: one run over the whole content names every broken file.
#include <cstdlib>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "pack/pack.h"

namespace kestrune::pack {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(__FILE__).parent_path() / "../../content";

// Works on a full copy of the content, so a test can break files and the packer can write its
// output without touching the source tree.
struct PackRun : testing::Test {
  fs::path root = fs::temp_directory_path() / ("kestrune_run_" + std::to_string(::getpid()));

  PackRun() {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(kContent, root / "content", fs::copy_options::recursive);
  }
  ~PackRun() override { fs::remove_all(root); }

  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(root / "content" / file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The whole file is in memory and the reader closed before the same path is opened for
    // writing, which empties it.
    in.close();
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    std::ofstream(root / "content" / file, std::ios::binary) << text.replace(at, from.size(), to);
  }
  // Runs the packer built beside the tests; returns what it printed.
  std::string Pack(int& status) {
    // Resolves the running test binary through Linux's /proc and goes up two folders: a test at
    // build/tests/t looks for build/kestrune-pack. Moving either binary to another depth breaks
    // this.
    const fs::path pack = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "kestrune-pack";
    // Only the error stream goes to report.txt, so the tests count and search just what the packer
    // writes there.
    const std::string command = pack.string() + " --content " + (root / "content").string() + " --out " +
                                (root / "out").string() + " 2>" + (root / "report.txt").string();
    // This is the raw status of std::system, not the exit code itself, so callers should do no
    // more than compare it with 0.
    status = std::system(command.c_str());
    std::ifstream in(root / "report.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(PackRun, OneRunNamesEveryBrokenFileItself) {
  // Four unrelated faults, in a template, a table, a sprite and a layout. All must be reported by
  // the same run, so no step may stop the ones after it.
  Edit("templates/turrets/turret_gun.xml", "<model name=\"turret_gun\"/>", "<model name=\"turret_gun\"/");
  Edit("tables/GuideData.csv", "\n501,0,2,0,0,,0,0,501,", "\n501,0,2,0,0,,0,0,599,");
  // Counting from 1 in "M64,56 L64;112", the semicolon is character 11, which is the position the
  // expected message gives.
  Edit("sprites/guide/hand.svg", "<path d=\"M64,56 L64,112", "<path d=\"M64,56 L64;112");
  Edit("layouts/kit/button_close.xml", "<button style=\"Pressable\"/>", "<button style=\"Pushable\"/>");
  int status = 0;
  const std::string report = Pack(status);
  EXPECT_NE(status, 0);
  // These are regular expressions so that the table's line number may move as rows are added. The
  // template and sprite lines are fixed at 3 and 7.
  for (const char* expected :
       {"content/templates/turrets/turret_gun.xml:3: ",
        "content/tables/GuideData.csv:\\d+: step 501 runs handler 599",
        "content/sprites/guide/hand.svg:7: path data at character 11: \"L\" takes 2 numbers"})
    EXPECT_TRUE(std::regex_search(report, std::regex(expected))) << expected << "\n" << report;
  // The close button is in most windows' title bars, and told once.
  const std::string close = "content/layouts/kit/button_close.xml:7: no style named 'Pushable'\n";
  size_t at = report.find(close);
  EXPECT_NE(at, std::string::npos) << report;
  // Searching from one past the first hit finds any repeat. If there was no first hit, npos + 1
  // wraps to 0 and this search finds nothing either, so only the check above fails.
  EXPECT_EQ(report.find(close, at + 1), std::string::npos) << report;
  // The turret table names the broken template, but the fault is the template's.
  EXPECT_EQ(report.find("TurretData.csv"), std::string::npos) << report;
}

TEST_F(PackRun, StopsAfterFiftyErrors) {
  std::string rows;
  // Makes 60 bad rows with ids 90 to 149, ten more than the limit, and puts them ahead of the row
  // for chapter 1, which is kept.
  for (int i = 0; i < 60; ++i) rows += "\n" + std::to_string(90 + i) + ",x";
  Edit("tables/GuideChapterData.csv", "\n1,2", rows + "\n1,2");
  int status = 0;
  const std::string report = Pack(status);
  EXPECT_NE(status, 0);
  // One line for each reported error plus the closing notice: 50 + 1 = 51 newlines.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), static_cast<long>(kMaxErrors) + 1) << report;
  EXPECT_NE(report.find("stopped after 50 errors"), std::string::npos) << report;
}

}  // namespace
}  // namespace kestrune::pack
