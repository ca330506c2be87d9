/*
 * Constructing a BattleScene loads and uploads the models and plays two seconds of battle; the
 * caller then alternates Step, which alone moves the clock, with Fill and FillUi, which write the
 * current moment into a frame and a draw list. Enemy positions are not stored but worked out from
 * an index, Hash and time_, so Step and Fill agree on where an enemy is and equal steps give equal
 * positions.
 */
#pragma once
// A battle-like scene built from the game's models: the station with its turrets, escort
// ships, a swarm of enemies under fire, an elite, a boss, shots, beams, trails, sparks and an
// interface strip. Shared by the renderer's showcase test and its benchmark.
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/model.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"

namespace kestrune::render::testing {

// Found from this header's path as the compiler saw it, so the source tree has to be in place at
// run time.
inline std::filesystem::path ContentModels() {
  return std::filesystem::path(__FILE__).parent_path() / "../../../content/models";
}

class BattleScene {
 public:
  // Needs at least one enemy, since Step and Fill take remainders by enemies_. Throws with the
  // first error if the models don't load. The 60 steps leave sparks and bursts in the air for the
  // first Fill.
  BattleScene(Renderer& renderer, int enemies, glm::ivec2 size) : enemies_(enemies), size_(size) {
    std::vector<ContentError> errors;
    if (!lib_.LoadFolder(ContentModels(), errors)) throw std::runtime_error(errors[0].Text());
    lib_.Upload(renderer);
    for (int i = 0; i < 60; ++i) Step(1.f / 30);
  }

  // Moves the battle on: enemies advance, shots hit and throw sparks, some enemies burst.
  void Step(float dt) {
    time_ += dt;
    // Updating comes before emitting, so particles thrown in this step are not aged by it.
    particles_.Update(dt);
    for (int i = 0; i < 6; ++i) {
      // Steps use separate numbers: 0 to 5 in the first, 7 to 12 in the second. Hash may return
      // exactly 1, which gives index enemies_; EnemyPosition takes any number, so that still
      // works.
      glm::vec3 p = EnemyPosition(static_cast<int>(Hash(frame_no_ * 7 + i) * enemies_));
      particles_.Emit(bursts::kSpark, p, {0, 0.3f, -1});
    }
    // Bursts are for show and remove no enemy, so enemies_ stays the same throughout.
    if (frame_no_ % 8 == 0) particles_.Emit(bursts::kKill, EnemyPosition(frame_no_ % enemies_), {});
    if (frame_no_ % 20 == 0)
      particles_.Emit(bursts::kExplosion, EnemyPosition((frame_no_ * 13) % enemies_), {});
    for (int i = 0; i < 3; ++i) particles_.Emit(bursts::kShieldHit, {-30.f + 30 * i, 6, 20}, {0, 0.5f, 1});
    for (int t = 0; t < 9; ++t) particles_.Emit(bursts::kMuzzle, TurretMuzzle(t), {0, 0, 1});
    ++frame_no_;
  }

  void Fill(Frame3D& f) {
    f.Clear();
    // Divided as floats because a portrait size such as 108 by 192 would give 0 in whole numbers.
    float aspect = static_cast<float>(size_.x) / static_cast<float>(size_.y);
    f.camera = LookAt({0, 200, -44}, {0, 0, 50}, 62, aspect, 5, 4000);

    Add(f, "station", {0, 0, -18}, 0);
    const char* turrets[] = {"gun",         "missile",  "ray",     "laser",  "rocket",
                             "solo_cannon", "electric", "phalanx", "gravity"};
    for (int t = 0; t < 9; ++t) {
      Instance style;
      if (t == 4) style.outline = {3.0f, 0.5f, 0.14f, 1};  // the selected turret
      // Turns named parts of the model. Yaw goes from -25 degrees for turret 0 to 23 for turret 8,
      // so the row doesn't look stamped.
      std::map<std::string, glm::quat> turns = {
          {"Yaw", glm::angleAxis(glm::radians(-25.f + 6 * t), glm::vec3(0, 1, 0))},
          {"Pitch", glm::angleAxis(glm::radians(-8.f), glm::vec3(1, 0, 0))}};
      glm::mat4 w = glm::translate(glm::mat4(1), TurretBase(t));
      AddModel(f, lib_.Get(std::string("turret_") + turrets[t]), w, style, Material::Solid, &turns);
    }
    for (int t = 9; t < 24; ++t)
      Add(f, t % 3 == 0 ? "turret_gun" : t % 3 == 1 ? "turret_phalanx" : "turret_laser", TurretBase(t), 0);
    const char* ships[] = {"ship_frigate", "ship_cruiser", "ship_carrier", "ship_frigate"};
    for (int s = 0; s < 4; ++s) {
      // Ships come in pairs, left then right, and s / 2 moves the second pair out and ahead: ship
      // 3 stands at x 123, z 130.
      float side = s % 2 ? 1.f : -1.f;
      Add(f, ships[s], {side * (99 + 24 * (s / 2)), -16, 60 + 70.f * (s / 2)}, side * 60);
    }

    for (int i = 0; i < enemies_; ++i) {
      Instance style;
      if (i % 37 == 5) style.emission = {1.6f, 0.9f, 0.6f};  // just hit
      if (i % 53 == 7) style.cutout = 0.55f;                 // dying
      const char* kind = i % 3 == 0 ? "enemy_dart" : i % 3 == 1 ? "enemy_wasp" : "enemy_beetle";
      // Read from right to left: scale, then turn, then move. Another order would swing or stretch
      // the enemy's position as well.
      glm::mat4 w =
          glm::translate(glm::mat4(1), EnemyPosition(i)) *
          glm::rotate(glm::mat4(1), glm::radians(180.f + 20 * std::sin(i * 1.3f)), glm::vec3(0, 1, 0)) *
          glm::scale(glm::mat4(1), glm::vec3(0.8f + 0.5f * Hash(i)));
      AddModel(f, lib_.Get(kind), w, style);
    }
    for (int e = 0; e < 3; ++e) Add(f, "elite_raider", {-45.f + 45 * e, 4, 95.f + 10 * e}, 180, 1.6f);
    Add(f, "boss_dreadnought", {0, 10, 150 - time_ * 2}, 180);

    // The shield over the station, flashing from a hit.
    Instance shield;
    shield.model = glm::scale(glm::translate(glm::mat4(1), {0, 0, -18}), {140, 50, 78});
    shield.tint = {0.25f, 0.95f, 0.8f, 0.55f};
    // The negative half of the wave is cut to 0 and the 8th power narrows the rest to a short
    // peak: a sine of 0.7 gives only about 0.06.
    shield.flash = std::pow(std::max(0.f, std::sin(time_ * 3)), 8.f);
    AddModel(f, lib_.Get("shield_bubble"), shield.model, shield, Material::Shield);
    // A field turret's dome of force.
    Instance dome = shield;
    dome.model = glm::scale(glm::translate(glm::mat4(1), TurretBase(8)), glm::vec3(30));
    dome.tint = {0.6f, 0.4f, 1.0f, 0.35f};
    // The dome is a copy of the shield, so without this it would flash along with it.
    dome.flash = 0;
    AddModel(f, lib_.Get("shield_bubble"), dome.model, dome, Material::Shield);

    // Gun bolts from the guns to their targets.
    for (int b = 0; b < 120; ++b) {
      glm::vec3 from = TurretMuzzle(b % 9), to = EnemyPosition((b * 31) % enemies_);
      // The share of the way flown. A bolt takes 1 / 1.5 = 0.67 seconds at any distance and starts
      // over, and Hash spreads the bolts along their paths.
      float k = std::fmod(time_ * 1.5f + Hash(b), 1.f);
      glm::vec3 p = from + (to - from) * k, d = glm::normalize(to - from);
      // The inverse of a view matrix places an object at p facing along d. Enemies stay beyond z
      // 25 and these muzzles at z 5 or less, so d is neither zero nor parallel to the up vector.
      glm::mat4 w = glm::inverse(glm::lookAt(p, p + d, glm::vec3(0, 1, 0)));
      AddModel(f, lib_.Get("bullet_gun"), w);
    }
    // Missiles with smoke-gold trails.
    for (int m = 0; m < 24; ++m) {
      glm::vec3 from = TurretMuzzle(1), to = EnemyPosition((m * 17 + 3) % enemies_);
      float k = std::fmod(time_ * 0.8f + Hash(m + 500), 1.f);
      TrailPoint pts[12];
      glm::vec3 head;
      for (int i = 0; i < 12; ++i) {
        // The tail trails the head by 11 * 0.02 = 0.22 of the way. Just after launch the early
        // points are held at the muzzle instead of falling behind it.
        float kk = std::max(0.f, k - (11 - i) * 0.02f);
        // The sideways and upward bends are zero at both ends, so the path still joins muzzle and
        // target. Halfway the sideways part reaches up to 12 and the rise 7.5.
        glm::vec3 arc = from + (to - from) * kk +
                        glm::vec3(12 * std::sin(m * 2.1f) * kk * (1 - kk) * 4, 30 * kk * (1 - kk), 0);
        float a = static_cast<float>(i) / 11;
        pts[i] = {arc, 0.4f + 1.2f * a, {2.0f, 1.3f, 0.5f, a * 0.9f}};
        head = arc;
      }
      f.AddTrail(pts, 12);
      glm::mat4 w = glm::inverse(glm::lookAt(head, to, glm::vec3(0, 1, 0)));
      AddModel(f, lib_.Get("bullet_missile"), w);
    }
    // Beams: the ray, two lasers and the phalanx line.
    f.beams.push_back(
        {TurretMuzzle(2), TurretMuzzle(2) + glm::vec3(20, 0, 600), 2.4f, {0.5f, 1.6f, 2.4f, 1}, time_ * 3});
    f.beams.push_back({TurretMuzzle(3), EnemyPosition(4), 1.6f, {0.4f, 2.4f, 1.8f, 1}, time_ * 4});
    f.beams.push_back({TurretMuzzle(7), EnemyPosition(9), 0.8f, {2.2f, 2.0f, 1.0f, 1}, time_ * 6});
    f.beams.push_back({{0, 14, 126}, {-30, 2, 12}, 3.5f, {2.4f, 0.5f, 1.4f, 1}, time_ * 2});  // boss laser
    particles_.Fill(f);
  }

  // An interface like the battle's: a top bar, a skill bar of six buttons and a clipped list.
  void FillUi(UiDrawList& ui) const {
    ui.Clear();
    // The interface is 1080 wide whatever the pixels, and y goes up from the bottom; 108 by 192
    // gives a height of 1920.
    float h = 1080.f * static_cast<float>(size_.y) / static_cast<float>(size_.x);
    Rect(ui, {0, h - 140, 1080, 140}, 0xcc4a2216);
    Rect(ui, {32, h - 100, 600, 36}, 0xff9c5a3a);
    Rect(ui, {36, h - 96, 420, 28}, 0xffc2e035);
    for (int i = 0; i < 6; ++i) {
      float x = 40 + i * 170.f;
      Rect(ui, {x, 40, 150, 150}, 0xe64a2216);
      Rect(ui, {x + 6, 46, 138, 138}, 0xff9c5a3a);
      Rect(ui, {x + 20, 60, 110, 110}, i % 2 ? 0xff4ac2ff : 0xffc2e035);
    }
    glm::vec4 clip{700, h - 400, 340, 200};
    // Eight rows span h - 420 to h - 110, more than the clip's height of 200, so the list is cut
    // at both ends.
    for (int i = 0; i < 8; ++i) Rect(ui, {700, h - 420 + 40 * i, 340, 30}, 0xb0ffc34f, true, clip);
  }

 private:
  // r is x, y, width and height. v is 1 at the bottom corners and 0 at the top ones.
  static void Rect(UiDrawList& ui, glm::vec4 r, uint32_t rgba, bool clipped = false, glm::vec4 clip = {}) {
    glm::vec2 c[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ui.AddQuad(c, uv, rgba, 0, UiShade::Rgba, clipped, clip);
  }
  // Gives the same value from 0 to 1, both included, for the same number. The unsigned type makes
  // the overflowing products wrap; Hash(0) is 0, which puts enemy 0 at the left edge.
  static float Hash(int i) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffff) / 65535.f;
  }
  // Turrets 0 to 7 fill the front row at z -1, turret 8 stands in the middle row, and from 9 on
  // they fill the back row at z -35 and then the middle one. Eight columns run from x -46.9 to
  // 46.9.
  glm::vec3 TurretBase(int t) const {
    int row = t < 9 ? 2 : (t - 9) / 8 % 2, col = t < 9 ? (t < 8 ? t : 3) : (t - 9) % 8;
    if (t == 8) row = 1;
    return {-46.9f + 13.4f * col, 1.6f, -18 - 17 + 17.f * row};
  }
  glm::vec3 TurretMuzzle(int t) const { return TurretBase(t) + glm::vec3(0, 5, 6); }
  // The offsets 9000 and 77 make lane, depth and height differ for one enemy. The swarm comes on
  // at 6 units a second and jumps back 20 after each 20 covered; lanes widen with distance, to
  // about 57 at z 25 and 141 at z 305.
  glm::vec3 EnemyPosition(int i) const {
    float lane = Hash(i) * 2 - 1, depth = Hash(i + 9000);
    float z = 45 + depth * 260 - std::fmod(time_ * 6, 20.f);
    return {lane * (50 + z * 0.3f), 2 + 6 * Hash(i + 77), z};
  }
  void Add(Frame3D& f, const char* model, glm::vec3 pos, float yaw, float scale = 1) {
    glm::mat4 w = glm::translate(glm::mat4(1), pos) *
                  glm::rotate(glm::mat4(1), glm::radians(yaw), glm::vec3(0, 1, 0)) *
                  glm::scale(glm::mat4(1), glm::vec3(scale));
    AddModel(f, lib_.Get(model), w);
  }

  ModelLibrary lib_;
  Particles particles_{7};
  int enemies_;
  glm::ivec2 size_;
  float time_ = 0;
  int frame_no_ = 0;
};

}  // namespace kestrune::render::testing
