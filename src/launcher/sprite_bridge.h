#pragma once
// Hands the sprites of the loaded atlases to the widgets, each as "<atlas>/<name>".
#include <string>

#include "platform/render/atlas.h"
#include "platform/widgets/sprite.h"

namespace kestrune::launcher {

void AddAtlasSprites(const std::string& atlas_name, const render::Atlas& atlas, widgets::SpriteBook& book);

}  // namespace kestrune::launcher
