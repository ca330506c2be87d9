#include <cstdlib>

#include <benchmark/benchmark.h>

#include "platform/audio/mixer.h"
#include "platform/host/host.h"
#include "platform/math/random.h"

namespace {

using kestrune::host::Host;
using kestrune::host::HostOptions;

std::unique_ptr<Host> Headless(bool simulated, int fps) {
  HostOptions options;
  options.headless = true;
  options.simulated = simulated;
  options.target_fps = fps;
  char pattern[] = "/tmp/kestrune-bench-XXXXXX";
  options.data_dir = mkdtemp(pattern);
  std::string error;
  return Host::Open(options, &error);
}

// One paced frame at 240 frames a second: wall time near 4.2 ms, CPU time a small part of it
// when the host sleeps instead of spinning.
void BM_HostPacedFrame(benchmark::State& state) {
  auto host = Headless(false, 240);
  for (auto _ : state) host->Frame(nullptr);
}
BENCHMARK(BM_HostPacedFrame)->UseRealTime()->Iterations(120);

// The cost of the host's own work in a frame of a simulated run.
void BM_HostSimulatedFrame(benchmark::State& state) {
  auto host = Headless(true, 50);
  for (auto _ : state) host->Frame([](const kestrune::host::FrameTime&) {});
}
BENCHMARK(BM_HostSimulatedFrame);

void BM_MixerUpdate(benchmark::State& state) {
  kestrune::audio::Mixer mixer(kestrune::audio::Mixer::Output::Silent);
  kestrune::audio::Pcm pcm;
  pcm.samples.assign(4410, 0);
  auto clip = mixer.MakeClip(pcm);
  for (int i = 0; i < state.range(0); ++i) mixer.Play(clip, {1, 1, true, 0.5f});
  for (auto _ : state) mixer.Update(1.0 / 60);
}
BENCHMARK(BM_MixerUpdate)->Arg(32);

void BM_RandomFloatRange(benchmark::State& state) {
  kestrune::math::Random r(1);
  for (auto _ : state) benchmark::DoNotOptimize(r.Range(0.65f, 1.0f));
}
BENCHMARK(BM_RandomFloatRange);

}  // namespace
