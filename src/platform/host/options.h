#pragma once
// The host's command-line options, shared by the game and the script driver so both are
// started the same way: --data-dir, --seed, --size and --fps.
#include <CLI/CLI.hpp>

#include "platform/host/host.h"

namespace kestrune::host {

void AddHostOptions(CLI::App& app, HostOptions& options);

// "WxH" in pixels; false for anything else.
bool ParseSize(const std::string& text, int* w, int* h);

}  // namespace kestrune::host
