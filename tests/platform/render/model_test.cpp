/*
 * Tests how model XML becomes a tree of parts, from small files written on the spot up to the
 * models in the content folder. The fixture gives the parser tests a scratch folder, where broken
 * files must yield an exact file, line and message, and a good one the expected part positions and
 * merged meshes. The last test loads the real folder through the library and checks part names,
 * emitter counts and triangle budgets.
 */
#include "platform/render/model.h"

#include <unistd.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace kestrune::render {
namespace {

namespace fs = std::filesystem;

// Three steps up from this source's folder, then down into content, so moving this source to
// another depth breaks the path.
fs::path ContentModels() { return fs::path(__FILE__).parent_path() / "../../../content/models"; }

class ModelFiles : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time from deleting each other's files.
  fs::path dir = fs::temp_directory_path() / ("kestrune_models_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // parser opens it. Writing the same name again replaces the old text.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
};

TEST_F(ModelFiles, ErrorsNameFileAndLine) {
  Palette palette{{"hull", 0xff808080}};
  struct Case {
    const char* body;  // the lines after <model name="m">
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"  <box size=\"1 1 1\" color=\"hull\"/>\n  <box size=\"1 0 1\" color=\"hull\"/>\n", 3, "above 0"},
      {"  <box size=\"1 1\" color=\"hull\"/>\n", 2, "3 numbers"},
      {"  <box size=\"1 1 1 1\" color=\"hull\"/>\n", 2, "more than 3"},
      {"\n\n  <sphere radius=\"1\" color=\"plum\"/>\n", 4, "no colour named \"plum\""},
      {"  <box size=\"1 1 1\" colour=\"hull\"/>\n", 2, "unknown attribute 'colour'"},
      {"  <blob/>\n", 2, "unknown element <blob>"},
      {"  <prism sides=\"2\" radius=\"1\" height=\"1\" color=\"hull\"/>\n", 2, "'sides'"},
      {"  <extrude points=\"0,0 1,1 2,2\" height=\"1\" color=\"hull\"/>\n", 2, "no area"},
      {"  <extrude points=\"0,0 1;1 2,0\" height=\"1\" color=\"hull\"/>\n", 2, "x,z"},
      {"  <part name=\"Site_{j}\"/>\n", 2, "{j}"},
      {"  <box size=\"1 1 1\" color=\"#12345\"/>\n", 2, "#RRGGBB"},
      {"  <part name=\"A\"/>\n", 1, "no shapes"},
      {"  <box size=\"1 1 1\" color=\"hull\">\n", 3, "malformed XML"},
  };
  for (const Case& c : cases) {
    fs::path f = Write("m.xml", std::string("<model name=\"m\">\n") + c.body + "</model>\n");
    std::vector<ContentError> errors;
    Model m;
    EXPECT_FALSE(ParseModel(f, palette, m, errors)) << c.body;
    ASSERT_FALSE(errors.empty()) << c.body;
    EXPECT_EQ(errors[0].file, f);
    EXPECT_EQ(errors[0].line, c.line) << c.body << errors[0].Text();
    EXPECT_NE(errors[0].what.find(c.says), std::string::npos) << errors[0].what;
    EXPECT_NE(errors[0].Text().find("m.xml:" + std::to_string(c.line) + ": "), std::string::npos);
  }
}

TEST_F(ModelFiles, NamedPartsArePivotsAndGroupsMerge) {
  fs::path f = Write("t.xml", R"(<model name="t">
  <box size="2 2 2" color="#808080"/>
  <part pos="0 1 0">
    <box size="1 1 1" color="#808080"/>
    <part name="Yaw" pos="0 1 0">
      <box size="1 1 1" color="#808080"/>
      <repeat count="2" from="1" pos="0 0 2">
        <repeat count="3" pos="1 0 0">
          <part name="E_{j}_{i}" pos="0 0 5"/>
        </repeat>
      </repeat>
    </part>
  </part>
</model>)");
  std::vector<ContentError> errors;
  Model m;
  ASSERT_TRUE(ParseModel(f, {}, m, errors)) << errors[0].Text();
  EXPECT_EQ(m.root.mesh.triangles(), 24u);  // the box and the group's box
  const ModelPart* yaw = m.root.Find("Yaw");
  ASSERT_NE(yaw, nullptr);
  EXPECT_EQ(yaw->position, glm::vec3(0, 2, 0));  // the group's offset and its own
  EXPECT_EQ(yaw->mesh.triangles(), 12u);
  // The third inner copy adds 2 * (1,0,0), the second outer copy 1 * (0,0,2), and the part its own
  // (0,0,5), giving (2,0,7). Offsets count copies from zero whatever "from" says; using the index
  // 2 would give z = 9.
  const ModelPart* e = m.root.Find("E_2_2");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->position, glm::vec3(2, 0, 7));
  // Repeats add no level of their own: 2 * 3 copies hang directly under Yaw.
  EXPECT_EQ(yaw->children.size(), 6u);
  // The outer index starts at 1, so no copy has zero for both.
  EXPECT_EQ(m.root.Find("E_0_0"), nullptr);
}

TEST(ModelContent, EveryModelLoadsWithThePartsTheGameNeeds) {
  ModelLibrary lib;
  std::vector<ContentError> errors;
  ASSERT_TRUE(lib.LoadFolder(ContentModels(), errors)) << errors[0].Text();
  const char* turrets[] = {"gun",         "missile",  "ray",     "laser",  "rocket",
                           "solo_cannon", "electric", "phalanx", "gravity"};
  // Turrets not listed here must have exactly one emitter.
  const std::pair<const char*, size_t> emitters[] = {{"missile", 12}, {"rocket", 8}, {"electric", 6}};
  for (const char* t : turrets) {
    const Model& m = lib.Get(std::string("turret_") + t);
    for (const char* part : {"Yaw", "Pitch", "LookAtDummy", "FollowDummy", "Emitter"})
      EXPECT_NE(m.root.Find(part), nullptr) << t << " has no " << part;
    size_t want = 1;
    for (auto& [name, n] : emitters)
      if (std::string(name) == t) want = n;
    // Find can't tell how many parts share a name, so this walks the tree. A std::function lets
    // the lambda call itself by name.
    std::function<size_t(const ModelPart&)> count = [&](const ModelPart& p) {
      size_t n = p.name == "Emitter";
      for (auto& c : p.children) n += count(c);
      return n;
    };
    EXPECT_EQ(count(m.root), want) << t;
  }
  const Model& station = lib.Get("station");
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 8; ++col)
      EXPECT_NE(station.root.Find("Site_" + std::to_string(row) + "_" + std::to_string(col)), nullptr);
  for (const char* ship : {"ship_frigate", "ship_cruiser", "ship_carrier"})
    for (const char* part : {"Platform", "OrigPlatform", "CollisionDummy", "ForceFieldDummy", "LookAtDummy",
                             "FollowDummy", "FlameDummy0", "FlameDummy1", "FlameDummy2"})
      EXPECT_NE(lib.Get(ship).root.Find(part), nullptr) << ship << " has no " << part;
  size_t swarm_max = 0;
  for (const char* e : {"enemy_dart", "enemy_wasp", "enemy_beetle"}) {
    size_t n = lib.Get(e).root.Triangles();
    EXPECT_LE(n, 80u) << e;
    swarm_max = std::max(swarm_max, n);
  }
  // Compared with the heaviest swarm enemy: if that has 80 triangles, the elite needs at least
  // 241.
  EXPECT_GT(lib.Get("elite_raider").root.Triangles(), 3 * swarm_max);
  EXPECT_GT(lib.Get("boss_dreadnought").root.Triangles(), lib.Get("elite_raider").root.Triangles());
  EXPECT_NE(lib.Get("boss_dreadnought").root.Find("T3"), nullptr);
  EXPECT_THROW(lib.Get("no_such_model"), std::out_of_range);
}

}  // namespace
}  // namespace kestrune::render
