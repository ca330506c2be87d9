#pragma once
// Sums for counts the player owns: a grant or spend that would pass the end of the count's
// range stops there instead of wrapping round to the other sign.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrune {

template <class T>
T SaturatingAdd(T value, int64_t change) {
  int64_t sum = 0;
  if (__builtin_add_overflow(static_cast<int64_t>(value), change, &sum))
    sum = change > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return static_cast<T>(
      std::clamp<int64_t>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace kestrune
