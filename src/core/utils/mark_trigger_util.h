#pragma once
// Which sigils a weapon can set off, from its turret labels. Labels and sigils have bit forms
// (1 << (value - 1)); a set of them is the OR of their bits.
#include <cstdint>
#include <span>

namespace kestrune {

enum class eTurretLabel : int {
  None = 0,
  Kinetic = 1,
  Rapid = 2,
  Single = 3,
  Missile = 4,
  Explosive = 5,
  AoE = 6,
  Beam = 7,
  Control = 8,
  Sustained = 9,
};

enum class eSigil : int { None = 0, Blade = 1, Burst = 2, Chrono = 3, Ignite = 4, Nexus = 5 };

// Bit sets of labels and of sigils.
using eTurretLabelByte = int32_t;
using eSigilByte = int32_t;

namespace MarkTriggerUtil {

// Throws std::out_of_range ("非法的武器标签") outside the labels.
eTurretLabelByte ToLabelByte(eTurretLabel label);
// Throws std::out_of_range ("非法的印记") outside 0..5.
eSigilByte ToSigilByte(int32_t label);
eTurretLabelByte ToLabelBytes(std::span<const int32_t> labels);
eSigilByte GetTriggerableSigilsByLabels(eTurretLabelByte labels);
eSigilByte GetSigilsByLabels(std::span<const int32_t> labels);
inline eSigilByte GetTriggeredSigilsFast(eSigilByte weaponTriggerableSigils, eSigilByte monsterSigils) {
  return weaponTriggerableSigils & monsterSigils;
}
inline bool HasSigil(eSigilByte sigils, eSigilByte sigil) { return (sigils & sigil) != 0; }

}  // namespace MarkTriggerUtil
}  // namespace kestrune
