#pragma once
// One numeric stat of an item, a skill or the station, held in three parts so that each
// source can be recomputed or cleared alone: the base value from the tables, the loadout's
// additions and the in-battle buffs. Every part keeps at most two decimals, cut toward zero.
#include <cstdint>
#include <string>

namespace kestrune {

// Cuts a value to two decimals toward zero, in single precision.
float TruncateTwoDecimals(float v);

class ItemProperty {
 public:
  // How the final value is bounded.
  enum Clamp : int32_t {
    kNone = 0,
    kPrimeFloor = 1,  // at least prime × MinVal
    kMax = 2,         // at most MaxVal
    kRange = 3,       // MinVal up, then MaxVal down
  };

  ItemProperty() = default;
  ItemProperty(float pval, float aval, float dval);

  float PrimeVal() const { return prime_; }
  float AddVal() const { return add_; }
  float DynamicVal() const { return dynamic_; }
  void SetPrimeVal(float v) { prime_ = TruncateTwoDecimals(v); }
  void SetAddVal(float v) { add_ = TruncateTwoDecimals(v); }
  void SetDynamicVal(float v) { dynamic_ = TruncateTwoDecimals(v); }
  float FinalVal() const;

  void CleanAdditionProp() { add_ = dynamic_ = 0; }
  void SetClampVal(int32_t type, float min, float max);

  // The rich-text form of item panels.
  std::string ToString() const;

 private:
  float prime_ = 0;
  float add_ = 0;
  float dynamic_ = 0;
  int32_t valType_ = kNone;
  float minVal_ = 0;
  float maxVal_ = 0;
};

}  // namespace kestrune
