// The renderer's instanced path on the software renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/render/battle_scene.h"
#include "platform/render/gl_window.h"

namespace kestrune::render {
namespace {

// 5,000 copies of a swarm model in one call.
void RenderInstances(benchmark::State& state) {
  glm::ivec2 size{540, 960};
  // Comes before the renderer, which needs its GL context, and so outlives it.
  testing::GlWindow window{size.x, size.y};
  Renderer renderer;
  ModelLibrary lib;
  std::vector<ContentError> errors;
  lib.LoadFolder(testing::ContentModels(), errors);
  lib.Upload(renderer);
  // Filled once, so the loop times drawing alone.
  Frame3D frame;
  frame.camera = LookAt({0, 300, -10}, {0, 0, 150}, 60, 540.f / 960.f, 5, 3000);
  for (int i = 0; i < 5000; ++i) {
    Instance in;
    // Rows of 70, 5 units apart: i = 71 gives x = -170, z = 5. The 72nd and last row holds 30
    // copies.
    in.model = glm::translate(glm::mat4(1), glm::vec3((i % 70 - 35) * 5.f, 0, (i / 70) * 5.f));
    AddModel(frame, lib.Get("enemy_dart"), in.model);
  }
  for (auto _ : state) {
    renderer.Draw(&frame, nullptr, size);
    // Waits for the drawing to finish, so its cost falls inside the iteration.
    glFinish();
  }
  state.counters["draw_calls"] = renderer.stats().draw_calls;
}
BENCHMARK(RenderInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kestrune::render
