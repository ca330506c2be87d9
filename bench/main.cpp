#include <filesystem>

#include <benchmark/benchmark.h>

// The benchmarks find the game's data and content beside the build, wherever they are started.
int main(int argc, char** argv) {
  std::error_code error;
  std::filesystem::current_path(std::filesystem::read_symlink("/proc/self/exe", error).parent_path(), error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
