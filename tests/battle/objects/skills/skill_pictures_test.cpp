/*
 * Creates each effect in turn, lets it play for a short time, draws the stage into a small window
 * and counts bright pixels around the effect. The list of shots holds functions, not effects, so
 * that each effect is made only when its turn comes. After each picture the effect's entities are
 * removed while the station, its sites and the shields remain. The test moves the clock itself, in
 * step with the frames.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../battle_fixture.h"
#include "battle/objects/entities/station_platform.h"
#include "battle/objects/entities/turret_site.h"
#include "battle/objects/skills/formations.h"
#include "battle/objects/skills/sigil_skills.h"
#include "battle/objects/skills/skill_registry.h"
#include "battle/objects/skills/skills.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/template.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;
namespace fs = std::filesystem;

// Each skill, sigil skill and formation drawn on the story level's top view, one picture each,
// with the station for scale. The pictures are for looking at; the test checks that each
// effect lights the sky where it stands.
struct SkillPictures : BattleFixture {
  // Declared before the timers that read it. It advances 20 ms for each frame drawn, so delayed
  // effects don't depend on how fast the test runs.
  int64_t clockMs = 0;
  TimerComponent timers{[this] { return clockMs; }};
};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(SkillPictures, EachEffectLightsTheField) {
  constexpr glm::ivec2 size{360, 640};
  render::testing::GlWindow window{size.x, size.y};
  render::Renderer renderer;
  models.Upload(renderer);
  runSimulation = false;
  // Takes the installed parts, swaps the timer alone and installs them again, so the rest of the
  // game stays as the fixture set it up.
  GameAppParts parts = GameApp::Installed();
  parts.timer = &timers;
  GameApp::Install(parts);
  // No world is created here, so this answers that one is running.
  EntityExtension::WorldRun = [] { return true; };
  RegisterSkillObjects();
  game->skills.AddSkill_706();
  for (int id = 301; id <= 310; ++id) game->skills.Acquire(id, false);
  Save().mutable_mguide()->set_topcameraid(4);
  scene::Node* level =
      stage.Add(scene::Template::Parse(
                    "scenes/SceneLevel_1.xml", Read(Content() / "scenes" / "SceneLevel_1.xml"),
                    [](const std::string&) -> std::string { throw std::runtime_error("no includes"); })
                    ->Instantiate());
  auto* camera = level->FindDeep("Main Camera")->Get<scene::Camera>();
  // Must match the window, or WorldToScreen would point at the wrong pixels further down.
  camera->screen = size;
  SiteManager sites;
  sites.Init();
  // Each entity must have its node before the first picture, or the station could be missing from
  // it.
  ASSERT_TRUE(FramesUntil([&] {
    for (auto& [id, e] : EntityExtension::DicEntity())
      if (!e->SceneNode()) return false;
    return true;
  }));

  const glm::vec3 at{0, 5, 110};
  std::vector<std::pair<std::string, std::function<EntityBase*()>>> shots;
  // The shield is made by the station's bubble, around it.
  shots.push_back({"skill_304", [this] {
                     // The event makes this skill indirectly, so the new entity is found by its
                     // type; null, if none was made, fails the assertion in the loop.
                     EventMgr::Dispatch(EventDefine::ImpregrableForceField, game->station.StationId, 8.f);
                     for (auto& [eid, e] : EntityExtension::DicEntity())
                       if (dynamic_cast<ImpregnableSkill*>(e.get())) return e.get();
                     return static_cast<EntityBase*>(nullptr);
                   }});
  for (int id : {301, 302, 303, 305, 306, 307, 308, 309, 310})
    shots.push_back(
        {"skill_" + std::to_string(id), [id, at] { return EntityExtension::CreateSkill(id, at); }});
  for (int id = 380; id <= 384; ++id)
    shots.push_back({"sigil_" + std::to_string(id), [id, at] { return CastSigilSkill(id, 3, at, 100); }});
  for (auto [slot, ship] : {std::pair{0, 210}, {1, 220}, {2, 230}, {3, 240}}) DeployShip(slot, ship);
  for (int weapon : {402, 403, 406, 410}) game->bag.CreateItem(weapon, 1, 1, 1, false, false, 0);
  // Loads the save so that the bag lists the new weapons. Their ids are then written into the
  // role's slots, and the second Init reads the save again with those slots filled.
  game->Init(Save());
  int slot = 0;
  // A slot has to exist before it can be set, so the list is first grown with placeholders up to
  // the current index.
  for (auto& [wid, w] : game->bag.DicMagicWeaponItem()) {
    while (Save().mrole().m_magics_size() <= slot) Save().mutable_mrole()->add_m_magics(1);
    Save().mutable_mrole()->set_m_magics(slot++, wid);
  }
  game->Init(Save());
  shots.push_back({"formation_role", [] { return CreateZhenfa(0); }});
  shots.push_back({"formation_station", [] { return CreateZhenfa(3); }});

  for (auto& [name, make] : shots) {
    SCOPED_TRACE(name);
    EntityBase* effect = make();
    ASSERT_TRUE(effect);
    // The effect may be removed while the frames run, so its id is kept and looked up again; if it
    // is gone, the place where it was cast is used.
    uint64_t id = effect->Id;
    // Formations are shown once their makers have had time; the others while they are young.
    int frames = name.rfind("formation", 0) == 0 ? 80 : 22;
    for (int i = 0; i < frames; ++i) {
      clockMs += 20;
      timers.Update();
      Frame();
    }
    render::SceneDrawer drawer;
    drawer.Draw(stage, &renderer, size);
    fs::path png = fs::temp_directory_path() / ("kestrune_" + name + ".png");
    EXPECT_TRUE(renderer.SaveScreenshot(png, size));
    std::vector<uint8_t> px = renderer.ReadPixels(size);
    glm::vec3 p = camera->WorldToScreen(
        EntityExtension::GetEntity(id) ? EntityExtension::GetEntity(id)->Position() : at);
    int lit = 0;
    for (int y = int(p.y) - 40; y <= int(p.y) + 40; ++y)
      for (int x = int(p.x) - 40; x <= int(p.x) + 40; ++x) {
        if (x < 0 || y < 0 || x >= size.x || y >= size.y) continue;
        // Screen y counts up from the bottom but the pixel rows run from the top, four bytes a
        // pixel. At (180, 320) the row is 319 and the offset (319 * 360 + 180) * 4 = 460080.
        const uint8_t* c = &px[(size_t(size.y - 1 - y) * size.x + x) * 4];
        lit += (c[0] + c[1] + c[2]) / 3 > 90;
      }
    // The square is 81 by 81, up to 6561 pixels; more than 30 with a mean channel value over 90
    // count as lit.
    EXPECT_GT(lit, 30);
    // Clear the field for the next picture.
    std::vector<uint64_t> gone;
    // The ids are gathered first because removing entities while walking the same map could
    // invalidate the walk.
    for (auto& [eid, e] : EntityExtension::DicEntity())
      if (eid != sites.Id() && !dynamic_cast<TurretSite*>(e.get()) &&
          !dynamic_cast<StationPlatfrom*>(e.get()) && !dynamic_cast<ForceField*>(e.get()))
        gone.push_back(eid);
    for (auto g : gone) EntityExtension::RemoveEntity(g);
    EntityExtension::LateRemoveEntity();
    Frame();
  }
}

}  // namespace
}  // namespace kestrune::battle
