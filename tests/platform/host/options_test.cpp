/*
 * Parses host options through a CLI11 app and checks the size format, first directly and then as a
 * command line error. AddHostOptions ties the options object to the app, so parsing fills its
 * fields.
 */
#include "platform/host/options.h"

#include <gtest/gtest.h>

namespace kestrune::host {
namespace {

TEST(HostOptions, ParsesTheCommandLine) {
  CLI::App app;
  HostOptions options;
  AddHostOptions(app, options);
  std::vector<std::string> args = {"--fps",  "30", "--size",     "540x960",
                                   "--seed", "12", "--data-dir", "/tmp/k"};
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  app.parse(args);
  EXPECT_EQ(options.width, 540);
  EXPECT_EQ(options.height, 960);
  EXPECT_EQ(options.seed, 12u);
  EXPECT_EQ(options.target_fps, 30);
  EXPECT_EQ(options.data_dir, "/tmp/k");
}

TEST(HostOptions, SizeMustBeWidthByHeight) {
  int w = 0, h = 0;
  EXPECT_TRUE(ParseSize("1080x1920", &w, &h));
  // "10x20" has the right form but is refused too, so form alone is not enough.
  for (auto bad : {"1080", "x1920", "1080x", "10x20", "1080x1920x3", "-5x100", "abcxdef", "540 x 960"})
    EXPECT_FALSE(ParseSize(bad, &w, &h)) << bad;
  CLI::App app;
  HostOptions options;
  AddHostOptions(app, options);
  // Last argument first again: this reads as --size wide.
  EXPECT_THROW(app.parse(std::vector<std::string>{"wide", "--size"}), CLI::ValidationError);
}

}  // namespace
}  // namespace kestrune::host
