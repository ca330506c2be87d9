#pragma once
// What the result system needs from the rest of the game: the role's level, the player's
// display settings, the sigil data and the scene effects. Every member may be left unset; the
// system then assumes level 0, nothing shown and no sigil data.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/registry/service_members.h"

namespace kestrune::battle {

// One sigil kind's rule: F is a property's final value, P its prime value.
struct SigilRule {
  float attack_final = 0, attack_prime = 0;
  float trigger_num = 0;
  float life_time = 0;
  float cool_time = 0;
  int trigger_skill = 0;
  bool has_skill = false;
};

// A short-lived scene effect, with an explosion sound in the explosion sound group
// `sound_type` (0 or 1; none below 0).
struct SceneEffect {
  std::string path;
  std::string group;
  float life = 0;
  glm::vec3 position{0.f};
  float scale = 1.f;
  int sound_type = -1;
  std::string_view sound;
};

struct ResultServices {
  std::function<int()> role_level;
  std::function<bool()> show_hp_tip;  // damage numbers
  std::function<bool()> show_explode;
  std::function<bool()> show_hit;  // hit sparks, with the camera allowing them
  std::function<const SigilRule*(int sigil)> sigil;
  std::function<float()> chrono_percent;  // the time sigil skill's extra damage, percent
  std::function<void(const SceneEffect&)> effect;

  static void Members(auto visit) {
    visit("role_level", &ResultServices::role_level);
    visit("show_hp_tip", &ResultServices::show_hp_tip);
    visit("show_explode", &ResultServices::show_explode);
    visit("show_hit", &ResultServices::show_hit);
    visit("sigil", &ResultServices::sigil);
    visit("chrono_percent", &ResultServices::chrono_percent);
    visit("effect", &ResultServices::effect);
  }
};

// Summed from the three gem slots: the value of the first slot of the function, else 0.
enum class eGemFunction : int {
  Blade = 10,
  Burst = 11,
  Chrono = 12,
  Ignite = 13,
  Nexus = 14,
  PureDamage = 20,
  AddHurt = 22,
  NormalAddHurt = 23,
  EliteAddHurt = 24,
  PercentHurt = 25,
};

}  // namespace kestrune::battle
