#pragma once
// Makes the battle displays known by class name; the launcher calls it at start-up.
namespace kestrune {
void RegisterBattleWindows();
}
