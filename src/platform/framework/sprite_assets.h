#pragma once
// Sprites as assets: "<atlas>/<sprite>" names a sprite of a packed atlas; an atlas is loaded
// once, on the first of its sprites, and stays while any of them is held.
#include "platform/assets/store.h"
#include "platform/render/atlas.h"

namespace kestrune::framework {

// Registers the atlas and sprite loaders on the store; `textures` must outlive the store's
// use of them. Atlases are read from the store's "atlases" folder.
void UseSprites(assets::Store& store, render::Textures& textures);

}  // namespace kestrune::framework
