/*
 * Binds each command-line option directly to a field of the caller's Settings, so parsing writes
 * the values there. CLI11 keeps references to these fields, so the object has to outlive the
 * parse.
 */
#include "launcher/settings.h"

#include "platform/host/options.h"

namespace kestrune::launcher {

void AddSettingsOptions(CLI::App& app, Settings& settings) {
  host::AddHostOptions(app, settings.host);
  app.add_flag("--offline", settings.offline, "let the device clock answer for the time servers");
  app.add_flag("--debug", settings.debug, "show the development shortcuts (such as creating weapons)");
  // CLI11 reads the variable when the option is absent from the command line, so an explicit
  // option wins; with neither, the field keeps its default.
  app.add_option("--store-url", settings.store_url, "address of the store account service")
      ->envname("KESTRUNE_STORE_URL");
  app.add_option("--advert-url", settings.advert_url, "address of the rewarded video service")
      ->envname("KESTRUNE_ADVERT_URL");
  app.add_option("--time-server", settings.time_server, "network time server, HOST[:PORT]")
      ->envname("KESTRUNE_TIME_SERVER");
  app.add_option("--client-id", settings.client_id, "client id for the services")
      ->envname("KESTRUNE_CLIENT_ID");
  app.add_option("--gift-url", settings.gift_url, "address of the gift-code redemption service")
      ->envname("KESTRUNE_GIFT_URL");
  app.add_option("--token", settings.token, "access token for the services")->envname("KESTRUNE_TOKEN");
}

}  // namespace kestrune::launcher
