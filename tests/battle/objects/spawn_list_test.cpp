// The baked spawn list as the game ships it, and the drawer that shows its instances.
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/render.h"
#include "battle/bridge/templates.h"
#include "battle/objects/worlds/battle_simulation.h"
#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/simulation_view.h"
#include "battle_fixture.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

struct SpawnList : BattleFixture {
  ecs::World w;
  std::shared_ptr<scene::Node> list;

  SpawnList() {
    auto file = Content() / "templates/simulation/spawn_list.xml";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    list = scene::Template::Parse(file.string(), text.str(), [](const std::string&) {
             return std::string();
           })->Instantiate();
  }
  const SpawnEntityPrefab& At(int index) {
    return w.GetBuffer<SpawnEntityPrefab>(w.SingletonEntity<RandomSingleton>()).at(index);
  }
};

TEST_F(SpawnList, EveryIndexTheTablesNameIsBakedOnceARun) {
  ASSERT_TRUE(BakeSpawnList(w, *list, 4242));
  EXPECT_FALSE(BakeSpawnList(w, *list, 4242));  // the holder lasts the run
  const auto& baked = w.GetBuffer<SpawnEntityPrefab>(w.SingletonEntity<RandomSingleton>());
  for (const auto& row : config.Tables().TbEnemyData().DataList()) {
    ASSERT_LT(size_t(row.PrefabIndex), baked.size()) << row.Id;
    const ecs::Entity e = baked[row.PrefabIndex].Entity;
    EXPECT_EQ(w.Get<EnemyComp>(e).HP, 30.f) << row.Id;
    EXPECT_NE(w.TryGet<physics::PhysicsCollider>(e), nullptr) << row.Id;
    // Ordinary enemies are drawn by the simulation; bosses and the like by their objects.
    bool drawn = w.TryGet<EntityLook>(e) != nullptr;
    EXPECT_EQ(drawn, row.EnemyType <= 2) << row.Id;
  }
  for (const auto& row : config.Tables().TbBulletData().DataList())
    EXPECT_LT(size_t(row.InstantiateIndex), baked.size()) << row.Id;
  // A gap stays an empty template; the sparks are never enemies.
  EXPECT_FALSE(w.Has<EnemyComp>(At(7).Entity));
  EXPECT_FALSE(w.Has<EntityLook>(At(7).Entity));
  EXPECT_FALSE(w.Has<EnemyComp>(At(10).Entity));
  EXPECT_FALSE(w.Has<EnemyComp>(At(11).Entity));
}

TEST_F(SpawnList, TheViewDrawsLiveInstancesOneBatchAMeshAndSkipsHiddenOnes) {
  render::testing::GlWindow window{64, 64};
  render::Renderer renderer;
  models.Upload(renderer);  // only meshes on the GPU are drawn
  ASSERT_TRUE(BakeSpawnList(w, *list, 1));
  UseSimulationWorld(&w);
  std::vector<ecs::Entity> shown;
  for (int i = 0; i < 5; ++i) {
    ecs::Entity e = InstantiatePrefab(w, 9);
    w.Get<ecs::LocalToWorld>(e).position = glm::vec3(i * 10.f, 0, 100);
    shown.push_back(e);
  }
  w.Add(shown[4], DisableRendering{});
  w.Get<RenderMaterialComp>(shown[3]).MaterialId = int(eBattleMaterial::Electric);

  render::Frame3D frame;
  SimulationView().Draw(frame, glm::mat4(1));
  size_t instances = 0;
  bool glowing = false;
  for (auto& batch : frame.batches) {
    instances += batch.instances.size();
    for (auto& i : batch.instances) glowing |= i.emission.b > 1.f;
  }
  // Templates are not drawn: four instances, one batch for each of the model's meshes.
  const size_t parts = frame.batches.size();
  ASSERT_GT(parts, 0u);
  EXPECT_EQ(instances, 4 * parts);
  EXPECT_TRUE(glowing);
  UseSimulationWorld(nullptr);
}

}  // namespace
}  // namespace kestrune::battle
