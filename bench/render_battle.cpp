// Drawing a busy battle on the software renderer at phone size: 300 enemies under fire, the
// station and its turrets, shots, beams, trails, sparks and an interface strip.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/render/battle_scene.h"
#include "platform/render/gl_window.h"

namespace kestrune::render {
namespace {

void RenderBattle(benchmark::State& state) {
  glm::ivec2 size{540, 960};
  testing::GlWindow window{size.x, size.y};
  Renderer renderer;
  testing::BattleScene scene(renderer, static_cast<int>(state.range(0)), size);
  Frame3D frame;
  UiDrawList ui;
  scene.FillUi(ui);
  for (auto _ : state) {
    scene.Step(1.f / 30);
    scene.Fill(frame);
    renderer.Draw(&frame, &ui, size);
    glFinish();  // count the GPU's work, not just the queueing
  }
  state.counters["draw_calls"] = renderer.stats().draw_calls;
  state.counters["instances"] = renderer.stats().instances;
  state.counters["particles"] = static_cast<double>(frame.particles.size());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RenderBattle)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// 5,000 copies of a swarm model in one call.
void RenderInstances(benchmark::State& state) {
  glm::ivec2 size{540, 960};
  testing::GlWindow window{size.x, size.y};
  Renderer renderer;
  ModelLibrary lib;
  std::vector<ContentError> errors;
  lib.LoadFolder(testing::ContentModels(), errors);
  lib.Upload(renderer);
  Frame3D frame;
  frame.camera = LookAt({0, 300, -10}, {0, 0, 150}, 60, 540.f / 960.f, 5, 3000);
  for (int i = 0; i < 5000; ++i) {
    Instance in;
    in.model = glm::translate(glm::mat4(1), glm::vec3((i % 70 - 35) * 5.f, 0, (i / 70) * 5.f));
    AddModel(frame, lib.Get("enemy_dart"), in.model);
  }
  for (auto _ : state) {
    renderer.Draw(&frame, nullptr, size);
    glFinish();
  }
  state.counters["draw_calls"] = renderer.stats().draw_calls;
}
BENCHMARK(RenderInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kestrune::render
