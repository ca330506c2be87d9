/*
 * Shows tips, dialog boxes and item panels, each under its own root in one window. Tips wait in a
 * queue from which OnUpdate starts at most one per call. A box is answered through Decide, which
 * runs the callback, dispatches UI_MessageBoxClose so that OnBoxClose can lower the count and hide
 * the mask, then fades out and has Remove destroy it at the end of the frame. Panels load their
 * template in a routine and destroy their node after fading out.
 */
#include "core/ui/message_win.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/ui_group.h"
#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "platform/host/log.h"
#include "platform/scene/template_assets.h"
#include "platform/tween/builders.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"

namespace kestrune {
namespace {

constexpr float kBoxFadeIn = 0.4f, kBoxFadeOut = 0.3f;
// A tip fades in over half a second, holds, and fades out while it rises from 200 to 700
// above its root; it goes when the rise ends, 1.4 s after it started.
constexpr float kTipFade = 0.5f, kTipHold = 0.3f, kTipStartY = 200, kTipEndY = 700, kTipRiseDelay = 0.2f,
                kTipRise = 1.2f;
constexpr float kPanelFade = 0.5f, kPanelStay = 2.0f;

// An instance of a template that must be at hand (loaded at start-up); null and an error
// naming it otherwise.
std::shared_ptr<scene::Node> Instantiate(std::string_view path, scene::Node* parent) {
  if (!parent) return nullptr;
  try {
    auto t = assets::Current().Get<scene::Template>(path);
    auto node = t->Instantiate();
    parent->AddChild(node);
    return node;
  } catch (const std::exception& e) {
    log::Error("message template '{}': {}", path, e.what());
    return nullptr;
  }
}

widgets::Label* LabelIn(scene::Node* node, std::string_view name) {
  if (!node) return nullptr;
  // An empty name means the node itself.
  scene::Node* n = name.empty() ? node : node->FindDeep(name);
  return n ? n->Get<widgets::Label>() : nullptr;
}

void SetLabel(scene::Node* node, std::string_view name, const std::string& text) {
  if (auto* label = LabelIn(node, name)) label->SetText(text);
}

widgets::CanvasGroup& GroupOf(scene::Node& node) { return node.GetOrAdd<widgets::CanvasGroup>(); }

}  // namespace

// --- one box ---

MessageBoxItem::MessageBoxItem(MessageWin& win, MessageBoxInfo info, std::function<void()> ok,
                               std::function<void()> cancel)
    : win_(win), info_(std::move(info)), ok_(std::move(ok)), cancel_(std::move(cancel)) {}

void MessageBoxItem::Init() {
  auto node = Instantiate(GameDef::MessageBoxPrefab, parentTrans.get());
  if (!node) return;
  transform = node.get();
  bool pair = info_.MsgType == eMessageBoxType::OK_Cancel;
  SetLabel(node.get(), "TextContent", info_.Content);
  if (auto* single = node->FindDeep("Single")) single->SetActive(!pair);
  if (auto* two = node->FindDeep("Pair")) two->SetActive(pair);
  // Both layouts get their texts; which one is seen depends on Single and Pair above. Btn_Only and
  // Btn_Ok share StrOK.
  SetLabel(node->FindDeep("Btn_Only"), "Text", info_.StrOK);
  SetLabel(node->FindDeep("Btn_Ok"), "Text", info_.StrOK);
  SetLabel(node->FindDeep("Btn_Cancel"), "Text", info_.StrCancel);
  auto& group = GroupOf(*node);
  group.alpha = 0;
  tween::Fade(group, 1, kBoxFadeIn).SetEase(tween::Ease::OutCubic).SetOwner(scope());
}

void MessageBoxItem::AddListener() {
  if (!transform) return;
  OnClick("Btn_Only", [this] { Decide(true); });
  OnClick("Btn_Ok", [this] { Decide(true); });
  OnClick("Btn_Cancel", [this] { Decide(false); });
}

void MessageBoxItem::Decide(bool ok) {
  if (decided_) return;
  // Set before the callback runs, so only the first answer counts, even if the callback leads back
  // here or another button is clicked during the fade.
  decided_ = true;
  scene::NodeRef node = transform;
  // An empty callback is skipped and the box still closes.
  if (auto& cb = ok ? ok_ : cancel_) cb();
  // The callback may have destroyed the node; the reference is then null and there is nothing left
  // to fade.
  if (!node) return;
  for (const char* name : {"Btn_Only", "Btn_Ok", "Btn_Cancel"})
    if (auto* b = node->FindDeep(name); b && b->Get<widgets::Button>())
      UIBase::SetButtonEnable(*b->Get<widgets::Button>(), false);
  // Sent before the fade-out, so the mask does not have to wait 0.3 s for the box to vanish.
  EventMgr::Dispatch(EventDefine::UI_MessageBoxClose);
  auto& group = GroupOf(*node);
  // The fade-in takes 0.4 s and may still be running after a quick answer; left alive, it would
  // write the same alpha as the fade-out.
  tween::Kill(static_cast<tween::AlphaTarget*>(&group));
  tween::Fade(group, 0, kBoxFadeOut).SetEase(tween::Ease::OutCubic).SetOwner(scope()).OnComplete([this] {
    win_.Remove(this);
  });
}

// --- the window ---

void MessageWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* n = node();
  mask_ = n ? n->FindDeep("MaskImg") : nullptr;
  root_tips_ = n ? n->FindDeep("RootTips") : nullptr;
  root_box_ = n ? n->FindDeep("RootBox") : nullptr;
  panel_root_ = n ? n->FindDeep("PanelRoot") : nullptr;
  if (mask_) mask_->SetActive(false);
  // Starts each opening with an empty queue and no open box, whatever the last one left behind.
  tips_.clear();
  tip_timer_ = 0;
  box_count_ = 0;
}

void MessageWin::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::UI_MessageBoxClose, &MessageWin::OnBoxClose);
}

void MessageWin::OnClose(bool shutdown, const std::any& user_data) {
  // The boxes refer back to this window, so they go before the base class closes it.
  for (auto& box : boxes_) box->Destroy();
  boxes_.clear();
  UIBase::OnClose(shutdown, user_data);
}

void MessageWin::OnUpdate(float elapsed, float) {
  if (tip_timer_ > 0) tip_timer_ -= elapsed;
  // A little slack so that five steps of 0.1 s count as 0.5 s.
  if (tip_timer_ > 1e-4f) return;
  if (tips_.empty()) {
    // Time spent idle is not saved up; the next tip appears on the first update after it is
    // queued.
    tip_timer_ = 0;
    return;
  }
  std::string text = std::move(tips_.front());
  tips_.pop_front();
  // Set rather than added to, so after one long frame the waiting tips still come one by one,
  // kTipInterval apart.
  tip_timer_ = kTipInterval;
  ShowTipNow(text);
}

void MessageWin::ShowTip(std::string text) { tips_.push_back(std::move(text)); }

void MessageWin::ShowTipNow(const std::string& text) {
  auto node = Instantiate(GameDef::MessageTipsPrefab, root_tips_.get());
  if (!node) return;
  if (auto* label = LabelIn(node.get(), "Text")) label->SetText(text);
  auto& group = GroupOf(*node);
  group.alpha = 0;
  scene::NodeRef ref = node.get();
  widgets::CanvasGroup* fading = &group;
  // fading points into the node, so it may be used only after ref has shown that the node still
  // exists.
  tween::Fade(group, 1, kTipFade).SetEase(tween::Ease::OutCubic).OnComplete([ref, fading] {
    if (ref) tween::Fade(*fading, 0, kTipFade).SetDelay(kTipHold).SetEase(tween::Ease::InCubic);
  });
  node->position = glm::vec3(0, kTipStartY, node->position.z);
  // The rise runs from 0.2 s to 1.4 s. The fades end at 0.5 + 0.3 + 0.5 = 1.3 s, so the tip is
  // already invisible when it is destroyed.
  tween::Move(*node, glm::vec3(0, kTipEndY, node->position.z), kTipRise)
      .SetDelay(kTipRiseDelay)
      .SetEase(tween::Ease::InSine)
      .OnComplete([ref] {
        if (ref) ref->Destroy();
      });
}

void MessageWin::ShowMessageBox(const MessageBoxInfo& info, std::function<void()> cbOk,
                                std::function<void()> cbCancel) {
  // Counts the boxes not yet answered, while boxes_ also holds those still fading out.
  ++box_count_;
  if (mask_) mask_->SetActive(true);
  boxes_.push_back(
      UIControl::Make<MessageBoxItem>(root_box_.get(), *this, info, std::move(cbOk), std::move(cbCancel)));
}

void MessageWin::OnBoxClose() {
  // With two boxes open, the first answer takes the count from 2 to 1 and the mask stays; the
  // second brings it to 0 and hides it. The reset below keeps an event without an open box from
  // pushing the count under 0.
  if (--box_count_ > 0) return;
  box_count_ = 0;
  if (mask_) mask_->SetActive(false);
}

// Called from the completion of a tween that the box itself owns, so destroying the box is put off
// to the end of the frame.
void MessageWin::Remove(MessageBoxItem* box) {
  auto token = scope().Token();
  async::Current().AtFrameEnd([this, box, token] {
    // The window may have closed in the meantime; the token tells this before any member is read.
    if (auto alive = token.lock(); !alive || !*alive) return;
    // box is only compared as an address here, so a box already gone from boxes_ is never
    // followed.
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [box](auto& b) { return b.get() == box; });
    if (it == boxes_.end()) return;
    (*it)->Destroy();
    boxes_.erase(it);
  });
}

void MessageWin::ShowPanel(int itemid, std::string des) { scope().Run(Panel(itemid, std::move(des))); }

Task<> MessageWin::Panel(int itemid, std::string des) {
  std::shared_ptr<const scene::Template> t;
  try {
    t = co_await scene::LoadTemplate(kTipPanel);
  } catch (const std::exception& e) {
    log::Error("{}", e.what());
    co_return;
  }
  // Tested after the wait, since the root may have been destroyed while the template was loading.
  if (!panel_root_) co_return;
  auto node = t->Instantiate();
  panel_root_->AddChild(node);
  SetLabel(node.get(), "Text", des);
  // An itemid of 0 or less makes a panel with text only: no icon is asked for and IconRoot is
  // hidden. ItemIcon may also be unset, which leaves the template's own image.
  std::string icon = itemid > 0 && ItemIcon ? ItemIcon(itemid) : std::string();
  if (auto* area = node->FindDeep("IconRoot")) area->SetActive(itemid > 0);
  if (auto* image_node = node->FindDeep("Icon"); image_node && !icon.empty())
    if (auto* image = image_node->Get<widgets::Image>()) image->SetSprite(icon);
  auto& group = GroupOf(*node);
  group.alpha = 0;
  scene::NodeRef ref = node.get();
  tween::Fade(group, 1, kPanelFade).SetEase(tween::Ease::Linear);
  // Both fades are started now, and the delay keeps them apart: the first ends at 0.5 s, this one
  // runs from 0.5 + 2.0 = 2.5 s to 3.0 s, and then the node goes.
  tween::Fade(group, 0, kPanelFade)
      .SetEase(tween::Ease::Linear)
      .SetDelay(kPanelFade + kPanelStay)
      .OnComplete([ref] {
        if (ref) ref->Destroy();
      });
}

}  // namespace kestrune
