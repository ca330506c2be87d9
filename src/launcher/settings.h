#pragma once
// How the game is started: the host's options and the addresses and credentials of the phone's
// service stand-ins. Each service option falls back to an environment variable, so a test
// rig can point the game at its own loopback servers without changing the command line.
#include <string>

#include <CLI/CLI.hpp>

#include "platform/host/host.h"

namespace kestrune::launcher {

struct Settings {
  host::HostOptions host;
  bool offline = false;     // the device clock answers for the time servers
  bool debug = false;       // the development shortcuts of the windows
  std::string store_url;    // KESTRUNE_STORE_URL
  std::string advert_url;   // KESTRUNE_ADVERT_URL
  std::string time_server;  // KESTRUNE_TIME_SERVER, host[:port] of an SNTP server
  std::string client_id;    // KESTRUNE_CLIENT_ID
  std::string token;        // KESTRUNE_TOKEN
  std::string gift_url;     // KESTRUNE_GIFT_URL, the gift-code redemption service
};

// Adds the host's options, --offline and the service options to `app`.
void AddSettingsOptions(CLI::App& app, Settings& settings);

}  // namespace kestrune::launcher
