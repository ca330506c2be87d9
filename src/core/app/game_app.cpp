/*
 * Answers the current-world queries, false without a world, where World is complete.
 */
#include "core/app/game_app.h"

#include "core/app/world.h"

namespace kestrune {

bool GameApp::IsWorldRun() { return world_ && world_->IsRun(); }

bool GameApp::IsWorldMain() { return world_ && world_->IsMain(); }

}  // namespace kestrune
