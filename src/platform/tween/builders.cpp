/*
 * Builds every tween here from a pair of closures handed to one private Tween subclass: the first
 * reads the start value once the delay has passed, the second writes a blend for each progress.
 * The start value is unknown while the tween is being built, so it lives in a shared_ptr that both
 * closures hold. Builders given a node or widget bind it, which lets the tween end with its node
 * and be found by Kill; Value binds nothing. The ease stays at Tween's default unless the builder
 * sets Linear.
 */
#include "platform/tween/builders.h"

#include <random>

#include <glm/gtx/compatibility.hpp>

namespace kestrune::tween {
namespace {

// A tween made of two functions: one that takes the start values and one that shows progress.
class Fn : public Tween {
 public:
  Fn(float duration, std::function<void()> begin, std::function<void(float)> apply)
      : Tween(duration), begin_(std::move(begin)), apply_(std::move(apply)) {}
  using Tween::Bind;

 protected:
  void Begin() override {
    // Value and Type pass no begin function, as they have no start value to read.
    if (begin_) begin_();
  }
  void Apply(float p) override { apply_(p); }

 private:
  std::function<void()> begin_;
  std::function<void(float)> apply_;
};

// The node a target lives on, so that the tween dies with it.
scene::Node* NodeOf(scene::Node& node) { return &node; }
template <class T>
scene::Node* NodeOf(T& target) {
  // A target that is not also a component gives null. Bind then records only the target address,
  // so such a target must outlive its tween.
  auto* c = dynamic_cast<const scene::Component*>(&target);
  return c ? &c->node() : nullptr;
}

// V needs +, - and scaling by a float. Fading from 0.2 to 1 shows 0.6 at progress 0.5; an
// overshooting ease with progress 1.1 shows 1.08.
template <class T, class V, class Get, class Set>
Tween& Between(T& target, V to, float duration, Get get, Set set) {
  auto from = std::make_shared<V>();
  auto& t = Make<Fn>(
      duration, [&target, from, get] { *from = get(target); },
      [&target, from, to, set](float p) { set(target, *from + (to - *from) * p); });
  t.Bind(NodeOf(target), &target);
  return t;
}

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts the code
  // points.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Byte length of the first `count` code points.
size_t PrefixBytes(const std::string& s, size_t count) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte of the next code point, so a character is never cut in half. In
      // "aéb", which is 4 bytes, a count of 2 returns 3; a count past the end returns the full
      // size.
      if (seen == count) break;
      ++seen;
    }
  }
  return i;
}

// Yields b at t = 0 and c at t = 1; a and d only shape the direction in which the curve passes
// through them.
glm::vec3 CatmullRom(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.f * b) + (-a + c) * t + (2.f * a - 5.f * b + 4.f * c - d) * t2 +
                 (-a + 3.f * b - 3.f * c + d) * t3);
}

}  // namespace

// With no node bound, whatever `set` refers to must outlive the tween, unless SetOwner ties it to
// a Scope.
Tween& Value(float from, float to, float duration, std::function<void(float)> set) {
  return Make<Fn>(duration, nullptr,
                  [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

Tween& Fade(AlphaTarget& target, float to, float duration) {
  return Between(
      target, to, duration, [](AlphaTarget& t) { return t.TweenAlpha(); },
      [](AlphaTarget& t, float v) { t.SetTweenAlpha(v); });
}

Tween& Tint(ColorTarget& target, const glm::vec4& to, float duration) {
  return Between(
      target, to, duration, [](ColorTarget& t) { return t.TweenColor(); },
      [](ColorTarget& t, const glm::vec4& v) { t.SetTweenColor(v); });
}

Tween& Fill(FillTarget& target, float to, float duration) {
  return Between(
      target, to, duration, [](FillTarget& t) { return t.TweenFill(); },
      [](FillTarget& t, float v) { t.SetTweenFill(v); });
}

Tween& Type(TextTarget& target, std::string text, float duration) {
  // Counted before the text is moved into the closure.
  size_t total = CodePoints(text);
  auto& t = Make<Fn>(duration, nullptr, [&target, text = std::move(text), total](float p) {
    // The small addition keeps a product that rounds to just under a whole number from holding a
    // character back; min then caps the count at the full text.
    auto shown = static_cast<size_t>(std::floor(p * static_cast<float>(total) + 1e-4f));
    target.SetTweenTyped(text, PrefixBytes(text, std::min(shown, total)));
  });
  t.SetEase(Ease::Linear);
  t.Bind(NodeOf(target), &target);
  return t;
}

Tween& Move(scene::Node& node, const glm::vec3& to, float duration) {
  return Between(
      node, to, duration, [](scene::Node& n) { return n.position; },
      [](scene::Node& n, const glm::vec3& v) { n.position = v; });
}

Tween& ScaleTo(scene::Node& node, const glm::vec3& to, float duration) {
  return Between(
      node, to, duration, [](scene::Node& n) { return n.scale; },
      [](scene::Node& n, const glm::vec3& v) { n.scale = v; });
}

// Quaternions need slerp, which keeps unit length and takes the shorter arc, so this does not go
// through Between.
Tween& Rotate(scene::Node& node, const glm::quat& to, float duration) {
  auto from = std::make_shared<glm::quat>();
  auto& t = Make<Fn>(
      duration, [&node, from] { *from = node.rotation; },
      [&node, from, to](float p) { node.rotation = glm::slerp(*from, to, p); });
  t.Bind(&node, &node);
  return t;
}

Tween& Shake(scene::Node& node, float duration, const glm::vec3& strength, float vibrato, unsigned seed) {
  auto home = std::make_shared<glm::vec3>();
  auto points = std::make_shared<std::vector<glm::vec3>>();
  // At least two segments, so that one displaced point lies between the two zero ends. With
  // vibrato 10 over 0.5 seconds there are 5 segments, and the inner points fade by 0.8, 0.6, 0.4
  // and 0.2.
  int n = std::max(2, static_cast<int>(vibrato * duration));
  auto begin = [&node, home, points, n, strength, seed] {
    *home = node.position;
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    points->assign(1, glm::vec3(0));
    for (int k = 1; k < n; ++k) {
      float fade = 1.f - static_cast<float>(k) / static_cast<float>(n);
      points->push_back(glm::vec3(unit(rng), unit(rng), unit(rng)) * strength * fade);
    }
    points->push_back(glm::vec3(0));
  };
  auto& t = Make<Fn>(duration, begin, [&node, home, points, n](float p) {
    float x = p * static_cast<float>(n);
    // At p = 1, x equals n; holding k at n - 1 keeps k + 1 inside the list and mixes fully to the
    // final zero offset.
    int k = std::min(n - 1, static_cast<int>(x));
    node.position = *home + glm::mix((*points)[k], (*points)[k + 1], x - static_cast<float>(k));
  });
  t.SetEase(Ease::Linear);
  t.Bind(&node, &node);
  return t;
}

Tween& Path(scene::Node& node, std::vector<glm::vec3> points, float duration, bool smooth) {
  auto path = std::make_shared<std::vector<glm::vec3>>();
  auto lengths = std::make_shared<std::vector<float>>();
  auto begin = [&node, path, lengths, points = std::move(points)] {
    path->assign(1, node.position);
    path->insert(path->end(), points.begin(), points.end());
    // Running distance at each point: legs of 3 and 4 give 0, 3, 7.
    lengths->assign(1, 0.f);
    for (size_t i = 1; i < path->size(); ++i)
      lengths->push_back(lengths->back() + glm::distance((*path)[i - 1], (*path)[i]));
  };
  auto& t = Make<Fn>(duration, begin, [&node, path, lengths, smooth](float p) {
    auto& pts = *path;
    if (pts.size() < 2 || lengths->back() <= 0) return;
    float d = p * lengths->back();
    // Finds the leg that contains distance d. With lengths 0, 3, 7 and p = 0.5, d is 3.5, so i is
    // 2 and f is 0.125.
    size_t i = 1;
    while (i + 1 < pts.size() && (*lengths)[i] < d) ++i;
    float seg = (*lengths)[i] - (*lengths)[i - 1];
    // A repeated point makes a leg of zero length; it counts as finished instead of dividing by
    // zero.
    float f = seg > 0 ? (d - (*lengths)[i - 1]) / seg : 1.f;
    if (!smooth) {
      node.position = glm::mix(pts[i - 1], pts[i], f);
      return;
    }
    // The first and last legs lack an outer neighbour, so the end point itself stands in.
    const glm::vec3& a = pts[i >= 2 ? i - 2 : 0];
    const glm::vec3& d3 = pts[std::min(i + 1, pts.size() - 1)];
    node.position = CatmullRom(a, pts[i - 1], pts[i], d3, f);
  });
  t.Bind(&node, &node);
  return t;
}

}  // namespace kestrune::tween
