/*
 * Turns a slot value into the look and tap behaviour of a turret site or ship slot. Init binds a
 * node and finds its parts, SetItemData then picks the locked, empty or occupied look, and the
 * closed-row or next-to-open look is laid over a locked one afterwards. Items are looked up in the
 * bag by id at each SetItemData. A ship cell builds and owns one turret cell per site of its ship
 * and gives each a copy of its click callback, so taps on both reach the same owner.
 */
#include "ui/loadout/station_cells.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "model/bag/bag_model.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/hub/nodes.h"
#include "ui/loadout/opening_chapters.h"

namespace kestrune {
namespace {

// Half the gap between neighbouring sites: a pair stands at -61 and 61, 122 apart.
constexpr float kSiteStep = 61;
// The frame of an empty or locked slot: the panel edge colour.
constexpr glm::vec4 kEmptyLine{0.227f, 0.353f, 0.612f, 1};
constexpr std::string_view kPanelSprite = "kit/panel_inner", kNextPanelSprite = "kit/panel";
constexpr glm::vec4 kNextLine{0.310f, 0.765f, 1, 1};
constexpr glm::vec4 kSilhouette{0.227f, 0.353f, 0.612f, 0.376f}, kNextSilhouette{0.4f, 0.58f, 0.88f, 0.6f};
constexpr float kQuietAlpha = 0.6f;

}  // namespace

scene::Node* NewCell(std::string_view asset, scene::Node* parent) { return hub::Instantiate(asset, parent); }

// A null cell is ignored, and a node without a Rect gets only its unit scale.
void PlaceCell(scene::Node* cell, glm::vec2 position) {
  if (!cell) return;
  cell->scale = glm::vec3(1);
  if (auto* rect = cell->Get<widgets::Rect>()) rect->SetAnchoredPosition(position);
}

// --- the base ---

void Station_ItemBase::Init(scene::Node* trans, int3 location, bool bClick, ClickCallBack callback) {
  transform_ = trans;
  location_ = location;
  m_Button = trans ? trans->Get<widgets::Button>() : nullptr;
  ImgSel = trans ? FindDeepTransform(trans, "Select") : nullptr;
  if (m_Button) {
    // bClick is only the starting state: SetItemData of either cell kind sets the button again
    // from the slot value.
    m_Button->SetInteractable(bClick);
    click_ = m_Button->on_click.Connect([this] { OnButtonClicked(); });
  }
  mOnClickItemCallBack = std::move(callback);
  bSel = false;
  SetItemSelected(false);
}

// Fades through one CanvasGroup on the cell's node, so a ship's turret sites dim with it and the
// parts keep their own colours.
void Station_ItemBase::SetQuiet(bool quiet) {
  if (scene::Node* n = transform_.get()) n->GetOrAdd<widgets::CanvasGroup>().alpha = quiet ? kQuietAlpha : 1;
}

void Station_ItemBase::Destroy() {
  // The handler captures this, so the connection is dropped before the button's node goes. The raw
  // pointers below point into that node and are cleared with it.
  click_ = {};
  if (scene::Node* n = transform_.get()) n->DestroyNow();
  transform_ = {};
  m_Button = nullptr;
  ImgSel = nullptr;
}

void Station_ItemBase::OnButtonClicked() {
  SoundExtension::PlayClick(GameApp::Sound());
  // The owner is called before this cell is marked. If it deselects the previous cell in the
  // callback and that is this same cell, the mark set below still stands.
  if (mOnClickItemCallBack) mOnClickItemCallBack(location_);
  SetItemSelected(true);
}

void Station_ItemBase::SetItemSelected(bool sel) {
  SetShown(ImgSel, sel);
  bSel = sel;
}

void Station_ItemBase::Show(bool show) { SetShown(transform_.get(), show); }

void Station_ItemBase::SetClickable(bool on) {
  if (m_Button) m_Button->SetInteractable(on);
}

// --- a turret site ---

void UI_StationTurret_Item::Init(scene::Node* trans, int3 location, bool bClick, ClickCallBack callback) {
  Station_ItemBase::Init(trans, location, bClick, std::move(callback));
  // A new binding forgets the original kind, so SetOrig has to come after Init and before the
  // SetItemData that should show the corner icon.
  bOrig = false;
  parts_ = FindItemCellParts(trans, kCellLevel | kCellGrade | kCellTopMark);
  OrigIcon = RequirePart<widgets::Image>(trans, "OrigIcon");
  GemRoot = RequirePart(trans, "GemRoot");
  GemImgs = FindGemSockets(GemRoot, "Gem");
  SetShown(NodeOf(OrigIcon), false);
  SetShown(GemRoot, false);
}

void UI_StationTurret_Item::SetOrig(int32_t origid) {
  const cfg::ItemData* row = GameApp::Config().Tables().TbItemData().GetOrDefault(origid);
  bOrig = row != nullptr;
  if (row) SetItemSprite(OrigIcon, row->Icon);
}

void UI_StationTurret_Item::SetItemData(uint64_t itemId) {
  // Gems are hidden first and shown only at the very end, so each early return leaves them hidden.
  // The icon is shown again because ShowInClosedRow may have hidden it.
  SetShown(GemRoot, false);
  SetShown(NodeOf(parts_.icon), true);
  SetShown(NodeOf(OrigIcon), bOrig);
  ItemId = itemId;
  m_ItemData = nullptr;
  if (itemId == 1) {
    SetAdd();
    return;
  }
  if (itemId == 0) {
    parts_.ShowEmpty(false);
    SetClickable(false);
    return;
  }
  SetClickable(true);
  auto turret = GameApp::Models().bag.GetTurret(itemId);
  // An id the bag doesn't hold falls back to the open, empty look and can still be tapped.
  if (!turret) {
    SetAdd();
    return;
  }
  m_ItemData = turret;
  parts_.Show(*turret);
  // A site shows its turret's level from level one.
  SetShown(parts_.levelRoot, true);
  if (turret->GetStarNum() >= 1) ShowGemSockets(GemRoot, GemImgs, *turret);
}

// Call after SetItemData, which shows the icon again. The fade stays until SetQuiet or this method
// sets it anew.
void UI_StationTurret_Item::ShowInClosedRow(bool later) {
  SetQuiet(later);
  SetShown(NodeOf(parts_.icon), false);
}

// Changes only the look and the button: ItemId is left alone, so GetState doesn't follow this
// call.
void UI_StationTurret_Item::SetAdd() {
  parts_.ShowEmpty(true);
  SetClickable(true);
}

eStationState UI_StationTurret_Item::GetState() const {
  if (ItemId == 0) return eStationState::Lock;
  return ItemId == 1 ? eStationState::Available : eStationState::Using;
}

// --- a ship slot ---

void UI_StationSpaceShip_Item::Init(scene::Node* trans, int3 location, bool bClick, ClickCallBack callback) {
  Station_ItemBase::Init(trans, location, bClick, std::move(callback));
  // The ship's grade parts are its direct children, found before its turret sites' parts of
  // the same names; its frame is the quality line, not a background.
  parts_ = FindItemCellParts(trans, kCellGrade);
  parts_.background = nullptr;
  Line = RequirePart<widgets::Image>(trans, "LIne");
  TitleLine = RequirePart(trans, "TitleLine");
  TextName = RequirePart<widgets::Label>(trans, "TextName");
  TurretRoot = RequirePart(trans, "TurretRoot");
  TextTip = RequirePart<widgets::Label>(trans, "TextTip");
  Silhouette = RequirePart(trans, "Silhouette");
  SilhouetteImage = Silhouette ? Silhouette->Get<widgets::Image>() : nullptr;
  Panel = trans ? trans->Get<widgets::Image>() : nullptr;
  SetShown(NodeOf(TextTip), false);
}

// Call after SetItemData(0), which writes the tip and resets the fade, panel and line colour
// chosen here. The tip and silhouette colours are not reset there, but both parts are shown only
// in a locked slot.
void UI_StationSpaceShip_Item::ShowLockedAs(bool next) {
  SetQuiet(!next);
  SetShown(NodeOf(parts_.icon), next);
  if (TextTip) TextTip->color = next ? kLockNextText : kLockLaterText;
  // The slots that open next stand nearer: a lighter panel with a lit edge, a clear padlock
  // and the outline of the ship to come.
  if (Panel) Panel->SetSprite(next ? kNextPanelSprite : kPanelSprite);
  if (Line) Line->color = next ? kNextLine : kEmptyLine;
  if (SilhouetteImage) SilhouetteImage->color = next ? kNextSilhouette : kSilhouette;
  if (next && parts_.icon) parts_.icon->color.a = 1;
}

void UI_StationSpaceShip_Item::SetItemData(uint64_t itemId) {
  ItemId = itemId;
  SetQuiet(false);
  SetShown(NodeOf(TextTip), false);
  SetShown(Silhouette, itemId == 0);
  if (Panel) Panel->SetSprite(kPanelSprite);
  if (itemId <= 1) {
    // A locked or empty slot holds no ship, so turret cells left from an earlier one are destroyed
    // and its data is released.
    DestroyTurrets();
    m_ItemData = nullptr;
    SetShown(NodeOf(parts_.icon), true);
    parts_.ShowEmpty(itemId == 1);
    SetShown(TitleLine, false);
    SetShown(TurretRoot, false);
    if (Line) Line->color = kEmptyLine;
    SetClickable(itemId == 1);
    if (itemId == 0) {
      SetShown(NodeOf(TextTip), true);
      // Slots open in pairs: 0 and 1 share the first handler, 2 and 3 the second. A slot past the
      // table gets -1 in place of a handler.
      const auto pair = static_cast<size_t>(location_.y / 2);
      const int32_t handler = pair < kBerthPairHandlers.size() ? kBerthPairHandlers[pair] : -1;
      SetText(TextTip, OpensInChapterText(GameApp::Config().Tables(), handler));
    }
    return;
  }
  SetClickable(true);
  m_ItemData = GameApp::Models().bag.GetSpaceShip(itemId);
  SetShown(TitleLine, true);
  SetShown(TurretRoot, true);
  // The icon belongs to the locked and empty looks; a ship is shown by its name, line, grade and
  // turret sites.
  SetShown(NodeOf(parts_.icon), false);
  if (!m_ItemData) {
    DestroyTurrets();
    return;
  }
  SetText(TextName, fmt::format("{}·{}级", m_ItemData->GetName(), m_ItemData->m_ArchItem().level()));
  const glm::vec4& colour = GameDef::GetQualityColor(m_ItemData->Quality());
  if (Line) Line->color = colour;
  if (TextName) TextName->color = colour;
  parts_.ShowGrade(m_ItemData->GetStarNum(), *m_ItemData);
  InitStation();
}

glm::vec2 UI_StationSpaceShip_Item::SitePosition(int32_t sites, int32_t i) {
  const auto fi = static_cast<float>(i);
  // Two sites stand at x -61 and 61. Three put site 0 at (0, 35) and sites 1 and 2 at (-61, -87)
  // and (61, -87). Four fill a two by two grid row by row: site 3 has column 1 and row 1, so (61,
  // 35 - 122) = (61, -87). Any other count puts a site at the origin.
  switch (sites) {
    case 2:
      return {(fi - 0.5f) * 2 * kSiteStep, 0};
    case 3:
      return i == 0 ? glm::vec2(0, 35) : glm::vec2((fi - 1.5f) * 2 * kSiteStep, -87);
    case 4:
      return {(static_cast<float>(i % 2) - 0.5f) * 2 * kSiteStep, 35 - 122 * static_cast<float>(i / 2)};
    default:
      return {0, 0};
  }
}

void UI_StationSpaceShip_Item::InitStation() {
  DestroyTurrets();
  if (!TurretRoot || !m_ItemData) return;
  // Clears whatever else still stands under the root. The loop walks a copy of the child list,
  // since destroying a child may change the list itself.
  for (auto& child : std::vector<std::shared_ptr<scene::Node>>(TurretRoot->children())) child->DestroyNow();
  const int32_t sites = m_ItemData->m_MaxTurretNum;
  for (int32_t i = 0; i < sites; ++i) {
    scene::Node* cell = NewCell(GameDef::TurretItemPrefab, TurretRoot);
    auto item = std::make_unique<UI_StationTurret_Item>();
    // Location kind 3 carries the slot and the site: site 1 of the ship in slot 2 reports (3, 2,
    // 1).
    item->Init(cell, {3, location_.y, i}, true, mOnClickItemCallBack);
    PlaceCell(cell, SitePosition(sites, i));
    item->SetItemData(m_ItemData->GetTurret(i));
    m_Turrets.push_back(std::move(item));
  }
}

UI_StationTurret_Item* UI_StationSpaceShip_Item::GetTurret(int32_t i) {
  return i >= 0 && i < TurretCount() ? m_Turrets[static_cast<size_t>(i)].get() : nullptr;
}

// Redraws one site without rebuilding the others. Only the cell changes, not the ship's own data,
// and an index outside the built sites is ignored.
void UI_StationSpaceShip_Item::SetTurretItem(int32_t i, uint64_t id) {
  if (auto* cell = GetTurret(i)) cell->SetItemData(id);
}

void UI_StationSpaceShip_Item::DestroyTurrets() {
  // Clearing the vector alone would leave the nodes under the root, as a cell removes its node
  // only in Destroy.
  for (auto& cell : m_Turrets) cell->Destroy();
  m_Turrets.clear();
}

void UI_StationSpaceShip_Item::Destroy() {
  // Turret cells go first, since their nodes hang under this cell's node.
  DestroyTurrets();
  Station_ItemBase::Destroy();
}

}  // namespace kestrune
