#pragma once
// A skill-target answer as the battle code receives it: per slot (boss, elite, any other
// enemy) where the targets gather and how many there are.
#include <glm/glm.hpp>

namespace kestrune {

struct EcsSkillLock {
  int SkillID = 0;
  glm::vec3 Position0{0.f};
  int Num0 = 0;
  glm::vec3 Position1{0.f};
  int Num1 = 0;
  glm::vec3 Position2{0.f};
  int Num2 = 0;
};

}  // namespace kestrune
