// A whole relic run at the nightmare difficulty: ten minutes of flocks and fortresses against a
// craft flown round the map in a loop with three card turrets, its shield kept up so the run
// lasts. Reports the simulation's frame times; the goal is every frame under 4 ms.
//
// A shared or virtual machine now and then stalls a thread for milliseconds whatever it runs.
// The run is seeded, so with one worker every repeat does the same work frame by frame: a
// frame's fastest time over the repeats is its own cost, and `over_4ms_every_repeat` counts
// the frames that are slow every time, which are slow through the game's own work.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/bridge/components/enemies.h"
#include "battle/objects/relic/space_craft.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/rand_card.h"
#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "battle/objects/worlds/world_relic_field.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/jobs/jobs.h"
#include "platform/math/random.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

// The craft's services go in before the simulation is made.
bool CraftServices() {
  RegisterCraftServices();
  return true;
}

class RelicRunBench : public testing_support::BattleFixture {
 public:
  RelicRunBench() : BattleFixture(CraftServices(), 11) {
    RegisterWorldKinds();
    Save().mutable_mguide()->set_curguideid(1000);
    frame->commands().read_templates = ReadEntityTemplates;
    runSimulation = false;  // stepped and timed here
  }
  void TestBody() override {}

  WorldRelicField* Enter() {
    game->runTime.RelicDiffcult = eRelicDifficulty::Nightmare;
    game->scene.SceneType = eSceneType::Relic;
    config.LoadRelicLevelData(cfg::RelicLevelTableFile(3));
    owned = WorldKinds::Instance().Create(WorldRelicField::SceneType);
    auto* relic = dynamic_cast<WorldRelicField*>(owned.get());
    world = relic;
    GameApp::SetCurWorld(relic);
    EventMgr::Dispatch(EventDefine::WorldEnter);
    for (int i = 0; i < 400 && !(relic->IsPlay && relic->mainSpaceCraft); ++i) Step(0.05f);
    return relic->IsPlay ? relic : nullptr;
  }
  double Step(float dt) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    if (world) world->OnUpdate(dt, dt);
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    frame->Update(dt);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    lastCpuMs = ThreadCpuMs() - cpuStart;
    entities.Update(dt, dt);
    stage.Update(dt);
    stage.LateUpdate(dt);
    loop.RunFrameEnd();
    return ms;
  }
  // This thread's processor time: with one worker it is the frame's work, whatever else the
  // machine runs meanwhile.
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  }
  double lastCpuMs = 0;
  size_t Enemies() {
    size_t n = 0;
    sim.Query<EnemyComp>().ForEach([&](ecs::Entity, EnemyComp&) { ++n; });
    return n;
  }
  std::unique_ptr<kestrune::World> owned;
};

// The argument caps the simulation's worker threads (0: as many as the machine has).
void RelicRun600s(benchmark::State& state) {
  std::unique_ptr<jobs::ScopedWorkers> threads;
  if (state.range(0) > 0) threads = std::make_unique<jobs::ScopedWorkers>(int(state.range(0)));
  std::vector<double> fastest;
  std::vector<size_t> firstCounts;
  bool sameRun = true;
  int repeats = 0;
  for (auto _ : state) {
    state.PauseTiming();
    math::SharedRandom().Seed(11);  // each repeat draws the same flocks
    auto bench = std::make_unique<RelicRunBench>();
    WorldRelicField* relic = bench->Enter();
    if (!relic) {
      state.SkipWithError("the relic run did not begin");
      return;
    }
    const uint64_t craft = relic->mainSpaceCraft->Id;
    AddSimulationShield(craft, 1e12f);
    state.ResumeTiming();

    constexpr float dt = 0.02f;  // the battle's 50 frames a second
    constexpr int frames = int(600 / dt);
    const glm::vec3 legs[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};  // stick directions
    std::vector<double> ms, cpu;
    ms.reserve(frames);
    cpu.reserve(frames);
    size_t most = 0;
    std::vector<size_t> counts;
    for (int i = 0; i < frames; ++i) {
      const int second = int(float(i) * dt);
      // A square loop of 900-unit legs (15 s each) that never runs into the map's edge.
      if (i % int(1 / dt) == 0) {
        glm::vec3 dir = legs[(second / 15) % 4];
        EventMgr::Dispatch(EventDefine::SpaceCraftMove, dir, false);
      }
      if (i == int(20 / dt) || i == int(90 / dt) || i == int(200 / dt)) {
        RandCardData card(101 + i % 3, 0, eCardType::Turret);
        EventMgr::Dispatch(EventDefine::UseCardChange, static_cast<const RandCardData*>(&card));
      }
      ms.push_back(bench->Step(dt));
      cpu.push_back(bench->lastCpuMs);
      if (i % 500 == 0) {
        counts.push_back(bench->Enemies());
        most = std::max(most, counts.back());
      }
    }
    if (fastest.empty()) {
      fastest = ms;
      firstCounts = counts;
    } else {
      for (size_t f = 0; f < ms.size(); ++f) fastest[f] = std::min(fastest[f], ms[f]);
      sameRun = sameRun && counts == firstCounts;
    }
    state.PauseTiming();
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : ms) sum += v;
    state.counters["sim_ms_mean"] = sum / double(ms.size());
    state.counters["sim_ms_p99"] = sorted[sorted.size() * 99 / 100];
    state.counters["sim_ms_max"] = sorted.back();
    state.counters["frames_over_4ms"] =
        double(std::count_if(ms.begin(), ms.end(), [](double v) { return v >= 4; }));
    state.counters["repeats_alike"] = sameRun ? 1 : 0;
    if (sameRun && ++repeats > 1) {
      state.counters["over_4ms_every_repeat"] =
          double(std::count_if(fastest.begin(), fastest.end(), [](double v) { return v >= 4; }));
      state.counters["fastest_ms_max"] = *std::max_element(fastest.begin(), fastest.end());
    }
    state.counters["main_thread_cpu_ms_max"] = *std::max_element(cpu.begin(), cpu.end());
    state.counters["enemies_most"] = double(most);
    state.counters["loot_lines"] = double(relic->m_WorldRelicInfo->ListRewardItemInfo.size());
    EventMgr::Dispatch(EventDefine::WorldExit);
    bench.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(RelicRun600s)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(RelicRun600s)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
