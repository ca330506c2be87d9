/*
 * Maps turret labels to the sigils they can set off, with both sides held as bit sets. A list of
 * label numbers is checked and ORed together by ToLabelBytes, and GetTriggerableSigilsByLabels
 * then tests the set against a fixed rule table.
 */
#include "core/utils/mark_trigger_util.h"

#include <stdexcept>

namespace kestrune::MarkTriggerUtil {
namespace {
// Zero, the None of both enumerations, has no bit and would otherwise shift by -1.
constexpr int32_t Bit(int32_t value) { return value == 0 ? 0 : 1 << (value - 1); }
constexpr int32_t Label(eTurretLabel l) { return Bit(static_cast<int32_t>(l)); }
constexpr int32_t Sigil(eSigil s) { return Bit(static_cast<int32_t>(s)); }
}  // namespace

eTurretLabelByte ToLabelByte(eTurretLabel label) {
  const auto value = static_cast<int32_t>(label);
  if (value < 0 || value > 9) throw std::out_of_range("label: 非法的武器标签");
  return Bit(value);
}

eSigilByte ToSigilByte(int32_t label) {
  if (label < 0 || label > 5) throw std::out_of_range("label: 非法的印记");
  return Bit(label);
}

// Repeated labels change nothing; one invalid label throws and no set is returned.
eTurretLabelByte ToLabelBytes(std::span<const int32_t> labels) {
  eTurretLabelByte bits = 0;
  for (int32_t label : labels) bits |= ToLabelByte(static_cast<eTurretLabel>(label));
  return bits;
}

eSigilByte GetTriggerableSigilsByLabels(eTurretLabelByte labels) {
  struct Rule {
    eSigil sigil;
    int32_t labels;
  };
  static constexpr Rule rules[] = {
      {eSigil::Blade, Label(eTurretLabel::Kinetic) | Label(eTurretLabel::Single)},
      {eSigil::Burst, Label(eTurretLabel::Missile) | Label(eTurretLabel::Explosive)},
      {eSigil::Chrono, Label(eTurretLabel::AoE) | Label(eTurretLabel::Sustained)},
      {eSigil::Ignite, Label(eTurretLabel::Rapid) | Label(eTurretLabel::Beam)},
      {eSigil::Nexus, Label(eTurretLabel::Control)},
  };
  eSigilByte sigils = 0;
  // One shared label is enough for a rule: Rapid (2) and AoE (32) together give Chrono (4) and
  // Ignite (8), so 12.
  for (const auto& rule : rules)
    if (labels & rule.labels) sigils |= Sigil(rule.sigil);
  return sigils;
}

eSigilByte GetSigilsByLabels(std::span<const int32_t> labels) {
  return GetTriggerableSigilsByLabels(ToLabelBytes(labels));
}

}  // namespace kestrune::MarkTriggerUtil
