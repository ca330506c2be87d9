/*
 * Times loading the configuration tables from bundles and from loose files, and separately loading
 * one level's data on top of tables already in memory. The data is found relative to the running
 * program, so the working directory does not matter.
 */
#include <filesystem>

#include <benchmark/benchmark.h>

#include "config/config_manager.h"

namespace {

// The packed data beside the benchmark program.
std::filesystem::path DataDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "data";
}

void BM_LoadAllTables(benchmark::State& state, kestrune::cfg::TableSource source) {
  for (auto _ : state) {
    // A new manager for each iteration, so no load can reuse the tables of the one before. Its
    // construction and destruction are timed too.
    kestrune::cfg::ConfigManager cm(DataDir(), source);
    cm.LoadAllTables();
    benchmark::DoNotOptimize(cm.Tables().TbItemData().DataList().data());
  }
  state.SetLabel("all start-up tables");
}
BENCHMARK_CAPTURE(BM_LoadAllTables, bundle, kestrune::cfg::TableSource::Bundles)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAllTables, loose, kestrune::cfg::TableSource::LooseFiles)
    ->Unit(benchmark::kMillisecond);

void BM_LoadLevelData(benchmark::State& state) {
  kestrune::cfg::ConfigManager cm(DataDir(), kestrune::cfg::TableSource::Bundles);
  // Loaded once outside the loop, so only the level's own data is timed.
  cm.LoadAllTables();
  for (auto _ : state) {
    cm.LoadLevelData(kestrune::cfg::LevelTableFile(2005));
    benchmark::DoNotOptimize(cm.GetLevelEnemyNum());
  }
}
BENCHMARK(BM_LoadLevelData)->Unit(benchmark::kMicrosecond);

}  // namespace
