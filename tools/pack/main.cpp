/*
 * Takes the content and output folders from the command line and returns the packing run's result
 * as the exit code.
 */
#include <CLI/CLI.hpp>

#include "pack/pack.h"

int main(int argc, char** argv) {
  CLI::App app{"Packs the game's content into the files it loads"};
  kestrune::pack::Context ctx;
  std::string content, out;
  app.add_option("--content", content, "content folder")->required();
  app.add_option("--out", out, "output folder")->required();
  // Returns from main on a bad option or --help, before any step runs.
  CLI11_PARSE(app, argc, argv);
  ctx.content = content;
  ctx.out = out;
  return kestrune::pack::RunAll(ctx);
}
