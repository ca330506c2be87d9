/*
 * Builds scenes from templates or by hand, lets SceneDrawer fill a frame from the stage and checks
 * the instances, beams, trails and particles in it. The SceneFrames fixture gives model parts
 * invented mesh ids, which Mesh looks up and Batch then finds in the frame. Fill shows the stage
 * as it stands, so tests of fading or moving effects first run stage.Update. The last test draws a
 * template scene with a real renderer and looks at the pixels.
 */
#include "platform/render/components/scene_drawer.h"

#include <fstream>
#include <map>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/components/effects.h"
#include "platform/render/components/model_view.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/scene/template.h"

namespace kestrune::render {
namespace {

namespace fs = std::filesystem;

// Taken from this source file's path, four folders up, so the tests don't depend on the working
// directory.
fs::path Content() { return fs::path(__FILE__).parent_path() / "../../../../content"; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(Content() / path);
  // A missing file stops the test with its name instead of passing an empty text on to the parser.
  if (!in) throw std::runtime_error("no file " + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::shared_ptr<scene::Node> Instantiate(const std::string& path) {
  return scene::Template::Parse(path, ReadFile(path), ReadFile)->Instantiate();
}

// The game's models with made-up mesh ids, so frames can be filled and checked without GL.
class SceneFrames : public ::testing::Test {
 protected:
  // Declared before stage and drawer, so it is destroyed after them and the models outlive the
  // nodes built from them.
  std::map<std::string, Model> models;
  scene::Stage stage;
  SceneDrawer drawer;

  void SetUp() override {
    ModelLibrary lib;
    std::vector<ContentError> errors;
    ASSERT_TRUE(lib.LoadFolder(Content() / "models", errors)) << errors[0].Text();
    // Kept in the fixture because lib ends with SetUp.
    models = lib.models();
    // Ids start at 1, as 0 stands for a part without a mesh.
    MeshId next = 1;
    for (auto& [name, m] : models) Number(m.root, next);
    // The lookup captures this fixture, which lasts for one test, so each SetUp has to register it
    // again before anything is instantiated.
    RegisterRenderComponents([this](const std::string& name) -> const Model& { return models.at(name); });
    scene::RegisterSceneComponents();
  }
  // next is passed by reference and runs on through children and models, so no two parts share an
  // id. Parts without triangles get none.
  static void Number(ModelPart& p, MeshId& next) {
    if (p.mesh.triangles()) p.gpu = next++;
    for (auto& c : p.children) Number(c, next);
  }
  // Without a part name this is the root's mesh. An unknown part gives 0, an unknown model throws.
  MeshId Mesh(const std::string& model, const std::string& part = "") {
    const ModelPart* p = part.empty() ? &models.at(model).root : models.at(model).root.Find(part);
    return p ? p->gpu : 0;
  }
  // Batches without instances are passed over, so null means that nothing was drawn with this mesh
  // and material. The pointer leads into the drawer's frame; look it up again after the next Fill.
  const MeshBatch* Batch(MeshId mesh, Material material = Material::Solid) {
    for (auto& b : drawer.frame().batches)
      if (b.mesh == mesh && b.material == material && !b.instances.empty()) return &b;
    return nullptr;
  }
  size_t Instances() {
    size_t n = 0;
    for (auto& b : drawer.frame().batches) n += b.instances.size();
    return n;
  }
};

TEST_F(SceneFrames, ModelElementBuildsNamedPartsThatDrawWhereTheirNodesAre) {
  scene::Node* root = stage.Add(Instantiate("tests/render/turret_scene.xml"));
  scene::Node* turret = root->Find("Turret");
  ASSERT_NE(turret->Get<ModelView>(), nullptr);
  for (const char* path : {"Yaw", "Yaw/Pitch", "Yaw/Pitch/Emitter", "LookAtDummy", "FollowDummy"})
    EXPECT_NE(turret->Find(path), nullptr) << path;
  // The node's starting place comes from the model's part, not from the template.
  EXPECT_EQ(turret->FindDeep("Pitch")->position, models.at("turret_gun").root.Find("Pitch")->position);

  drawer.Fill(stage);
  const MeshBatch* pitch = Batch(Mesh("turret_gun", "Pitch"));
  ASSERT_NE(pitch, nullptr);
  ASSERT_EQ(pitch->instances.size(), 1u);  // the hidden turret draws nothing
  scene::Node* pitch_node = turret->FindDeep("Pitch");
  EXPECT_EQ(pitch->instances[0].model, pitch_node->WorldMatrix());
  EXPECT_GT(pitch->instances[0].outline.a, 0);  // outline="true" reaches every part

  // Moving the turret and turning its yaw moves the parts' instances with them.
  turret->position = {10, 0, 5};
  turret->FindDeep("Yaw")->rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  drawer.Fill(stage);
  // Fetched again because the frame was refilled.
  pitch = Batch(Mesh("turret_gun", "Pitch"));
  ASSERT_NE(pitch, nullptr);
  EXPECT_EQ(pitch->instances[0].model, pitch_node->WorldMatrix());
  // The emitter sits at 0, 0, 6 in the pitch part's space, so the drawn matrix must carry that
  // point to the Emitter node, through both the move and the quarter turn.
  glm::vec3 emitter = glm::vec3(pitch->instances[0].model * glm::vec4(0, 0, 6, 1));
  EXPECT_NEAR(glm::distance(emitter, turret->FindDeep("Emitter")->WorldPosition()), 0, 1e-4f);
  // Column 3 of the matrix is the translation, here the turret's new x.
  EXPECT_NEAR(Batch(Mesh("turret_gun"))->instances[0].model[3].x, 10, 1e-5f);

  // The camera comes from the node tagged MainCamera.
  auto* cam = root->Find("Camera")->Get<scene::Camera>();
  EXPECT_EQ(drawer.frame().camera.view, cam->View());
  EXPECT_EQ(drawer.frame().camera.position, cam->node().WorldPosition());
}

TEST_F(SceneFrames, InactiveNodesAndDisabledPartsDrawNothing) {
  scene::Node* root = stage.Add(Instantiate("tests/render/turret_scene.xml"));
  drawer.Fill(stage);
  size_t all = Instances();
  ASSERT_GT(all, 0u);

  // Pitch hangs below Yaw and goes with it, while the turret's own mesh, one level up, stays.
  root->Find("Turret/Yaw")->SetActive(false);  // the yaw and everything on it
  drawer.Fill(stage);
  EXPECT_EQ(Batch(Mesh("turret_gun", "Pitch")), nullptr);
  EXPECT_NE(Batch(Mesh("turret_gun")), nullptr);

  root->SetActive(false);
  drawer.Fill(stage);
  EXPECT_EQ(Instances(), 0u);
  EXPECT_TRUE(drawer.frame().beams.empty());

  root->SetActive(true);
  root->Find("Turret/Yaw")->SetActive(true);
  root->Find("Turret")->Get<ModelView>()->SetEnabled(false);  // the view's values stay in use
  // Unlike switching off a node, disabling its mesh leaves the children alone, so Yaw still draws.
  root->Find("Turret")->Get<PartMesh>()->SetEnabled(false);
  drawer.Fill(stage);
  EXPECT_EQ(Batch(Mesh("turret_gun")), nullptr);
  EXPECT_NE(Batch(Mesh("turret_gun", "Yaw")), nullptr);
}

TEST_F(SceneFrames, AThousandCopiesOfOneModelShareOneBatchPerPart) {
  scene::Node* root = stage.NewRoot("Swarm");
  for (int i = 0; i < 1000; ++i) {
    scene::Node* n = root->NewChild("Enemy");
    // A grid 40 wide; the last copy, 999, lands at x 39, z 24.
    n->position = {static_cast<float>(i % 40), 0, static_cast<float>(i / 40)};
    ModelView::Attach(*n, models.at("enemy_dart"));
  }
  drawer.Fill(stage);
  size_t meshes = 0;
  for (auto& b : drawer.frame().batches) {
    // Batches left without instances would otherwise count as meshes.
    if (b.instances.empty()) continue;
    ++meshes;
    EXPECT_EQ(b.instances.size(), 1000u);
  }
  size_t parts = 0;
  // A std::function, since the lambda has to call itself for the children.
  std::function<void(const ModelPart&)> count = [&](const ModelPart& p) {
    parts += p.gpu != 0;
    for (auto& c : p.children) count(c);
  };
  count(models.at("enemy_dart").root);
  // Equal counts mean that no part was split over two batches or left out.
  EXPECT_EQ(meshes, parts);
}

TEST_F(SceneFrames, MaterialValuesByName) {
  scene::Node* n = stage.NewRoot("Enemy");
  auto& view = ModelView::Attach(*n, models.at("enemy_dart"));
  EXPECT_TRUE(view.SetColor("_EmissionColor", {1.5f, 0.5f, 0.2f, 1}));
  EXPECT_TRUE(view.SetFloat("_CutOut", 0.4f));
  EXPECT_FALSE(view.SetFloat("_Glossiness", 1));
  // Unknown names return false and change nothing: the 9s given here must not show up in the
  // emission checked below.
  EXPECT_FALSE(view.SetColor("_Emission", {9, 9, 9, 1}));
  drawer.Fill(stage);
  const Instance& i = Batch(Mesh("enemy_dart"))->instances[0];
  EXPECT_EQ(i.emission, glm::vec3(1.5f, 0.5f, 0.2f));
  EXPECT_FLOAT_EQ(i.cutout, 0.4f);
  EXPECT_EQ(i.outline.a, 0);

  // A shield's flash fades with game time.
  scene::Node* dome = stage.NewRoot("Dome");
  auto& shield = ModelView::Attach(*dome, models.at("shield_bubble"), Material::Shield);
  shield.Flash();
  // The flash runs on the time passed to Update, so an eighth of a second has to be played before
  // Fill can show it lowered to 0.5.
  stage.Update(0.125f);
  drawer.Fill(stage);
  ASSERT_NE(Batch(Mesh("shield_bubble"), Material::Shield), nullptr);
  EXPECT_FLOAT_EQ(Batch(Mesh("shield_bubble"), Material::Shield)->instances[0].flash, 0.5f);
}

TEST_F(SceneFrames, ABeamsEndPointsSetWhileHiddenAreDrawnOnceShown) {
  scene::Node* n = stage.NewRoot("Laser");
  n->SetActive(false);
  auto& line = n->Add<Line>();
  // The points are set on an inactive node and must survive until it is shown, without being set
  // again.
  line.SetPoints({1, 2, 3}, {4, 5, 60});
  drawer.Fill(stage);
  EXPECT_TRUE(drawer.frame().beams.empty());
  n->SetActive(true);
  drawer.Fill(stage);
  ASSERT_EQ(drawer.frame().beams.size(), 1u);
  EXPECT_EQ(drawer.frame().beams[0].from, glm::vec3(1, 2, 3));
  EXPECT_EQ(drawer.frame().beams[0].to, glm::vec3(4, 5, 60));

  // Without end points it runs along the node's +z, scaled with it.
  line.ClearPoints();
  n->position = {0, 1, 0};
  n->scale = glm::vec3(2);
  drawer.Fill(stage);
  // The beam starts at the node, y 1, and its own length of 100 is doubled by the scale to reach z
  // 200.
  EXPECT_EQ(drawer.frame().beams[0].to, glm::vec3(0, 1, 200));
}

TEST_F(SceneFrames, TrailFollowsItsNodeAndRestartsWhenShownAgain) {
  scene::Node* n = stage.NewRoot("Missile");
  auto& trail = n->Add<Trail>();
  // Steps of 0.125 are exact in floating point, so a point's age meets the limit of 0.5 precisely.
  // Ages 0, 0.125, 0.25 and 0.375 remain, the points at z 9, 8, 7 and 6.
  trail.seconds = 0.5f;
  for (int i = 0; i < 10; ++i) {
    n->position.z = static_cast<float>(i);
    stage.Update(0.125f);
    stage.LateUpdate(0.125f);
  }
  EXPECT_EQ(trail.points(), 4u);  // half a second old and older is gone
  drawer.Fill(stage);
  ASSERT_EQ(drawer.frame().trail_ends.size(), 1u);
  const auto& pts = drawer.frame().trail_points;
  // The newest point comes last and is the widest; the trail narrows towards its old end.
  EXPECT_EQ(pts.back().position, glm::vec3(0, 0, 9));
  EXPECT_GT(pts.back().width, pts.front().width);

  n->SetActive(false);
  // Moved while hidden: if the old points were kept, showing the node again would draw a streak
  // from z 9 to z 100.
  n->position.z = 100;
  n->SetActive(true);
  stage.Update(0.1f);
  stage.LateUpdate(0.1f);
  EXPECT_EQ(trail.points(), 1u);
}

TEST_F(SceneFrames, ParticlesThrownFromTheNodeStepWithGameTime) {
  scene::Node* n = stage.NewRoot("Sparks");
  n->position = {5, 0, 0};
  auto& p = n->Add<ParticleEmitter>(bursts::kSpark, 3);
  p.rate = 10;
  stage.Update(0.25f);  // two bursts and a half owed
  // 10 bursts a second for 0.25 seconds make 2.5, and only whole bursts are thrown.
  EXPECT_EQ(p.particles().size(), 2u * bursts::kSpark.count);
  drawer.Fill(stage);
  EXPECT_EQ(drawer.frame().particles.size(), p.particles().size());
}

TEST_F(SceneFrames, BadElementsNameWhatIsWrong) {
  struct Case {
    const char* element;
    const char* says;
  } cases[] = {{"<model name=\"no_such\"/>", "no model named \"no_such\""},
               {"<model/>", "needs a name"},
               {"<particles burst=\"fizz\"/>", "no burst named \"fizz\""}};
  for (const Case& c : cases) {
    std::string xml = std::string("<template><node name=\"N\">\n") + c.element + "</node></template>";
    try {
      scene::Template::Parse("t.xml", xml, ReadFile)->Instantiate();
      // Reached only if nothing was thrown, so an element wrongly accepted fails the test as well.
      ADD_FAILURE() << c.element;
    } catch (const scene::TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("t.xml:2"), std::string::npos) << e.what();
    }
  }
}

TEST(SceneRender, ATemplateSceneDrawsItsModelLit) {
  constexpr glm::ivec2 size{270, 480};
  // The window comes before the renderer, and the models are uploaded before the scene is built
  // and drawn, so parts refer to real meshes instead of the fixture's invented ids.
  testing::GlWindow window{size.x, size.y};
  Renderer renderer;
  ModelLibrary lib;
  std::vector<ContentError> errors;
  ASSERT_TRUE(lib.LoadFolder(Content() / "models", errors)) << errors[0].Text();
  lib.Upload(renderer);
  // Holds lib by reference, so lib has to live as long as the lookup is used.
  RegisterRenderComponents([&lib](const std::string& name) -> const Model& { return lib.Get(name); });
  scene::RegisterSceneComponents();

  scene::Stage stage;
  scene::Node* root = stage.Add(Instantiate("tests/render/turret_scene.xml"));
  // Tells the camera the size of the picture, so its proportions match the portrait window.
  root->Find("Camera")->Get<scene::Camera>()->screen = size;
  root->Find("Turret/Yaw")->rotation = glm::angleAxis(glm::radians(-40.f), glm::vec3(0, 1, 0));
  SceneDrawer drawer;
  // Turned off before drawing, because the last check needs a dark corner.
  drawer.frame().backdrop.enabled = false;
  drawer.Draw(stage, &renderer, size);
  EXPECT_GE(renderer.stats().instances, 4);  // three turret parts and the dome
  fs::path png = fs::temp_directory_path() / "kestrune_scene_drawer.png";
  EXPECT_TRUE(renderer.SaveScreenshot(png, size));

  // The turret in the middle is lit: bright pixels there, dark sky at the corner.
  std::vector<uint8_t> px = renderer.ReadPixels(size);
  // The plain mean of red, green and blue, from 0 to 255; four bytes to a pixel and size.x pixels
  // to a row.
  auto luma = [&](int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * size.x + x) * 4];
    return (p[0] + p[1] + p[2]) / 3;
  };
  int lit = 0;
  for (int y = size.y / 3; y < size.y * 2 / 3; ++y)
    for (int x = size.x / 4; x < size.x * 3 / 4; ++x) lit += luma(x, y) > 60;
  // The area searched is 135 by 160 pixels, so about 2.3 percent of its 21600 have to be bright.
  // That leaves room for changes to the model or light but not for an unlit turret.
  EXPECT_GT(lit, 500);
  EXPECT_LT(luma(2, 2), 30);
}

}  // namespace
}  // namespace kestrune::render
