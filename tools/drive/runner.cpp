#include "drive/runner.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/entity/entity_extension.h"
#include "core/events/event_mgr.h"
#include "core/registry/effect_tally.h"
#include "core/ui/ui_extension.h"
#include "launcher/game.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/controls/selectable.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "ui/hub/tutorial/guide_mask.h"

namespace kestrune::drive {
namespace {

using host::InputEvent;
using host::InputKind;

constexpr double kFrame = 1.0 / 60;
constexpr double kDefaultWait = 30;
constexpr double kDefaultFollow = 600;
constexpr int kCastFrames = 120;  // between two casts while following
constexpr int kQuietFrames = 60;  // without a tutorial window before following ends

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(path.substr(start, slash - start));
  parts.push_back(path.substr(start));
  return parts;
}

// A node as scripts name it: from its window down.
std::string ScriptPath(const scene::Node& node) {
  std::string path = node.name();
  for (const scene::Node* p = node.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool Within(const scene::Node* node, const scene::Node* root) {
  for (; node; node = node->parent())
    if (node == root) return true;
  return false;
}

// The text a node shows: its own label's, else the first label below it.
const widgets::Label* TextOf(const scene::Node& node) {
  if (auto* l = node.Get<widgets::Label>()) return l;
  std::vector<widgets::Label*> labels;
  node.GetInChildren(labels);
  return labels.empty() ? nullptr : labels.front();
}

}  // namespace

std::unique_ptr<launcher::App> OpenScriptedGame(launcher::Settings settings, std::string* why) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  settings.offline = true;
  settings.host.simulated = true;
  if (settings.host.width <= 0) {
    settings.host.width = 540;
    settings.host.height = 960;
  }
  auto app = launcher::App::Open(settings, why);
  if (app) app->SetDrawEveryFrame(false);
  return app;
}

Runner::Runner(launcher::App& app, uint64_t seed, std::ostream& out) : app_(app), random_(seed), out_(out) {
  previous_sink_ = log::SetSink([this](log::Level level, std::string_view message) {
    if (level == log::Level::Error) last_error_ = std::string(message);
  });
}

Runner::~Runner() { log::SetSink(std::move(previous_sink_)); }

bool Runner::Run(const std::vector<Command>& script, ScriptError& error) {
  for (const Command& c : script) {
    try {
      Do(c);
      CheckLog();
    } catch (const Failure& f) {
      error = {c.line, f.what};
      return false;
    } catch (const std::exception& e) {
      error = {c.line, e.what()};
      return false;
    }
  }
  return true;
}

void Runner::Do(const Command& c) {
  const std::string& v = c.verb;
  if (v == "wait") {
    Pass(c.Number(0));
  } else if (v == "wait-for" || v == "wait-gone") {
    bool want = v == "wait-for";
    double limit = c.args.size() > 1 ? c.Number(1) : kDefaultWait;
    if (!Until(limit, [&] { return Shown(c.args[0]) == want; }))
      throw Failure{fmt::format("{} is still {} after {} s", c.args[0], want ? "not shown" : "shown", limit)};
  } else if (v == "tap") {
    Tap(c.args[0]);
  } else if (v == "tap-if") {
    TryTap(c.args[0]);
  } else if (v == "tap-at") {
    TapAt({c.Number(0), c.Number(1)});
  } else if (v == "press" || v == "release") {
    // The finger stays down between the two, so what a hold shows can be waited for and shot.
    const glm::vec2 p(c.Number(0), c.Number(1));
    app_.Queue(InputEvent::Pointer(InputKind::PointerMove, p));
    app_.Queue(InputEvent::Pointer(v == "press" ? InputKind::PointerDown : InputKind::PointerUp, p));
    Frames(1);
  } else if (v == "drag") {
    Drag({c.Number(0), c.Number(1)}, {c.Number(2), c.Number(3)}, c.Number(4));
  } else if (v == "type") {
    if (!app_.Ui().focused()) throw Failure{"no text field has the focus"};
    app_.Queue(InputEvent::Typed(c.args[0]));
    Frames(1);
  } else if (v == "expect") {
    Expect(c.args[0], c.args[1]);
  } else if (v == "tree") {
    for (const ShownNode& n : Snapshot()) {
      out_ << std::string(static_cast<size_t>(n.depth) * 2, ' ') << n.name;
      if (!n.text.empty()) out_ << fmt::format(" \"{}\" h={:.0f}", n.text, n.text_height);
      if (n.control) out_ << fmt::format(" @{:.0f},{:.0f}", n.centre.x, n.centre.y);
      out_ << "\n";
    }
    out_.flush();
  } else if (v == "events") {
    for (const auto& [name, count] : EventMgr::Table().TakeRaised())
      out_ << "event " << name << ' ' << count << '\n';
    out_.flush();
  } else if (v == "effects") {
    for (const auto& [kind, count] : effect_tally::Take()) out_ << "effect " << kind << ' ' << count << '\n';
    out_.flush();
  } else if (v == "text-at-least") {
    TextAtLeast(static_cast<float>(c.Number(0)));
  } else if (v == "shot") {
    if (!app_.Shot(c.args[0])) throw Failure{"cannot write " + c.args[0]};
  } else if (v == "skip") {
    Skip(c.Number(0));
  } else if (v == "follow") {
    Follow(c.args[0], c.args.size() > 1 ? c.Number(1) : kDefaultFollow);
  } else if (v == "video") {
    SetVideoOutcome(c.args[0]);
  } else if (v == "prefer-buffs") {
    buff_words_ = c.args;
  } else if (v == "steer-to") {
    SteerTo(c);
  } else if (v == "monkey") {
    Monkey(static_cast<int>(c.Number(0)));
  }
}

// How the rewarded videos asked for from now on end: watched to the end (the default),
// skipped, never loaded, or failing to play.
void Runner::SetVideoOutcome(const std::string& outcome) {
  using Outcome = adverts::LocalAdverts::Outcome;
  static const std::map<std::string, Outcome> outcomes = {{"watched", Outcome::Reward},
                                                          {"skipped", Outcome::Skip},
                                                          {"unloaded", Outcome::LoadError},
                                                          {"broken", Outcome::PlayError}};
  auto it = outcomes.find(outcome);
  if (it == outcomes.end())
    throw Failure{"video: '" + outcome + "' is not watched, skipped, unloaded or broken"};
  launcher::Game* game = app_.CurrentGame();
  if (!game) throw Failure{"video: no game is running"};
  game->AdvertService().script.outcome = it->second;
}

// Errors count from the start of the process, so one logged while the game started fails the
// first step.
void Runner::CheckLog() {
  if (log::ErrorCount() == errors_seen_) return;
  errors_seen_ = log::ErrorCount();
  throw Failure{"the game logged an error: " + (last_error_.empty() ? "see the log above" : last_error_)};
}

void Runner::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    if (!app_.Frame()) throw Failure{"the game has quit"};
    CheckLog();
    if (!buff_words_.empty() && !picking_) PickBuff();
  }
}

// A player who knows what he wants from the buff offers: the first card showing the first
// word, else the second, and so on. When none shows any he draws three new cards, for free and
// then for diamonds while the battle allows it, and else takes the first card.
void Runner::PickBuff() {
  if (!Shown("BuffSelectWin/BuffCard0") || Shown("BuffSelectWin/Button_Mask")) return;
  picking_ = true;
  const std::array<scene::Node*, 3> cards{Find("BuffSelectWin/BuffCard0"), Find("BuffSelectWin/BuffCard1"),
                                          Find("BuffSelectWin/BuffCard2")};
  scene::Node* pick = nullptr;
  for (const std::string& word : buff_words_)
    for (scene::Node* card : cards)
      if (!pick && card &&
          (FindShowing(*card, "TextName", word, false) || FindShowing(*card, "TextDesc", word, false)))
        pick = card;
  if (!pick && !TryTap("BuffSelectWin/BtnSel") && !(RefreshesLeft() && TryTap("BuffSelectWin/BtnDiamond")))
    pick = cards[0];
  if (pick) TryTap(pick);
  picking_ = false;
}

// Whether the buff window's count "(USED/LIMIT)" allows another draw, and the last one paid
// for went through (it does not without the diamonds).
bool Runner::RefreshesLeft() {
  const std::string count = TextAt("BuffSelectWin/TextNum");
  int used = 0, limit = 0;
  if (std::sscanf(count.c_str(), "(%d/%d)", &used, &limit) != 2 || used >= limit || count == asked_count_)
    return false;
  asked_count_ = count;  // until the count moves on
  return true;
}

void Runner::Pass(double seconds) {
  Frames(std::max(1, static_cast<int>(std::ceil(seconds / kFrame - 1e-6))));
}

bool Runner::Until(double seconds, const std::function<bool()>& done) {
  for (double t = 0; !done(); t += kFrame) {
    if (t >= seconds) return false;
    Frames(1);
  }
  return true;
}

// The first part names an open window, by its class or its node, each further part a node
// found by deep search below the one before. A part NAME=TEXT takes the first node of that
// name that shows a label of exactly that text, NAME~TEXT one whose label holds the text: a
// cell or row of a list, picked by what it shows; NAME#N the Nth shown node of that name (from 1),
// a cell picked by its place; NAME^SPRITE one showing a picture whose sprite name holds SPRITE (a
// slot picked by its icon).
scene::Node* Runner::Find(const std::string& path) const {
  auto parts = Split(path);
  scene::Node* node = nullptr;
  if (UIBase* win = UIExtension::GetUI(parts[0])) node = win->node();
  if (!node)
    for (scene::Node* window : app_.Windows())
      if (window->name() == parts[0]) node = window;
  for (size_t i = 1; node && i < parts.size(); ++i) {
    const size_t op = parts[i].find_first_of("=~#^");
    if (op == std::string::npos) {
      node = node->FindDeep(parts[i]);
      continue;
    }
    LayOut();
    if (parts[i][op] == '#') {
      int left = std::atoi(parts[i].c_str() + op + 1);
      node = FindNth(*node, parts[i].substr(0, op), left);
      continue;
    }
    if (parts[i][op] == '^') {
      node = FindPicturing(*node, parts[i].substr(0, op), parts[i].substr(op + 1));
      continue;
    }
    node = FindShowing(*node, parts[i].substr(0, op), parts[i].substr(op + 1), parts[i][op] == '=');
  }
  return node;
}

// The first shown node of that name below `root` holding a shown widget of kind W that `fits`.
template <class W, class Fits>
static scene::Node* FindHolding(scene::Node& root, const std::string& name, const Fits& fits) {
  for (auto& child : root.children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->name() == name) {
      std::vector<W*> widgets;
      child->GetInChildren(widgets);
      for (const W* w : widgets)
        if (w->node().ActiveInHierarchy() && fits(*w)) return child.get();
    }
    if (scene::Node* found = FindHolding<W>(*child, name, fits)) return found;
  }
  return nullptr;
}

scene::Node* Runner::FindShowing(scene::Node& root, const std::string& name, const std::string& text,
                                 bool exact) const {
  return FindHolding<widgets::Label>(root, name, [&](const widgets::Label& l) {
    return exact ? l.text() == text : l.text().find(text) != std::string::npos;
  });
}

scene::Node* Runner::FindPicturing(scene::Node& root, const std::string& name,
                                   const std::string& sprite) const {
  return FindHolding<widgets::Image>(
      root, name, [&](const widgets::Image& i) { return i.sprite_name().find(sprite) != std::string::npos; });
}

scene::Node* Runner::FindNth(scene::Node& root, const std::string& name, int& left) const {
  for (auto& child : root.children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->name() == name && --left == 0) return child.get();
    if (scene::Node* found = FindNth(*child, name, left)) return found;
  }
  return nullptr;
}

bool Runner::Shown(const std::string& path) const {
  scene::Node* n = Find(path);
  for (const scene::Node* p = n; p; p = p->parent())
    if (p->destroying()) return false;
  return n && n->ActiveInHierarchy();
}

void Runner::Tap(const std::string& path) {
  scene::Node* node = Find(path);
  if (!node) throw Failure{path + " is not there"};
  if (!Shown(path)) throw Failure{path + " is hidden"};
  LayOut();
  glm::vec2 centre = widgets::CanvasBoxOf(*node).Center();
  scene::Node* hit = app_.Ui().HitTest(centre);
  if (!hit) throw Failure{fmt::format("{} takes no taps at ({:.0f}, {:.0f})", path, centre.x, centre.y)};
  if (!Within(hit, node)) throw Failure{fmt::format("{} takes the tap meant for {}", ScriptPath(*hit), path)};
  TapAt(centre);
}

// Grids arrange their children as the interface is scanned, which a frame that is not drawn
// does not do; a hit test scans it.
void Runner::LayOut() const { app_.Ui().HitTest({-1, -1}); }

void Runner::TapAt(glm::vec2 p) {
  app_.Queue(InputEvent::Pointer(InputKind::PointerMove, p));
  app_.Queue(InputEvent::Pointer(InputKind::PointerDown, p));
  Frames(1);
  app_.Queue(InputEvent::Pointer(InputKind::PointerUp, p));
  Frames(1);
}

void Runner::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
  int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFrame)));
  app_.Queue(InputEvent::Pointer(InputKind::PointerMove, from));
  app_.Queue(InputEvent::Pointer(InputKind::PointerDown, from));
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    app_.Queue(
        InputEvent::Pointer(InputKind::PointerMove, from + (to - from) * (static_cast<float>(i) / steps)));
    Frames(1);
  }
  app_.Queue(InputEvent::Pointer(InputKind::PointerUp, to));
  Frames(1);
}

// The position of the first live battle object of that group.
std::optional<glm::vec3> Runner::ObjectAt(const std::string& group) const {
  for (const auto& [id, object] : EntityExtension::DicEntity())
    if (object && object->EntityGroup == group) return object->Position();
  return std::nullopt;
}

// steer-to MOVER TARGET|X,Z [seconds]: holds the stick down and keeps it pointed from the
// mover (a battle object's group) towards the target (another group, or a point of the ground
// plane) until the mover is within kReach of it. The stick points along the ground: canvas x is
// the world's x, canvas y (downwards) its z.
void Runner::SteerTo(const Command& c) {
  constexpr float kReach = 40, kStick = 150;
  constexpr glm::vec2 kCentre{540, 1000};
  const std::string& name = c.args[1];
  const double limit = c.args.size() > 2 ? c.Number(2) : kDefaultFollow;
  std::optional<glm::vec3> point;
  if (size_t comma = name.find(','); comma != std::string::npos) {
    try {
      point = glm::vec3(std::stof(name.substr(0, comma)), 0, std::stof(name.substr(comma + 1)));
    } catch (const std::exception&) {
      throw Failure{"steer-to: '" + name + "' is no X,Z point"};
    }
  }
  auto offset = [&]() -> std::optional<glm::vec2> {
    auto from = ObjectAt(c.args[0]);
    auto to = point ? point : ObjectAt(name);
    if (!from || !to) return std::nullopt;
    return glm::vec2(to->x - from->x, to->z - from->z);
  };
  app_.Queue(InputEvent::Pointer(InputKind::PointerMove, kCentre));
  app_.Queue(InputEvent::Pointer(InputKind::PointerDown, kCentre));
  Frames(1);
  bool reached = false;
  std::string lost;
  Until(limit, [&] {
    auto d = offset();
    if (!d) {
      lost = ObjectAt(c.args[0]) ? name : c.args[0];
      return true;
    }
    float length = glm::length(*d);
    if (length < kReach) return reached = true;
    app_.Queue(InputEvent::Pointer(InputKind::PointerMove, kCentre + *d / length * kStick));
    return false;
  });
  app_.Queue(InputEvent::Pointer(InputKind::PointerUp, kCentre));
  Frames(1);
  if (!lost.empty()) {
    std::set<std::string> groups;
    for (const auto& [id, object] : EntityExtension::DicEntity())
      if (object) groups.insert(object->EntityGroup);
    throw Failure{fmt::format("steer-to: no {} in the battle, only {}", lost, fmt::join(groups, ", "))};
  }
  if (!reached) {
    glm::vec2 d = *offset();
    glm::vec3 at = *ObjectAt(c.args[0]);
    throw Failure{fmt::format("steer-to: {} at ({:.0f}, {:.0f}) is still {:.0f} from {} after {} s",
                              c.args[0], at.x, at.z, glm::length(d), name, limit)};
  }
}

void Runner::Expect(const std::string& path, const std::string& text) {
  scene::Node* node = Find(path);
  if (!node) throw Failure{path + " is not there"};
  const widgets::Label* label = TextOf(*node);
  if (!label) throw Failure{path + " shows no text"};
  if (label->text().find(text) == std::string::npos)
    throw Failure{fmt::format("{} shows \"{}\", not \"{}\"", path, label->text(), text)};
}

std::vector<ShownNode> Runner::Snapshot() const {
  LayOut();
  std::vector<ShownNode> out;
  for (scene::Node* window : app_.Windows())
    if (window->ActiveInHierarchy() && !window->destroying()) Collect(*window, window->name(), 0, out);
  return out;
}

// Shown nodes with their texts and, for what takes taps, the centre in canvas units (for
// tap-at and for tests that click a real window).
void Runner::Collect(scene::Node& node, const std::string& path, int depth,
                     std::vector<ShownNode>& out) const {
  ShownNode n{path, node.name(), {}, depth};
  n.node = &node;
  if (auto* l = node.Get<widgets::Label>()) {
    n.text = l->text();
    if (!n.text.empty()) n.text_height = TextHeight(*l);
  }
  if (auto* control = node.Get<widgets::Selectable>()) {
    n.control = true;
    n.enabled = control->interactable();
    n.centre = widgets::CanvasBoxOf(node).Center();
  }
  out.push_back(std::move(n));
  for (auto& child : node.children())
    if (child->active_self() && !child->destroying())
      Collect(*child, path + "/" + child->name(), depth + 1, out);
}

std::string Runner::TextAt(const std::string& path) const {
  if (!Shown(path)) return {};
  const widgets::Label* label = TextOf(*Find(path));
  return label ? label->text() : std::string();
}

bool Runner::TryTap(const std::string& path) { return Shown(path) && TryTap(Find(path)); }

void Runner::Skip(double seconds) {
  app_.SkipTime(seconds);
  Frames(1);
}

float Runner::TextHeight(widgets::Label& label) const {
  widgets::Frame f = widgets::FrameOf(label.node());
  const widgets::LaidText& laid = label.Layout(app_.Text().font(), f.box.Size());
  return laid.size * std::abs(f.to_canvas.scale.y);
}

void Runner::TextAtLeast(float height) {
  LayOut();
  std::set<std::string> small;
  for (scene::Node* window : app_.Windows()) {
    if (!window->ActiveInHierarchy()) continue;
    std::vector<widgets::Label*> labels;
    window->GetInChildren(labels);
    for (widgets::Label* l : labels) {
      if (!l->node().ActiveInHierarchy() || l->text().empty() || l->color.a <= 0) continue;
      if (float h = TextHeight(*l); h < height - 0.5f)
        small.insert(fmt::format("{} \"{}\" h={:.0f}", ScriptPath(l->node()), l->text(), h));
    }
  }
  if (!small.empty())
    throw Failure{fmt::format("text below {:.0f} units: {}", height, fmt::join(small, "; "))};
}

// Random taps, drags and waits anywhere on the canvas; a quit ends the run early.
void Runner::Monkey(int count) {
  const float height = app_.Host().Canvas().height;
  auto point = [&] { return glm::vec2(random_.Range(0.f, 1080.f), random_.Range(0.f, height)); };
  for (int i = 0; i < count; ++i) {
    try {
      switch (random_.Range(0, 4)) {
        case 0:
        case 1:
          TapAt(point());
          break;
        case 2:
          Drag(point(), point(), random_.Range(0.1f, 0.5f));
          break;
        default:
          Pass(random_.Range(0.05f, 0.5f));
      }
    } catch (const Failure& f) {
      if (f.what != "the game has quit") throw;
      out_ << fmt::format("monkey: the game quit after {} of {} moves\n", i + 1, count);
      return;
    }
  }
}

// Done once the window is shown and the tutorial has asked nothing for a second (a text
// window closes for a frame or two between some steps), unless the window is one of the
// tutorial's own.
void Runner::Follow(const std::string& window, double seconds) {
  const std::string first = window.substr(0, window.find('/'));
  const bool own = first == "DialogWin" || first == "GuideWin";
  int quiet = 0;
  auto done = [&] {
    quiet = Shown("DialogWin") || Shown("GuideWin") ? 0 : quiet + 1;
    return Shown(window) && (own || quiet > kQuietFrames);
  };
  if (!Until(seconds, [&] { return done() || (FollowMove() && done()); }))
    throw Failure{
        fmt::format("{} is still not shown after following the tutorial for {} s", window, seconds)};
}

// What a player does when the tutorial speaks or points: continue the text, use the control
// under the hand, and take the first buff card on offer. A hand without a control asks for the
// selected skill: it is cast into the field, now and then, until the moment passes.
bool Runner::FollowMove() {
  if (Shown("DialogWin"))
    for (const char* name : {"PrologueBtnSkip", "BtnSkip", "Button_Dimed"})
      if (TryTap(Find(std::string("DialogWin/") + name))) return true;
  if (Shown("GuideWin/Pointer"))
    if (scene::Node* mask = Find("GuideWin/Button_Dimed"))
      if (auto* guide = mask->Get<GuideController>()) {
        if (guide->target()) return TryTap(guide->target());
        if (--cast_wait_ > 0) return false;
        cast_wait_ = kCastFrames;
        const glm::vec2 field(540, app_.Host().Canvas().height * 0.65f);
        LayOut();
        if (app_.Ui().HitTest(field)) return false;
        TapAt(field);
        return true;
      }
  if (Shown("BuffSelectWin/BuffCard0") && !Shown("BuffSelectWin/Button_Mask"))
    return TryTap(Find("BuffSelectWin/BuffCard0"));
  return false;
}

bool Runner::TryTap(scene::Node* node) {
  if (!node || !node->ActiveInHierarchy()) return false;
  if (auto* control = node->Get<widgets::Selectable>(); control && !control->interactable()) return false;
  LayOut();
  const glm::vec2 centre = widgets::CanvasBoxOf(*node).Center();
  scene::Node* hit = app_.Ui().HitTest(centre);
  if (!hit || !Within(hit, node)) return false;
  TapAt(centre);
  return true;
}

}  // namespace kestrune::drive
