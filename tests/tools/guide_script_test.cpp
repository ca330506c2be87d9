// The tutorial script keeps to what the engine and its windows assume of it: chapters chained
// and gapless, a speaker for every line, pointers at controls that exist, every handler once and
// in order, grants that a replayed chapter cannot repeat, and skills taught at the level their
// list says they unlock.
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "core/def/guide_types.h"
#include "pack/pack.h"
#include "pack/tables.h"
#include "platform/scene/template.h"

namespace kestrune::pack {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(__FILE__).parent_path() / "../../content";

// Handlers in the order the story hands them out.
const std::vector<int32_t> kHandlers{100,  101,  501,  502,  600,  706,  1001, 1205, 1401, 1501, 1601, 1801,
                                     1901, 2003, 2100, 2200, 2401, 2500, 2602, 2901, 3002, 3401, 3500, 3601,
                                     3700, 4001, 4100, 4200, 4500, 4800, 5100, 5400, 5500, 5600, 5700, 5800};
// Handlers that hand out something again, or write over a filled site or berth, when run twice.
const std::set<int32_t> kNotTwice{706, 1801, 2401, 2901, 3401, 3601, 4001, 4200};
// The skill each teaching handler unlocks.
const std::map<int32_t, int32_t> kTeaches{{1601, 303}, {2100, 309}, {2200, 310}, {2500, 302}, {2602, 304},
                                          {3002, 305}, {3700, 306}, {4200, 307}, {4800, 308}};

// Node names of each window's layout, its includes resolved, by the name of its root node.
void CollectNames(const scene::TemplateNode& n, std::set<std::string>& names) {
  names.insert(n.attributes.String("name", "Node"));
  for (const auto& c : n.children) CollectNames(c, names);
}

std::map<std::string, std::set<std::string>> LayoutNodes() {
  std::map<std::string, std::set<std::string>> windows;
  auto read = [](const std::string& path) {
    std::stringstream text;
    text << std::ifstream(kContent / path).rdbuf();
    return text.str();
  };
  for (auto& f : fs::recursive_directory_iterator(kContent / "layouts")) {
    if (f.path().extension() != ".xml" || f.path().filename() == "styles.xml") continue;
    auto rel = fs::relative(f.path(), kContent).generic_string();
    auto t = scene::Template::Parse(rel, read(rel), read);
    CollectNames(t->root(), windows[t->root().attributes.String("name", "Node")]);
  }
  return windows;
}

struct GuideScript : testing::Test {
  Context ctx{kContent, {}, {}};
  TableSet tables = ReadTableContent(ctx);
  const Rows<cfg::GuideData>& steps = tables.Get<cfg::GuideData>();
  std::string At(int line) const { return steps.file.generic_string() + ":" + std::to_string(line) + ": "; }
};

TEST_F(GuideScript, ChaptersChainFromTheFirstOverGaplessSteps) {
  const auto& chapters = tables.Get<cfg::GuideChapterData>();
  ASSERT_FALSE(chapters.rows.empty());
  std::set<int32_t> visited;
  for (int32_t c = 1; c != -1; c = chapters.Find(c)->row.NextId) {
    ASSERT_TRUE(chapters.Has(c)) << "the chain reaches chapter " << c << ", which has no row";
    ASSERT_TRUE(visited.insert(c).second) << "the chain loops at chapter " << c;
    EXPECT_TRUE(steps.Has(c * 100)) << "chapter " << c << " has no first step " << c * 100;
  }
  EXPECT_EQ(visited.size(), chapters.rows.size()) << "chapters off the chain";
  int32_t last = 0;
  for (const auto& [c, line] : chapters.rows) last = std::max(last, c.Id);
  EXPECT_EQ(chapters.rows.back().row.Id, last) << "the last chapter has the highest id";
  EXPECT_GT(last, 5);
  for (const auto& [s, line] : steps.rows) {
    EXPECT_TRUE(chapters.Has(s.Id / 100)) << At(line) << "step " << s.Id << " has no chapter";
    if (s.Id % 100) {
      EXPECT_TRUE(steps.Has(s.Id - 1)) << At(line) << "step " << s.Id << " leaves a gap";
    }
  }
  const auto& final = steps.rows.back();
  EXPECT_EQ(final.row.Id / 100, last) << At(final.line) << "the script ends in the last chapter";
  EXPECT_EQ(final.row.JumpFlag, 0) << At(final.line);
}

TEST_F(GuideScript, EveryStepCanStartAndShow) {
  const auto& faces = tables.Get<cfg::FaceData>();
  const auto& levels = tables.Get<cfg::LevelMapData>();
  const auto windows = LayoutNodes();
  int previousKind = -1;
  for (const auto& [s, line] : steps.rows) {
    const auto kind = static_cast<eGuideType>(s.GuideType);
    EXPECT_FALSE(s.Params.empty()) << At(line) << "step " << s.Id << " has no Params";
    EXPECT_TRUE(s.LevelId == 0 || s.LevelId == -1 || levels.Has(s.LevelId))
        << At(line) << "no level " << s.LevelId;
    if (kind == eGuideType::Interlude || kind == eGuideType::Dialogue) {
      EXPECT_TRUE(faces.Has(s.FaceId)) << At(line) << "no speaker " << s.FaceId;
      EXPECT_FALSE(s.DescStr.empty()) << At(line) << "a line without text";
    }
    if (kind == eGuideType::Curtain && !s.Params.empty()) {
      EXPECT_TRUE(s.Params[0] >= 0 && s.Params[0] <= 2) << At(line) << "curtain kind " << s.Params[0];
      if (s.Params[0] == 1) {
        EXPECT_EQ(s.Params.size(), 3u) << At(line);
      }
      EXPECT_NE(previousKind, s.GuideType) << At(line) << "two curtains in a row";
    }
    if (kind == eGuideType::HandPointer) {
      ASSERT_FALSE(s.Params.empty());
      const int target = s.Params[0];
      EXPECT_TRUE(target >= 1 && target <= 5) << At(line) << "pointer kind " << target;
      EXPECT_NE(s.WinName, "0") << At(line) << "a pointer names its window";
      auto win = windows.find(s.WinName);
      if (target == 5 || s.WinName == "BattlefieldHud") continue;  // the battle's views are built in code
      ASSERT_NE(win, windows.end()) << At(line) << "no layout for " << s.WinName;
      for (size_t i = 0; i < s.BtnNames.size() && i < (target == 3 ? 1u : s.BtnNames.size()); ++i)
        EXPECT_TRUE(win->second.count(s.BtnNames[i])) << At(line) << s.WinName << " has no " << s.BtnNames[i];
      EXPECT_FALSE(s.BtnNames.empty()) << At(line);
    }
    previousKind = s.GuideType;
  }
}

TEST_F(GuideScript, HandlersRunOnceEachInOrderAndReplaysGrantNothingTwice) {
  std::vector<int32_t> used;
  for (const auto& [s, line] : steps.rows) {
    if (s.GuideType != static_cast<int>(eGuideType::Execute)) continue;
    used.push_back(s.Params.at(0));
    const int32_t n = s.Params[0];
    if (kNotTwice.count(n)) {
      EXPECT_TRUE(s.JumpFlag == 1 || !steps.Has(s.Id + 1))
          << At(line) << "handler " << n << " must end its chapter or save it (JumpFlag 1)";
    }
  }
  EXPECT_EQ(used, kHandlers);
  for (const auto& [s, line] : steps.rows) {
    if (s.Id < 600) {
      EXPECT_EQ(s.JumpFlag, 0) << At(line) << "a jump before the hub moves the chapter early";
    }
    // A chapter replays from its start after a restart: it waits for the hub (its story tab
    // is the hub with nothing over its tabs) or for a battle.
    if (s.Id >= 600 && s.Id % 100 == 0) {
      EXPECT_TRUE(s.WinName == "MainWin" || s.WinName == "BattlefieldWin" || s.WinName == "BattlefieldHud")
          << At(line) << s.WinName;
    }
  }
}

TEST_F(GuideScript, SkillsAreTaughtAtTheLevelTheirListNames) {
  const auto& skills = tables.Get<cfg::SkillData>();
  int32_t level = 101;  // the level the player stands at while a step runs
  std::map<int32_t, int32_t> taughtAt{{301, 101}};
  for (const auto& [s, line] : steps.rows) {
    level = std::max(level, s.LevelId);
    if (s.GuideType == static_cast<int>(eGuideType::Execute))
      if (auto it = kTeaches.find(s.Params.at(0)); it != kTeaches.end()) taughtAt[it->second] = level;
  }
  for (const auto& [skill, at] : taughtAt) {
    const auto* row = skills.Find(skill);
    ASSERT_NE(row, nullptr) << skill;
    EXPECT_EQ(row->row.Unlock, std::to_string(at / 100) + "-" + std::to_string(at % 100))
        << skills.file.generic_string() << ":" << row->line << ": skill " << skill << " is taught at " << at;
  }
}

}  // namespace
}  // namespace kestrune::pack
