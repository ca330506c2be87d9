#pragma once
// The loadout world drawn as the game draws it, for pictures of the windows: Shot lets the
// windows settle and writes a PNG into the build folder.
#include "../common/ui_pictures.h"
#include "loadout_fixture.h"

namespace kestrune::testing_support {

struct LoadoutShots : LoadoutWorld, UiPictures {
  LoadoutShots() { AddRoot(ui); }
  void Shot(const char* file) {
    Steps(0.6f);
    Save(file);
  }
};

}  // namespace kestrune::testing_support
