/*
 * Builds an interactive window from a layout and poses a 3D scene behind it. The constructor fills
 * in texts and sprites and connects the handlers, which change the counter, the stones and the
 * dialog. Update stores the frame time, and Fill computes every pose from that time alone, so
 * drawing changes no state. The lookup helpers throw when the layout lacks an expected node or
 * control, so a mismatch shows up at the call that needs it.
 */
#include "launcher/showcase.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "launcher/app.h"
#include "platform/host/log.h"
#include "platform/render/model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"

namespace kestrune::launcher {
namespace {

using widgets::Button;
using widgets::Label;

// The node itself for an empty path, else the first of that name below it.
scene::Node* Below(scene::Node& root, std::string_view path) {
  return path.empty() ? &root : root.FindDeep(path);
}

// Unlike Below, throws when the name is not found, so callers can use the reference without a null
// check.
scene::Node& Child(scene::Node& root, std::string_view name) {
  scene::Node* n = root.FindDeep(name);
  if (!n) throw std::runtime_error(fmt::format("{}: no node {}", root.name(), name));
  return *n;
}

void SetText(scene::Node& root, std::string_view path, std::string_view text) {
  scene::Node* n = Below(root, path);
  if (!n || !n->Get<Label>()) throw std::runtime_error(fmt::format("{}: no text {}", root.name(), path));
  n->Get<Label>()->SetText(text);
}

void SetSprite(scene::Node& root, std::string_view path, std::string_view sprite) {
  scene::Node* n = Below(root, path);
  if (!n || !n->Get<widgets::Image>())
    throw std::runtime_error(fmt::format("{}: no image {}", root.name(), path));
  n->Get<widgets::Image>()->SetSprite(sprite);
}

// Covers both failures, a missing node and a node without a C, with one error that names the root
// and the path.
template <class C>
C& Control(scene::Node& root, std::string_view path) {
  scene::Node* n = Below(root, path);
  C* c = n ? n->Get<C>() : nullptr;
  if (!c) throw std::runtime_error(fmt::format("{}: no control {}", root.name(), path));
  return *c;
}

// `quality` is the suffix of the frame sprite's name. `count` is shown as written, separators
// included, while `level` is formatted as a number.
struct CellLook {
  const char* quality;
  const char* icon;
  const char* name;
  const char* count;
  int level;
};
// The window has cells Cell_1 to Cell_5, and cell i + 1 takes entry i, so this table and the loops
// up to 5 must keep the same length.
constexpr CellLook kCells[] = {
    {"white", "icons/metal", "合金", "3,200", 1},       {"green", "icons/energy", "能量核", "860", 3},
    {"blue", "icons/reiki", "灵气", "120", 5},          {"purple", "icons/lingqi", "灵晶", "42", 8},
    {"gold", "icons/key_perfect", "完美钥匙", "1", 12},
};

// Turrets stand on the station's pads and turn their guns; enemies hover ahead of it.
struct Piece {
  const char* model;
  glm::vec3 position;
  float yaw;    // degrees at rest
  float swing;  // degrees either way
  float rate;   // swings a second, in radians
  float scale = 1;
};
// Positions are relative to the station, because Fill multiplies them by the station's matrix.
constexpr Piece kTurrets[] = {
    {"turret_laser", {-20.1f, 1.6f, 0}, 0, 35, 0.9f},   {"turret_missile", {20.1f, 1.6f, 0}, 0, 35, 0.7f},
    {"turret_electric", {0, 1.6f, 17}, 0, 50, 0.5f},    {"turret_gun", {-33.5f, 1.6f, 17}, 0, 40, 1.1f},
    {"turret_ray", {33.5f, 1.6f, 17}, 0, 40, 0.8f},     {"turret_phalanx", {-6.7f, 1.6f, -17}, 0, 60, 1.3f},
    {"turret_gravity", {6.7f, 1.6f, -17}, 0, 30, 0.6f},
};
// Positions are in world space: these do not turn with the station. The last number, where given,
// is the scale.
constexpr Piece kVisitors[] = {
    {"enemy_wasp", {-44, 12, 50}, 180, 30, 0.6f, 2.6f},  {"enemy_dart", {0, 16, 62}, 180, 25, 0.5f, 2.6f},
    {"enemy_beetle", {44, 12, 50}, 180, 30, 0.7f, 2.6f}, {"ship_frigate", {-80, -4, 10}, 10, 8, 0.4f},
    {"ship_frigate", {80, -4, 10}, -10, 8, 0.4f},
};

glm::mat4 Yaw(float degrees) { return glm::rotate(glm::mat4(1), glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

Showcase::Showcase(App& app) : app_(app) {
  window_ = app_.Canvas().AddChild(app_.LoadTemplate("layouts/showcase/showcase.xml")->Instantiate());
  scene::Node& w = *window_;

  const char* currencies[][2] = {
      {"Stone", "icons/spirit_stone"}, {"Diamond", "icons/diamond"}, {"Energy", "icons/energy"}};
  for (auto& [node, icon] : currencies) SetSprite(Child(w, node), "Item_Icon", icon);
  ShowStones();
  SetText(Child(w, "Diamond"), "Num_Text", "88");
  SetText(Child(w, "Energy"), "Num_Text", "30/30");

  SetText(Child(w, "TitleBar"), "TextTitle", "星港机库");
  const char* tabs[][2] = {{"Tab_Turret", "炮台"}, {"Tab_Ship", "舰船"}, {"Tab_Skill", "技能"}};
  for (auto& [node, text] : tabs) SetText(Child(w, node), "Text", text);
  // Set from code, so the first tab starts out selected.
  Control<widgets::Toggle>(w, "Tab_Turret").SetOn(true);

  for (int i = 0; i < 5; ++i) {
    scene::Node& cell = Child(w, fmt::format("Cell_{}", i + 1));
    const CellLook& look = kCells[i];
    // The button restores its normal sprite after a press, so it must learn the new frame too.
    std::string frame = fmt::format("kit/item_cell_{}", look.quality);
    SetSprite(cell, "", frame);
    Control<Button>(cell, "").look.normal_sprite = frame;
    SetSprite(cell, "ItemIcon", look.icon);
    SetText(cell, "Text_Level", fmt::format("{}", look.level));
    SetText(cell, "Text_Number", look.count);
    SetText(cell, "TextItemName", look.name);
    // Sets all five markers on each click, so exactly one cell stays selected without remembering
    // the previous one.
    Control<Button>(cell, "").on_click.Connect(scope_, [this, i] {
      for (int k = 0; k < 5; ++k)
        Child(Child(*window_, fmt::format("Cell_{}", k + 1)), "Select").SetActive(k == i);
    });
  }

  Control<widgets::Toggle>(w, "ShowToggle").on_change.Connect(scope_, [this](bool on) {
    SetText(Child(*window_, "AutoSkill"), "State", on ? "开启" : "关闭");
  });
  Control<widgets::Slider>(w, "Slider").SetValue(0.7f);
  Control<widgets::Slider>(w, "Bar").SetValue(0.62f);

  SetText(Child(w, "Btn_Count"), "Text", "计数 0");
  SetText(Child(w, "Btn_Claim"), "Text", "领取奖励");
  Control<Button>(w, "Btn_Count").on_click.Connect(scope_, [this] { Count(); });
  Control<Button>(w, "Btn_Claim").on_click.Connect(scope_, [this] { OpenClaim(); });
  Control<Button>(w, "Btn_Close").on_click.Connect(scope_, [this] { app_.Host().RequestQuit(); });
}

Showcase::~Showcase() = default;

void Showcase::Count() {
  ++taps_;
  SetText(Child(*window_, "Btn_Count"), "Text", fmt::format("计数 {}", taps_));
  log::Info("count {}", taps_);
}

void Showcase::ShowStones() { SetText(Child(*window_, "Stone"), "Num_Text", fmt::format("{}", stones_)); }

void Showcase::OpenClaim() {
  // One dialog at a time: further taps on the claim button do nothing while it is open.
  if (dialog_) return;
  scene::Node* d = app_.Canvas().AddChild(app_.LoadTemplate("layouts/kit/dialog.xml")->Instantiate());
  d->SetName("ClaimDlg");
  dialog_ = d;
  // The dialog's handlers get a scope of their own, so they can be disconnected on closing while
  // the window's handlers in scope_ stay connected.
  dialog_scope_ = std::make_unique<Scope>();
  SetText(*d, "TextTitle", "领取奖励");
  SetText(*d, "TextContent", "确认领取<#FFC24A>灵石</color>×200？\n<#8FA3C8>每日可领取一次</color>");
  SetText(Child(*d, "Btn_Ok"), "Text", "领取");
  Control<Button>(*d, "Btn_Ok").on_click.Connect(*dialog_scope_, [this] { CloseClaim(true); });
  Control<Button>(*d, "Btn_Cancel").on_click.Connect(*dialog_scope_, [this] { CloseClaim(false); });
  Control<Button>(*d, "Btn_Close").on_click.Connect(*dialog_scope_, [this] { CloseClaim(false); });
  log::Info("claim dialog open");
}

// Disconnects the three buttons, schedules the node's destruction and empties dialog_. A repeated
// call then returns at once, so one dialog pays out at most once: 1200 stones become 1400.
void Showcase::CloseClaim(bool claimed) {
  if (!dialog_) return;
  dialog_scope_.reset();
  dialog_->Destroy();  // freed at the end of the frame: we are inside its button's handler
  dialog_ = {};
  if (claimed) {
    stones_ += 200;
    ShowStones();
    log::Info("claimed, stones {}", stones_);
  }
}

// Keeps absolute time rather than adding up steps, so the poses in Fill depend on the clock and
// not on the frame rate.
void Showcase::Update(const host::FrameTime& t) { time_ = t.time; }

void Showcase::Fill(render::Frame3D& frame, float aspect) const {
  frame.camera = render::LookAt({0, 270, -175}, {0, 0, 12}, 60, aspect, 5, 3000);
  // Shift the view up so the station sits in the band between the currencies and the window.
  frame.camera.projection = glm::translate(glm::mat4(1), {0, 0.62f, 0}) * frame.camera.projection;
  const auto& models = app_.Models();
  auto t = static_cast<float>(time_);
  // Swings around the resting yaw: yaw 10 with swing 8 stays between 2 and 18 degrees. Using
  // position.x as the phase keeps pieces at different x out of step.
  auto swing = [t](const Piece& p) { return p.yaw + p.swing * std::sin(t * p.rate + p.position.x); };

  // Rocks the station up to 18 degrees either way; at 0.25 radians a second, a full cycle takes
  // about 25 seconds.
  glm::mat4 station = Yaw(18 * std::sin(t * 0.25f));
  render::AddModel(frame, models.Get("station"), station);
  for (const Piece& p : kTurrets) {
    // Rotations for the model's parts by name. Pitch runs from -18 to -2 degrees, with position.z
    // as its phase.
    std::map<std::string, glm::quat> turns = {
        {"Yaw", glm::angleAxis(glm::radians(swing(p)), glm::vec3(0, 1, 0))},
        {"Pitch", glm::angleAxis(glm::radians(-10 + 8 * std::sin(t + p.position.z)), glm::vec3(1, 0, 0))}};
    // Translating first and then applying the station's matrix makes each turret ride along as the
    // station turns.
    render::AddModel(frame, models.Get(p.model), station * glm::translate(glm::mat4(1), p.position), {},
                     render::Material::Solid, &turns);
  }
  for (const Piece& p : kVisitors) {
    glm::vec3 bob{0, 2.5f * std::sin(t * 1.3f + p.position.x), 0};
    // Scale, then yaw, then move: in another order the offset would be scaled or turned about the
    // origin as well.
    glm::mat4 world = glm::translate(glm::mat4(1), p.position + bob) * Yaw(swing(p)) *
                      glm::scale(glm::mat4(1), glm::vec3(p.scale));
    render::Instance style;
    // Enemies glow as if lit by the shield they face, out of step with each other.
    style.emission = glm::vec3(0.5f, 0.18f, 0.1f) * std::max(0.f, std::sin(t * 1.7f + p.position.x));
    render::AddModel(frame, models.Get(p.model), world, style);
  }
  render::Instance shield;
  // Stretches the bubble into an ellipsoid and turns it with the station.
  shield.model = station * glm::scale(glm::mat4(1), {140, 50, 78});
  shield.tint = {0.25f, 0.95f, 0.8f, 0.45f};
  // The 12th power narrows the wave to a short flash: 0.9 gives about 0.28 and 0.5 almost nothing.
  // The clamp matters because an even power would also turn the negative half into a flash.
  shield.flash = std::pow(std::max(0.f, std::sin(t * 1.2f)), 12.f);
  render::AddModel(frame, models.Get("shield_bubble"), shield.model, shield, render::Material::Shield);
}

}  // namespace kestrune::launcher
