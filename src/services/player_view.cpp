/*
 * Holds one shared pointer to the view in use, starting at a built-in default.
 */
#include "services/player_view.h"

namespace kestrune::services {
namespace {
PlayerView g_default;
PlayerView* g_player = &g_default;
}  // namespace

PlayerView& Player() { return *g_player; }
void UsePlayer(PlayerView* view) { g_player = view ? view : &g_default; }

}  // namespace kestrune::services
