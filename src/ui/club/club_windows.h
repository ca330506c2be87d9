#pragma once
// Registers the club, reward, gift-code, settings and daily windows under their class names.
// The launcher calls it once at start-up; calling it again changes nothing.
namespace kestrune::club {

void RegisterClubWindows();

}  // namespace kestrune::club
