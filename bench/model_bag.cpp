#include <filesystem>

#include <benchmark/benchmark.h>

#include "config/config_manager.h"
#include "model/bag/bag_model.h"

namespace {

using namespace kestrune;

std::filesystem::path DataDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "data";
}

class QuietHooks : public ModelHooks {
 public:
  void ShowTip(const std::string&) override {}
  void SaveGameData() override {}
  void AddLingqi(int32_t) override {}
  void RefreshHangUpMaxNum() override {}
  double RealTimeSinceStartup() const override { return 0; }
  int64_t LocalUtcOffset(int64_t) const override { return 0; }
};

// The advanced one-key merge of a bag holding 3^7 White turrets of each of two kinds: every
// one of them is merged, level by level, into one Gold turret a kind.
void BM_TurretAdvOneCompound(benchmark::State& state) {
  cfg::ConfigManager cm(DataDir(), cfg::TableSource::Bundles);
  cm.LoadAllTables();
  QuietHooks hooks;
  for (auto _ : state) {
    state.PauseTiming();
    GArch::ArchivesData doc;
    doc.mutable_mbag()->set_serialid(100);
    ItemContext ctx{&cm.Tables(), nullptr, {}, std::mt19937(1)};
    BagModel bag(ctx, hooks);
    ctx.bag = &bag;
    bag.Init(doc);
    for (int kind : {100, 105}) {
      for (int i = 0; i < 2187; ++i) bag.CreateOneTurret(kind, 0);
    }
    std::vector<uint64_t> made;
    state.ResumeTiming();
    bag.TurretAdvOneCompound(made, false);
    benchmark::DoNotOptimize(made.data());
  }
  state.SetLabel("4,374 turrets");
}
BENCHMARK(BM_TurretAdvOneCompound)->Unit(benchmark::kMillisecond);

}  // namespace
