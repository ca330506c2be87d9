/*
 * Draws the small battle icons and the ships' shield bars on scene nodes, reading what to show
 * from the dynamic model's buff lists and from the archive. An icon is given a node that already
 * sits in its row, starts hidden, and is filled by index or by sigil. A shield bar instead makes
 * its own node from the ship at its site, then follows shield events matched by ship id until
 * Destroy ends its listening. CopyTemplate and Anchor also serve the HUD, which builds its rows
 * with them.
 */
#include "ui/battle/battle_widgets.h"

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/mark_trigger_util.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/battle/overlay_space.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

// The icon of a buff line: item sprite "Item_" + the row's third parameter.
std::string BuffIcon(int32_t base) {
  // An id with no table row gives an empty name. The cast keeps the name whole: a z of 12 gives
  // "Item_12".
  const auto* row = GameApp::Config().Tables().TbDynamicPropertyData().GetOrDefault(base);
  return row ? fmt::format("Item_{}", static_cast<int32_t>(row->Param1.z)) : std::string();
}

// Sets the scale to 1 first, so a scale the copy came with does not distort the row.
void Place(scene::Node* n, glm::vec2 at) {
  if (!n) return;
  n->scale = glm::vec3(1);
  Anchor(n, at);
}

}  // namespace

std::string BattleSprite(std::string_view name) { return fmt::format("battle/{}", name); }

std::shared_ptr<scene::Node> CopyTemplate(std::string_view path) {
  auto prefab = GameApp::PreResMgr().GetGameObject(path);
  try {
    // The load shares the try with Instantiate, so an exception from either ends as a log line and
    // null. Callers test for null before AddChild.
    if (!prefab) prefab = assets::Current().Get<scene::Template>(path);
    return prefab->Instantiate();
  } catch (const std::exception& e) {
    log::Error("{}", e.what());
    return nullptr;
  }
}

void Anchor(scene::Node* n, glm::vec2 at) {
  // A null node, or one without a Rect, is left alone, so callers can pass a looked-up part
  // unchecked.
  if (auto* r = n ? n->Get<widgets::Rect>() : nullptr) r->SetAnchoredPosition(at);
}

// --- assists ---

void UI_AssistItem::Init(scene::Node* transform, int32_t index) {
  m_Transform = transform;
  // Icons stand 60 apart: index 0 at x 0, index 2 at x 120.
  Place(transform, {60.f * static_cast<float>(index), 0});
  m_ImageBg = transform ? transform->Get<widgets::Image>() : nullptr;
  m_Icon = RequirePart<widgets::Image>(transform, "Icon");
  SetShown(transform, false);
}

void UI_AssistItem::SetItem(int32_t index) {
  if (!m_Transform) return;
  const auto& list = GameApp::Models().dynamic.ListBuffAssist;
  // An index outside the list hides the icon and logs an error; the sigil version hides without
  // logging.
  if (index < 0 || index >= static_cast<int32_t>(list.size())) {
    SetShown(m_Transform.get(), false);
    log::Error("UI_AssistItem SetItem Error i={}", index);
    return;
  }
  const auto& entry = list[static_cast<size_t>(index)];
  SetShown(m_Transform.get(), true);
  // The background index is one below the buff's level: level 3 asks for background 2.
  SetItemSprite(m_ImageBg, GameDef::GetItemBg(entry.Lv - 1));
  SetItemSprite(m_Icon, BuffIcon(entry.BaseBuffId));
}

void UI_AssistItem::Destroy() {
  if (m_Transform) m_Transform->DestroyNow();
  // With the reference cleared, a second Destroy does nothing and SetItem returns at once, so the
  // image pointers of the dead node are not touched.
  m_Transform = nullptr;
}

// --- sigils ---

void UI_SigilItem::Init(scene::Node* transform) {
  m_Transform = transform;
  ImgFrame = RequirePart<widgets::Image>(transform, "ImgFrame");
  m_Icon = RequirePart<widgets::Image>(transform, "Icon");
  ImgEffect = RequirePart<widgets::Image>(transform, "ImgEffect");
  SetShown(transform, false);
  // The effect stays off until TriggerSkill; within this class only another Init turns it off
  // again.
  if (ImgEffect) ImgEffect->node().SetActive(false);
}

void UI_SigilItem::Init(scene::Node* transform, int32_t index) {
  Init(transform);
  Place(transform, {66.f * static_cast<float>(index), 0});
}

void UI_SigilItem::Show(int32_t base, int32_t frameQuality) {
  SetShown(m_Transform.get(), true);
  SetItemSprite(m_Icon, BuffIcon(base));
  // Clamped to 0..7 because at() throws past the end of the table: a sigil of level 6 asks for 8
  // and gets 7.
  if (ImgFrame)
    ImgFrame->color = GameDef::ColorQuality.at(static_cast<size_t>(std::clamp(frameQuality, 0, 7)));
}

void UI_SigilItem::SetItem(int32_t index) {
  if (!m_Transform) return;
  const auto& list = GameApp::Models().dynamic.ListBuffSigil;
  if (index < 0 || index >= static_cast<int32_t>(list.size())) {
    SetShown(m_Transform.get(), false);
    return;
  }
  const auto& entry = list[static_cast<size_t>(index)];
  // The frame is two above the level, so level 1 gets quality 3 and stays distinct from the 2 used
  // for a sigil the player lacks.
  Show(entry.BaseBuffId, entry.Lv + 2);
}

void UI_SigilItem::SetItem(eSigil esigil) {
  if (!m_Transform) return;
  if (esigil == eSigil::None) {
    SetShown(m_Transform.get(), false);
    return;
  }
  // Turns the enum value into its base buff id: value 1 gives 5000, value 3 gives 5200.
  const int32_t base = static_cast<int32_t>(esigil) * 100 + 4900;
  int32_t quality = 2;
  for (const auto& entry : GameApp::Models().dynamic.ListBuffSigil)
    if (entry.BaseBuffId == base) quality = entry.Lv + 2;
  Show(base, quality);
}

void UI_SigilItem::TriggerSkill() {
  if (ImgEffect) ImgEffect->node().SetActive(true);
}

void UI_SigilItem::Destroy() {
  if (m_Transform) m_Transform->DestroyNow();
  m_Transform = nullptr;
}

// --- ship shield bars ---

UI_BloodCtrl::UI_BloodCtrl(scene::Node* parent, int32_t siteIndex)
    : TransParent(parent), SpaceSiteIndex(siteIndex) {
  // Build may leave the bar without a node or a ship, so the handlers below check for both.
  Build();
  Listen(*scope_, EventDefine::Mod_ShipChangeShield, this, &UI_BloodCtrl::ChangeForceShield);
  Listen(*scope_, EventDefine::UI_NexusAddForce, this, &UI_BloodCtrl::OnNexusAddForce);
}

// Returns 0 when there is no archive data or the site lies past the end of the ship list.
uint64_t UI_BloodCtrl::SiteShip() const {
  const auto* doc = GameApp::Archives().Data();
  if (!doc) return 0;
  const auto& ships = doc->mstation().m_spaceships();
  return SpaceSiteIndex < ships.size() ? ships.Get(SpaceSiteIndex) : 0;
}

void UI_BloodCtrl::Build() {
  BloodCtrl = nullptr;
  shipItemInfo.reset();
  const uint64_t ship = SiteShip();
  // Ids 0 and 1 count as an empty site, as in Reset, and no bar is made.
  if (ship < 2 || !TransParent) return;
  auto node = CopyTemplate(kPrefab);
  if (!node) return;
  BloodCtrl = TransParent->AddChild(node);
  BloodCtrl->scale = glm::vec3(1);
  ImgBlood = RequirePart<widgets::Image>(BloodCtrl.get(), "ImgBlood");
  ImgBg = RequirePart<widgets::Image>(BloodCtrl.get(), "ImgBg");
  TextLv = RequirePart<widgets::Label>(BloodCtrl.get(), "TextLv");
  SetInfo(ship);
}

void UI_BloodCtrl::SetInfo(uint64_t shipid) {
  // The ship is looked up before the null check, because both event handlers compare ids against
  // it.
  shipItemInfo = GameApp::Models().bag.GetSpaceShip(shipid);
  if (!BloodCtrl || !shipItemInfo) return;
  if (ImgBlood) ImgBlood->fill_amount = 1;
  SetText(TextLv, std::to_string(shipItemInfo->m_ArchItem().level()));
  // The site index splits into column (remainder) and row (quotient). Column 1 in row 0 lands at x
  // 102, y -196; row 3 has y 20.
  const int32_t c = SpaceSiteIndex % GameDef::m_MaxShipColumn, r = SpaceSiteIndex / GameDef::m_MaxShipColumn;
  Place(BloodCtrl.get(), {static_cast<float>(c * 62 + 40), static_cast<float>(20 - (3 - r) * 72)});
  // A quality outside the sprite list leaves the current background in place.
  const int32_t q = shipItemInfo->Quality();
  if (ImgBg && q >= 0 && q < static_cast<int32_t>(QualityImg.size()))
    ImgBg->SetSprite(BattleSprite(QualityImg[q]));
}

// Reads the site's ship again and refills the bar, but does not make a node for a bar that Build
// left without one.
void UI_BloodCtrl::Reset() {
  if (const uint64_t ship = SiteShip(); ship > 1) SetInfo(ship);
}

void UI_BloodCtrl::ChangeForceShield(uint64_t ModId, float) {
  // The fill comes from the ship's own progress, not from the event's second value.
  if (shipItemInfo && shipItemInfo->ID() == ModId && BloodCtrl && ImgBlood)
    ImgBlood->fill_amount = shipItemInfo->GetShieldProgress();
}

void UI_BloodCtrl::OnNexusAddForce(uint64_t id, float value) {
  if (shipItemInfo && shipItemInfo->ID() == id && BloodCtrl)
    EventMgr::Dispatch(EventDefine::EntityDamageNum, overlay::CanvasWorldPosition(*BloodCtrl), value, 10);
}

void UI_BloodCtrl::Destroy() {
  // Listening ends before the node goes, so no later event can reach a destroyed bar.
  scope_.reset();
  if (BloodCtrl) BloodCtrl->DestroyNow();
  BloodCtrl = nullptr;
}

}  // namespace kestrune
