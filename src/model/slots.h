#pragma once
// Slot lists of the saved game (role equipment and magic weapons, station devices and ships):
// 0 a locked slot, 1 an open empty one, anything above 1 the id of the item in it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <google/protobuf/repeated_field.h>

namespace kestrune {

inline void SetSlot(google::protobuf::RepeatedField<uint64_t>& slots, int32_t slot, uint64_t id) {
  if (slot >= 0 && slot < slots.size()) slots.Set(slot, id);
}

// Opens the first slot that holds `id`.
inline void OpenSlotHolding(google::protobuf::RepeatedField<uint64_t>& slots, uint64_t id) {
  for (int32_t s = 0; s < slots.size(); ++s) {
    if (slots.Get(s) == id) {
      slots.Set(s, 1);
      return;
    }
  }
}

// The items that complete a set of four kinds, each kind claimed by its first item in slot
// order; nothing when a kind is missing. A second item of a claimed kind counts for nothing.
template <class View>
std::optional<std::vector<View>> ClaimSet(const std::array<int32_t, 4>& kinds,
                                          const std::vector<View>& items) {
  std::array<View, 4> claimed{};
  for (const View& item : items) {
    if (!item) continue;
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (!claimed[i] && kinds[i] == item->DataId()) {
        claimed[i] = item;
        break;
      }
    }
  }
  for (const View& c : claimed) {
    if (!c) return std::nullopt;
  }
  return std::vector<View>(claimed.begin(), claimed.end());
}

}  // namespace kestrune
