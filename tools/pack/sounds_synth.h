#pragma once
// Renders a sound recipe to 16-bit mono samples.
#include <string>
#include <vector>

#include "pack/sounds_recipe.h"
#include "platform/audio/pcm.h"

namespace kestrune::pack::sounds {

inline constexpr int kRate = 44100;

struct Rendered {
  audio::Pcm pcm;
  double peak = 0;  // loudest sample before scaling, full scale 1
};

// Problems that only show when rendering (a voice running past the end of a one-shot sound,
// a silent mix) are added to `errors`.
Rendered Render(const Recipe& recipe, std::vector<RecipeError>& errors);

// For a loop: how far the jump from the last sample to the first stands out from the jumps
// between neighbouring samples inside the loop (1 is typical, much more is an audible click).
double SeamRatio(const audio::Pcm& pcm);

}  // namespace kestrune::pack::sounds
