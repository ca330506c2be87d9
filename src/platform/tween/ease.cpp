/*
 * Computes progress from the numeric order of the Ease values: after Linear they run in groups of
 * three, and Shaped derives the out and in-out forms from a single in-curve per group. The order
 * of the enum is therefore part of the arithmetic.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace kestrune::tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  // Each branch shifts t to the centre of its own arc before squaring it.
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// An in-curve turned into its out and in-out forms.
template <class F>
float Shaped(int shape, float t, F in) {
  switch (shape) {
    case 0:
      return in(t);
    case 1:
      // For squares at t = 0.25, in gives 0.0625, out 0.4375 and in-out 0.125.
      return 1 - in(1 - t);
    default:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  int e = static_cast<int>(ease);
  if (e == 0) return t;
  // OutCubic is 8, giving family 2 and shape 1.
  int family = (e - 1) / 3, shape = (e - 1) % 3;
  switch (family) {
    case 0:
      return Shaped(shape, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
    case 1:
      return Shaped(shape, t, [](float x) { return x * x; });
    case 2:
      return Shaped(shape, t, [](float x) { return x * x * x; });
    case 3:
      return Shaped(shape, t, [](float x) { return x * x * x * x; });
    case 4:
      return Shaped(shape, t, [](float x) { return x * x * x * x * x; });
    case 5:
      return Shaped(shape, t, [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); });
    case 6:
      return Shaped(shape, t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
    case 7:
      return Shaped(shape, t, [](float x) {
        if (x <= 0 || x >= 1) return x;
        return -std::pow(2.f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
      });
    default:
      return Shaped(shape, t, [](float x) { return 1 - OutBounce(1 - x); });
  }
}

}  // namespace kestrune::tween
