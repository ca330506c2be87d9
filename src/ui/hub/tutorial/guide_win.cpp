#include "ui/hub/tutorial/guide_win.h"

#include "archive/save_batch.h"
#include "config/tables.h"
#include "core/app/game_app.h"
#include "core/def/guide_types.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/mask.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "ui/battle/overlay_space.h"
#include "ui/hub/tutorial/guide_mask.h"

namespace kestrune {
namespace {

std::string Name(const cfg::GuideData& step, size_t i) {
  return i < step.BtnNames.size() ? step.BtnNames[i] : "";
}

eGuideButtonType Kind(const cfg::GuideData& step) {
  return static_cast<eGuideButtonType>(step.Params.empty() ? 0 : step.Params[0]);
}

bool Shown(const scene::Node* node) { return node && node->ActiveInHierarchy(); }

// The first shown node of that name below `root`: a window may hold hidden copies of a part
// (a cell template, a closed panel) under the same name.
scene::Node* FindShown(const scene::Node& root, const std::string& name) {
  for (const auto& child : root.children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->name() == name) return child.get();
    if (scene::Node* found = FindShown(*child, name)) return found;
  }
  return nullptr;
}

constexpr float kFieldDim = 0.45f;

// A point step may name after its kind the battlefield spot to tap, as x;y;z: the hand stands
// over it, offset from the window's centre. Without one, or without a battle camera, it stands
// at the centre.
glm::vec2 FieldPoint(const cfg::GuideData& step, const scene::Node* window) {
  glm::vec2 canvas;
  if (step.Params.size() < 4 || !window) return glm::vec2(0);
  const glm::vec3 spot(step.Params[1], step.Params[2], step.Params[3]);
  if (!overlay::BattleToCanvas(spot, canvas)) return glm::vec2(0);
  return canvas - widgets::CanvasBoxOf(*window).Center();
}

}  // namespace

GuideWin::GuideWin() : UIBase(kAsset, eUIGroup::Guide, 0.1f) {}
GuideWin::~GuideWin() = default;

void GuideWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  ImgMask = root ? root->FindDeep("ImgMask") : nullptr;
  if (ImgMask) ImgMask->SetActive(true);
  scene::Node* dimmed = root ? root->FindDeep("Button_Dimed") : nullptr;
  guideController = dimmed ? dimmed->Get<GuideController>() : nullptr;
  if (auto* mask = dimmed ? dimmed->Get<widgets::ScreenMask>() : nullptr) dim_alpha_ = mask->color.a;
  if (!guideController) log::Error("GuideWin: no mask on 'Button_Dimed'");
  RectPointer = root ? root->FindDeep("Pointer") : nullptr;
  if (RectPointer) RectPointer->SetActive(false);
  guiData = nullptr;
  polls_ = 0;
  lastAt_ = glm::vec2(-1e9f);
  hook_.Disconnect();
  open_.Disconnect();
}

void GuideWin::RemoveListener() {
  hook_.Disconnect();
  open_.Disconnect();
  batch_.reset();
  if (RepeatedTimerId >= 0) GameApp::Timer().CancelTimer(RepeatedTimerId);
  RepeatedTimerId = -1;
  UIBase::RemoveListener();
}

void GuideWin::ShowPointer(const cfg::GuideData* gdada) {
  guiData = gdada;
  polls_ = 0;
  // The hand and the hole of the step before stay away until this step's control is found.
  if (RectPointer) RectPointer->SetActive(false);
  if (guideController)
    guideController->Guide(nullptr, GuideController::GuideType::Rect, GuideController::TranslateType::Direct,
                           0);
  RepeatedCheckShowPointer();
}

void GuideWin::RepeatedCheckShowPointer() {
  RepeatedTimerId = GameApp::Timer().AddRepeatedTimer(scope(), 100, -1, [this] { CheckCb(); });
}

scene::Node* GuideWin::FindTarget(UIBase& win) const {
  scene::Node* root = win.node();
  if (!root || !guiData) return nullptr;
  const auto kind = Kind(*guiData);
  scene::Node* named = FindShown(*root, Name(*guiData, 0));
  if (kind != eGuideButtonType::ScrollViewItem && kind != eGuideButtonType::ScrollViewButton) return named;
  std::vector<widgets::RecyclingGrid*> grids;
  if (named) named->GetInChildren(grids);
  auto* grid = grids.empty() ? nullptr : grids.front();
  scene::Node* cell = grid ? grid->ShownCell(0) : nullptr;
  if (!cell || kind == eGuideButtonType::ScrollViewItem) return cell;
  return cell->FindDeep(Name(*guiData, 1));
}

void GuideWin::CheckCb() {
  if (!guiData) return;
  UIBase* win = UIExtension::GetUI(guiData->WinName);
  const bool ready =
      win && win->node() && (Kind(*guiData) == eGuideButtonType::Point || Shown(FindTarget(*win)));
  if (!ready) {
    // The mask stops every other tap while it waits: a window or control that never shows
    // must not hold the player there, so the step is passed over.
    if (++polls_ < kPollsBeforePassing) return;
    log::Warn("GuideWin: step {} passed over, {}/{} not shown", guiData->Id, guiData->WinName,
              Name(*guiData, 0));
    if (RepeatedTimerId >= 0) GameApp::Timer().CancelTimer(RepeatedTimerId);
    RepeatedTimerId = -1;
    Finish();
    return;
  }
  // A control placed by its list or grid moves in the frames after its window opens: the
  // hand waits until it stands still.
  if (Kind(*guiData) != eGuideButtonType::Point) {
    const glm::vec2 at = widgets::CanvasBoxOf(*FindTarget(*win)).Center();
    if (at != lastAt_) {
      lastAt_ = at;
      return;
    }
  }
  if (RepeatedTimerId >= 0) GameApp::Timer().CancelTimer(RepeatedTimerId);
  RepeatedTimerId = -1;
  DelayShowPointer();
}

void GuideWin::DelayShowPointer() {
  UIBase* win = UIExtension::GetUI(guiData->WinName);
  if (!win) {
    log::Error("ShowPointer is Error={}", guiData->WinName);
    return;
  }
  if (ImgMask) ImgMask->SetActive(false);
  const auto kind = Kind(*guiData);
  glm::vec2 at{0};
  scene::Node* target = nullptr;
  scene::Node* dimmed = node() ? node()->FindDeep("Button_Dimed") : nullptr;
  if (auto* mask = dimmed ? dimmed->Get<widgets::ScreenMask>() : nullptr)
    mask->color.a = kind == eGuideButtonType::Point ? dim_alpha_ * kFieldDim : dim_alpha_;
  if (kind == eGuideButtonType::Point) {
    Listen(EventDefine::GuidePointClick, &GuideWin::OnPointClick);
    at = FieldPoint(*guiData, node());
  } else {
    target = FindTarget(*win);
    if (!target) {
      log::Error("ShowPointer Transform is Error={}", Name(*guiData, 0));
      return;
    }
    if (guideController) {
      at = guideController->Guide(target, GuideController::GuideType::Rect,
                                  GuideController::TranslateType::Direct, 1);
      guideController->SetPointer(RectPointer.get());
    }
    // The hand sits on the hole: from canvas units to the window's own centre.
    if (node()) at -= widgets::CanvasBoxOf(*node()).Center();
  }
  if (RectPointer) {
    if (auto* rect = RectPointer->Get<widgets::Rect>()) rect->SetAnchoredPosition(at);
    RectPointer->SetActive(true);
  }
  // What the control does and the step it ends are saved together: the batch opens before
  // the control's own handlers and closes after the step has moved on.
  if (kind == eGuideButtonType::Toggle) {
    if (auto* toggle = target->Get<widgets::Toggle>()) {
      // The tab the step asks for is already the one shown.
      if (toggle->is_on()) return Finish();
      open_ = toggle->on_change.ConnectFirst([this](bool on) {
        if (on) batch_ = std::make_unique<archive::SaveBatch>();
      });
      hook_ = toggle->on_change.Connect([this](bool on) { OnToggle(on); });
    }
  } else if (target) {
    if (auto* button = target->Get<widgets::Button>()) {
      open_ = button->on_click.ConnectFirst([this] { batch_ = std::make_unique<archive::SaveBatch>(); });
      hook_ = button->on_click.Connect([this] { OnButton(); });
    }
  }
}

void GuideWin::Finish() {
  // Closes when the step has moved on, after the window has gone.
  const auto batch = std::move(batch_);
  hook_.Disconnect();
  open_.Disconnect();
  const int32_t id = guiData ? guiData->Id : 0;
  DoClose();
  EventMgr::Dispatch(EventDefine::GuideHandClick, id);
}

void GuideWin::OnButton() { Finish(); }

void GuideWin::OnToggle(bool ison) {
  if (!ison) {
    log::Error("Guide OnToggle is Error!");
    return;
  }
  Finish();
}

void GuideWin::OnPointClick() {
  log::Info("OnPointClick==============");
  Finish();
}

}  // namespace kestrune
