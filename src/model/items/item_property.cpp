/*
 * Sums a stat's three parts, cuts the sum to two decimals and applies the chosen bound on each
 * read, so setters have nothing else to update.
 */
#include "model/items/item_property.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace kestrune {

// Cuts instead of rounding: 1.239 becomes 1.23 and -1.239 becomes -1.23.
float TruncateTwoDecimals(float v) {
  float scaled = v * 100.0f;
  double cut = std::trunc(static_cast<double>(scaled));
  return static_cast<float>(cut) / 100.0f;
}

ItemProperty::ItemProperty(float pval, float aval, float dval) {
  SetPrimeVal(pval);
  SetAddVal(aval);
  SetDynamicVal(dval);
}

void ItemProperty::SetClampVal(int32_t type, float min, float max) {
  valType_ = type;
  minVal_ = min;
  maxVal_ = max;
}

float ItemProperty::FinalVal() const {
  float sum = prime_ + add_;
  sum = sum + dynamic_;
  float r = TruncateTwoDecimals(sum);
  switch (valType_) {
    case kPrimeFloor: {
      // The floor follows the base value, 3 for base 10 and factor 0.3, and is returned without
      // another cut.
      float floor = prime_ * minVal_;
      return r < floor ? floor : r;
    }
    case kMax:
      return std::min(r, maxVal_);
    // The maximum is applied last, so it wins if the bounds cross.
    case kRange:
      return std::min(r < minVal_ ? minVal_ : r, maxVal_);
    default:
      return r;
  }
}

std::string ItemProperty::ToString() const {
  if (add_ == 0) return fmt::format("<color=white>{}</color>", prime_);
  float final = FinalVal();
  if (add_ > 0) {
    if (final > 1000)
      return fmt::format("<color=white>{:.0f}</color><#0f9680>(+{:.0f})</color>", final, add_);
    return fmt::format("<color=white>{}</color><#0f9680>(+{})</color>", final, add_);
  }
  // A negative addition prints its own minus sign.
  return fmt::format("<color=white>{}</color><#0f9680>({})</color>", final, add_);
}

}  // namespace kestrune
