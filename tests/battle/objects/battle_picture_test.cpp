/*
 * Draws one whole battle level off screen and judges the picture by its pixels. The save is filled
 * first, then the scene is added to the stage and the station and ship managers are started on top
 * of it. Frames run until each registered object has its scene node, and a single draw follows.
 * The checks project world positions through the same camera that drew them and look for bright
 * pixels there.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "battle/objects/entities/force_field.h"
#include "battle/objects/entities/space_ship.h"
#include "battle/objects/entities/station_platform.h"
#include "battle_fixture.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/template.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The story level's top view, drawn with the software renderer: the station under its
// shield at the bottom, six ships in their slots up the approach.
struct BattlePicture : BattleFixture {};

TEST_F(BattlePicture, TheTopViewShowsTheStationItsShieldAndTheShips) {
  constexpr glm::ivec2 size{540, 960};
  render::testing::GlWindow window{size.x, size.y};
  render::Renderer renderer;
  models.Upload(renderer);
  runSimulation = false;
  Save().mutable_mguide()->set_topcameraid(4);
  for (auto [slot, ship] : {std::pair{0, 200}, {1, 201}, {2, 210}, {3, 220}, {4, 250}, {5, 260}})
    DeployShip(slot, ship);

  fs::path file = Content() / "scenes" / "SceneLevel_1.xml";
  scene::Node* level = stage.Add(
      scene::Template::Parse("scenes/SceneLevel_1.xml", Read(file), [](const std::string&) -> std::string {
        // The parser calls this for the text of an included template, so a scene that gains an
        // include fails the test here.
        throw std::runtime_error("the scene includes nothing");
      })->Instantiate());
  // The camera must project to the size that is drawn, or WorldToScreen would point at the wrong
  // pixels below.
  level->FindDeep("Main Camera")->Get<scene::Camera>()->screen = size;
  SiteManager sites;
  sites.Init();
  SpaceShipsManager ships;
  ships.Init();
  ASSERT_TRUE(FramesUntil([&] {
    for (auto& [id, e] : EntityExtension::DicEntity())
      if (!e->SceneNode()) return false;
    return true;
  }));
  render::SceneDrawer drawer;
  drawer.Draw(stage, &renderer, size);
  fs::path png = fs::temp_directory_path() / "kestrune_battle_top_view.png";
  EXPECT_TRUE(renderer.SaveScreenshot(png, size));
  EXPECT_GE(renderer.stats().instances, 10);

  // The station sits in the lower half and every ship is on screen, each drawn lit over the
  // dark sky.
  auto* camera = level->FindDeep("Main Camera")->Get<scene::Camera>();
  std::vector<uint8_t> px = renderer.ReadPixels(size);
  // Counts bright pixels in a square of 13 by 13 around the projected point, so 169 at most;
  // points off the picture are skipped and count as dark.
  auto litAround = [&](glm::vec3 world) {
    glm::vec3 p = camera->WorldToScreen(world);
    int lit = 0;
    for (int y = static_cast<int>(p.y) - 6; y <= static_cast<int>(p.y) + 6; ++y)
      for (int x = static_cast<int>(p.x) - 6; x <= static_cast<int>(p.x) + 6; ++x) {
        if (x < 0 || y < 0 || x >= size.x || y >= size.y) continue;
        // Screen y counts up from the bottom while the pixel rows start at the top: y 0 reads row
        // 959. Each pixel takes four bytes.
        const uint8_t* c = &px[(static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4];
        lit += (c[0] + c[1] + c[2]) / 3 > 60;
      }
    return lit;
  };
  glm::vec3 station = camera->WorldToScreen(sites.stationPlatfrom->Position());
  EXPECT_LT(station.y, size.y * 0.5f);
  EXPECT_GT(litAround(sites.stationPlatfrom->Position() + glm::vec3(0, 0, -22)), 20);  // the core
  for (auto& row : ships.SpaceShips)
    for (auto* ship : row) {
      if (!ship) continue;
      glm::vec3 p = camera->WorldToScreen(ship->Position());
      EXPECT_TRUE(p.x > 0 && p.x < size.x && p.y > 0 && p.y < size.y) << ship->IndexLocation;
      EXPECT_GT(litAround(ship->Position()), 10) << ship->IndexLocation;
    }
  ships.Destroy();
}

}  // namespace
}  // namespace kestrune::battle
