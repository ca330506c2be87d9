/*
 * Shows the formation of one slot and, once ShowCoolTime is called, runs its cool-down as a loop
 * of fill animations. Refresh decides whether the slot holds a formation; without one the record
 * stays empty and ShowCoolTime does nothing. A finished fill dispatches Use_ZhenFa with the slot
 * index and starts the next one. The click, the event listener and the animation are tied to the
 * scope that Destroy drops.
 */
#include "ui/common/zhenfa_item.h"

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

constexpr int32_t kRoleFormation = 1000, kStationFormation = 1100;

void Show(widgets::Graphic* g, bool on) {
  if (g) g->node().SetActive(on);
}

}  // namespace

UI_ZhenfaItem::UI_ZhenfaItem(scene::Node* trans, int32_t index) : root_(trans), m_index(index) {
  Init();
  AddListener();
}

void UI_ZhenfaItem::Init() {
  scene::Node* root = root_.get();
  m_Button = root ? root->Get<widgets::Button>() : nullptr;
  ImgFrame = RequirePart<widgets::Image>(root, "ImgFrame");
  ItemIcon = RequirePart<widgets::Image>(root, "Icon");
  TextRealm = RequirePart<widgets::Label>(root, "TextRealm");
  // Hidden until Refresh finds a formation for this slot.
  if (root) root->SetActive(false);
  ImgCoolTime = RequirePart<widgets::Image>(root, "ImgCoolTime");
  ImgEffect = RequirePart<widgets::Image>(root, "ImgEffect");
  Show(ImgCoolTime, false);
  Show(ImgEffect, false);
  Refresh();
}

void UI_ZhenfaItem::Refresh() {
  auto& models = GameApp::Models();
  const bool role = m_index < GameDef::m_MaxMagicZhenFaNum;
  // Each side has one formation, in its first slot.
  const int32_t slot = role ? m_index : m_index - GameDef::m_MaxMagicZhenFaNum;
  const auto& formation = role ? models.role.ZhenFa() : models.station.ZhenFa();
  m_ZhenFaItemInfo.reset();
  // With three role slots, index 0 and index 3 both give slot 0, the role's and the station's;
  // index 1 or 4 gives slot 1 and gets no record.
  if (slot != 0 || !formation) return;
  m_ZhenFaItemInfo = std::make_shared<ZhenFaItemInfo>(
      models.Context(), role ? kRoleFormation : kStationFormation, formation->first, formation->second);
  if (root_) root_->SetActive(true);
  SetItemSprite(ItemIcon, m_ZhenFaItemInfo->IconPath());
  SetText(TextRealm, m_ZhenFaItemInfo->GetUI_RealmStr());
  if (ImgFrame) ImgFrame->color = GameDef::ColorQuality.at(static_cast<size_t>(m_ZhenFaItemInfo->Quality()));
}

void UI_ZhenfaItem::AddListener() {
  if (m_Button) m_Button->on_click.Connect(*scope_, [this] { OnClick(); });
  Listen(*scope_, EventDefine::UI_PlayWorld, this, &UI_ZhenfaItem::OnPlayWorld);
}

void UI_ZhenfaItem::OnClick() { UIExtension::OpenUI("ZhenFaInfoDlg", m_index); }

void UI_ZhenfaItem::ShowCoolTime() {
  if (!m_ZhenFaItemInfo || !ImgCoolTime) return;
  Show(ImgCoolTime, true);
  ImgCoolTime->fill_amount = 1;
  // A repeated call would otherwise leave two fills running on one image, each firing the
  // formation.
  tween::Kill(&ImgCoolTime->node());
  auto& t =
      tween::Fill(*ImgCoolTime, 0, m_ZhenFaItemInfo->m_CoolTime.FinalVal()).SetEase(tween::Ease::Linear);
  t.SetOwner(*scope_).OnComplete([this] {
    Show(ImgCoolTime, false);
    Show(ImgEffect, true);
    EventMgr::Dispatch(EventDefine::Use_ZhenFa, m_index);
    // Starts the next round from a full image, reading the cool time anew.
    ShowCoolTime();
  });
  // Held weakly, so a pause finds nothing to act on once the fill is gone.
  fill_ = t.shared_from_this();
}

void UI_ZhenfaItem::OnPlayWorld(bool play) {
  if (auto t = fill_.lock()) play ? t->Play() : t->Pause();
}

void UI_ZhenfaItem::Destroy() {
  // An empty scope marks an item already destroyed, so the destructor may call this again.
  if (!scope_) return;
  if (auto t = fill_.lock()) t->Kill();
  scope_.reset();
}

}  // namespace kestrune
