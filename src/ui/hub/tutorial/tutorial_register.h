#pragma once
// Makes the tutorial's windows and the mask element known; the launcher calls it at start-up.
namespace kestrune {
void RegisterTutorial();
}
