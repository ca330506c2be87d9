/*
 * Fills and drives the shipyard's detail panel for one selected ship. Refresh takes the ship,
 * redraws the parts and calls OnBaseResChange, which chooses between the upgrade and forge costs.
 * The actions check their conditions, pay through the bag model, change the ship and then dispatch
 * a refresh event for the view. A tap on a property row stores the row's data and the ship in the
 * run-time model and remembers the row's index, which the material events need to know where to
 * apply an item. Most handlers return at once while no ship is shown.
 */
#include "ui/loadout/ship_info.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/utils/string_utils.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/common/title_texts.h"
#include "ui/common/ui_item_frame.h"
#include "ui/hub/hub_state.h"
#include "ui/loadout/cost_text.h"
#include "ui/loadout/upgrade_steps.h"

namespace kestrune {
namespace {

constexpr int32_t kSandType = static_cast<int32_t>(eItemType::SpiritMat);
constexpr int32_t kGold = static_cast<int32_t>(eItemQuality::Gold);
// Class ids compared with DataId: from 210 up a ship shows original turrets in place of its
// description, and class 203 counts as one quality step higher when OnBaseResChange decides on
// forging.
constexpr int32_t kHigherClass = 210, kRedToGold = 203;

BagModel& Bag() { return GameApp::Models().bag; }
void Tip(const std::string& text) { MessageBox::Instance().ShowTip(text); }

// A quality with no stack in the bag counts as zero held.
int32_t SandHeld(int32_t quality) {
  auto stack = Bag().GetMatItem(kSandType, quality);
  return stack ? stack->m_ArchItem().num() : 0;
}

// Takes a fraction and cuts it to tenths of a percent without rounding: 0.1239 becomes 123 tenths
// and shows as 12.3%.
std::string Percent(float value) {
  const auto tenths = static_cast<int64_t>(value * 1000);
  return fmt::format("{}", static_cast<double>(tenths) / 10.0) + "%";
}

}  // namespace

// --- an added-property row ---

UI_ShipProperty::UI_ShipProperty(scene::Node* trans, int32_t index, std::function<void(int32_t)> callback)
    : OnClickCallBack(std::move(callback)), m_index(index), transform_(trans) {
  // The background and the button sit on the row's own node, while the other parts are looked up
  // below it.
  m_ImgBg = trans ? trans->Get<widgets::Image>() : nullptr;
  m_Button = trans ? trans->Get<widgets::Button>() : nullptr;
  m_Imgsel = RequirePart(trans, "Imgsel");
  m_ImgLock = RequirePart<widgets::Image>(trans, "ImgLock");
  TextPro = RequirePart<widgets::Label>(trans, "TextPro");
  ImgEffect = RequirePart(trans, "ImgEffect");
  TextSNum = RequirePart<widgets::Label>(trans, "TextSNum");
  SetShown(ImgEffect, false);
  SetShown(TextSNum ? &TextSNum->node() : nullptr, false);
  ShowSelect(false);
  if (m_Button)
    click_ = m_Button->on_click.Connect([this] {
      // The row's data is published before the callback, because the callback dispatches
      // UI_ShipPropertyClick and its listeners may read it.
      GameApp::Models().runTime.shipAddProperty = AddPro;
      if (OnClickCallBack) OnClickCallBack(m_index);
    });
}

// Keeps the address of pro, not a copy, so the message has to outlive the row's use of it. The id
// picks the look: 0 or less hides the row, 1 is an open slot, ids from 2 up to just below the
// offset are fixed and locked, and ids from the offset up are tappable properties.
void UI_ShipProperty::SetInfo(const GArch::ShipAddProperty& pro) {
  AddPro = &pro;
  const int32_t id = pro.id();
  if (id <= 0) {
    SetShown(transform_.get(), false);
    return;
  }
  SetShown(transform_.get(), true);
  const bool fixed = id > 1 && id < GameDef::m_ShipPropertyOffset;
  if (m_Button) m_Button->SetInteractable(!fixed);
  SetShown(m_ImgLock ? &m_ImgLock->node() : nullptr, fixed);
  if (id == 1) {
    SetItemSprite(m_ImgBg, "Frame_ItemFrame05_White2");
    if (m_ImgBg) m_ImgBg->color = GameDef::ColorWhite;
    // An open slot says so, in the quiet text colour.
    if (TextPro) TextPro->color = {0x8F / 255.f, 0xA3 / 255.f, 0xC8 / 255.f, 1};
    SetText(TextPro, "可添加属性");
  } else {
    SetItemSprite(m_ImgBg, "Frame_Frame06_White1");
    // Ids from the offset up carry it on top of their table id, so offset + 7 reads table row 7; a
    // fixed id is already the table id.
    ShowProText(fixed ? id : id - GameDef::m_ShipPropertyOffset);
  }
  const bool strengthened = pro.strengtheningnum() > 0;
  SetShown(TextSNum ? &TextSNum->node() : nullptr, strengthened);
  if (strengthened) SetText(TextSNum, std::to_string(pro.strengtheningnum()));
}

// Expects SetInfo to have set AddPro. An id without a table row leaves the text and colours as
// they were.
void UI_ShipProperty::ShowProText(int32_t pid) {
  const auto* row = GameApp::Config().Tables().TbAdditivePropertyData().GetOrDefault(pid);
  if (!row || !AddPro) return;
  const glm::vec4& colour = GameDef::GetQualityColor(row->Quality);
  if (m_ImgBg) m_ImgBg->color = colour;
  if (TextPro) TextPro->color = colour;
  // The description holds a {val} mark that is replaced by the computed value as a percentage.
  SetText(TextPro,
          StringUtils::Replace(row->DescStr, "{val}", Percent(SpaceShipItemInfo::GetAddProperty(*AddPro))));
}

void UI_ShipProperty::ShowSelect(bool show) { SetShown(m_Imgsel, show); }

void UI_ShipProperty::ShowEffect() {
  // Hiding first gives an effect still shown from the last use a fresh activation; showing it
  // again alone would change nothing.
  SetShown(ImgEffect, false);
  SetShown(ImgEffect, true);
}

bool UI_ShipProperty::Tappable() const { return m_Button && m_Button->interactable(); }

// --- the panel ---

UI_SpaceShipInfo::UI_SpaceShipInfo(scene::Node* trans) : transform_(trans) {
  // The panel stays hidden until Refresh receives a ship.
  SetShown(trans, false);
  Init();
  AddListener();
}

UI_SpaceShipInfo::~UI_SpaceShipInfo() { Destroy(); }

void UI_SpaceShipInfo::Init() {
  scene::Node* root = transform_.get();
  ViewIndex = CurPropertyIndex = -1;
  m_ItemFrame = std::make_unique<UI_ItemFrame>(RequirePart(root, "ItemFrame"));
  m_TitleLineColor = std::make_unique<UI_TitleLineColor>(RequirePart(root, "TitleLineColor"));
  m_AttachTurret = std::make_unique<UI_AttachTurret>(RequirePart(root, "TurretRoot"));
  m_OrigTurret = std::make_unique<UI_OrigTurret>(RequirePart(root, "OrigTurretRoot"));
  // Only ships of the higher classes show this row; Refresh switches it on for them.
  m_OrigTurret->SetActive(false);
  TextDes = RequirePart<widgets::Label>(root, "TextDes");
  TextPower = RequirePart<widgets::Label>(root, "TextPower");
  TextLevel = RequirePart<widgets::Label>(root, "TextLevel");
  TextAttack = RequirePart<widgets::Label>(root, "TextAttack");
  TextDefense = RequirePart<widgets::Label>(root, "TextDefense");
  TextShield = RequirePart<widgets::Label>(root, "TextShield");
  TextEnergy = RequirePart<widgets::Label>(root, "TextEnergy");
  TextMetal = RequirePart<widgets::Label>(root, "TextMetal");
  FTextSand = RequirePart<widgets::Label>(root, "FTextSand");
  FTextMetal = RequirePart<widgets::Label>(root, "FTextMetal");
  TextAttachProp = RequirePart<widgets::Label>(root, "TextAttachProp");
  Btn_Refit = RequirePart(root, "Btn_Refit");
  Btn_Compound = RequirePart(root, "Btn_Compound");
  SetShown(Btn_Refit, false);
  UpgradeRoot = RequirePart(root, "UpgradeRoot");
  ForgeRoot = RequirePart(root, "ForgeRoot");
  SetShown(UpgradeRoot, false);
  SetShown(ForgeRoot, false);
  ImgStarshineSand = RequirePart<widgets::Image>(root, "ImgStarshineSand");
  // Each row reports its own index, 0 to 3, which is also the index of its property in the ship's
  // list.
  for (int32_t i = 0; i < 4; ++i)
    m_ShipPropertys[static_cast<size_t>(i)] = std::make_unique<UI_ShipProperty>(
        RequirePart(root, "Property" + std::to_string(i)), i, [this](int32_t r) { OnPropretyClick(r); });
}

void UI_SpaceShipInfo::AddListener() {
  OnClick("Btn_Recycle", [this] { OnRecycle(); });
  OnClick("Btn_Upgrade", [this] { OnUpgrade(); });
  OnClick("Btn_OneClick", [this] { OnOneClick(); });
  // Forging is reached only through the forge costs' panel.
  if (ForgeRoot) OnClick("Btn_Forge", [this] { OnForge(); });
  OnClick("Btn_Refit", [this] { OnRefit(); });
  OnClick("Btn_Compound", [this] { OnCompound(); });
  OnClick("Btn_Reset", [this] { OnReset(); });
  Listen(EventDefine::UI_PowerChange, &UI_SpaceShipInfo::OnPowerChange);
  Listen(EventDefine::UI_BaseResChange, &UI_SpaceShipInfo::OnBaseResChange);
  Listen(EventDefine::UseMaterial, &UI_SpaceShipInfo::OnUseMaterial);
  Listen(EventDefine::MaterialStrength, &UI_SpaceShipInfo::OnMaterialStrength);
}

// The destructor calls this too, so after an explicit call it runs a second time. The members are
// kept, not reset, hence the null checks.
void UI_SpaceShipInfo::Destroy() {
  if (m_AttachTurret) m_AttachTurret->Destroy();
  if (m_OrigTurret) m_OrigTurret->Destroy();
  for (auto& row : m_ShipPropertys)
    if (row) row->RemoveListener();
  EndScope();
}

// An item that is null or not a ship hides the panel and drops the selection. The index is kept in
// ViewIndex, so that cbRecycle can name the grid position after the ship itself is gone.
void UI_SpaceShipInfo::Refresh(const std::shared_ptr<ItemInfoBase>& item, int32_t index, bool bforce) {
  auto ship = std::dynamic_pointer_cast<SpaceShipItemInfo>(item);
  if (!ship) {
    ViewIndex = -1;
    SetShown(transform_.get(), false);
    m_SpaceShipItemInfo = nullptr;
    return;
  }
  ViewIndex = index;
  SetShown(transform_.get(), true);
  SetShown(Btn_Refit, false);
  // The full redraw runs only for another ship id or when forced. Code that changed the shown ship
  // in place must therefore pass true, as OnUseMaterial does, or the old values stay on screen.
  if (bforce || !m_SpaceShipItemInfo || m_SpaceShipItemInfo->ID() != ship->ID()) {
    m_SpaceShipItemInfo = ship;
    m_ItemFrame->Refresh(*ship);
    m_TitleLineColor->Refresh(*ship);
    m_AttachTurret->Refresh(ship);
    SetText(TextDes, ship->GetDescStr());
    SetText(TextPower, ToolsUtils::AmountText(static_cast<int64_t>(ship->m_Power)));
    SetText(TextLevel, fmt::format("{}/{}", ship->m_ArchItem().level(), ship->m_MaxLevel));
    SetText(TextAttack, ship->m_Attack.ToString());
    SetText(TextDefense, ship->m_Defense.ToString());
    SetText(TextShield, ship->m_Shield.ToString());
    const auto& props = ship->m_ArchSpaceShipItem().maddproperty();
    for (int32_t i = 0; i < 4; ++i)
      if (i < props.size()) m_ShipPropertys[static_cast<size_t>(i)]->SetInfo(props.Get(i));
    const bool higher = ship->DataId() >= kHigherClass;
    // The description gives way to the original turrets and the class bonus.
    SetShown(TextDes ? &TextDes->node() : nullptr, !higher);
    m_OrigTurret->SetActive(higher);
    if (higher) {
      m_OrigTurret->Refresh(ship);
      SetTextAttachProp();
    }
    SetShown(Btn_Refit, !higher && ship->Quality() == kGold);
    // The costs depend on the new ship's level and quality, so they are redrawn here and not only
    // when the resources change.
    OnBaseResChange();
  }
  SetShown(Btn_Compound, ship->Quality() != kGold);
}

// Reads the ship without a null check, so one must be set. AttachProp.x is an item id that
// supplies the name and AttachProp.y selects the wording: with 230 and a value of 15 the text is
// the name followed by 冷却-15%. An x of 0 or less, or another y, leaves the label unchanged.
void UI_SpaceShipInfo::SetTextAttachProp() {
  const auto& ship = *m_SpaceShipItemInfo;
  const glm::vec2 attach = ship.m_SpaceShipData().AttachProp;
  if (attach.x <= 0) return;
  const auto* row = GameApp::Config().Tables().TbItemData().GetOrDefault(static_cast<int32_t>(attach.x));
  const std::string name = row ? row->Name : std::string();
  const int32_t value = ship.m_AttachProp ? static_cast<int32_t>(ship.m_AttachProp->y()) : 0;
  switch (static_cast<int32_t>(attach.y)) {
    case 210:
    case 220:
      SetText(TextAttachProp, fmt::format("{}暴击+{}", name, value));
      break;
    case 230:
    case 240:
      SetText(TextAttachProp, fmt::format("{}冷却-{}%", name, value));
      break;
    case 250:
    case 260:
      SetText(TextAttachProp, fmt::format("{}攻击+{}%", name, value));
      break;
    default:
      break;
  }
}

void UI_SpaceShipInfo::OnBaseResChange() {
  if (!m_SpaceShipItemInfo) return;
  const auto& ship = *m_SpaceShipItemInfo;
  const int32_t level = ship.m_ArchItem().level();
  // Forging needs Gold quality, or one step below it for class 203, and a ship at its own maximum
  // level but still under the role maximum. With a ship maximum of 50 and a role maximum of 100, a
  // Gold ship shows the upgrade costs at level 49 and the forge costs at 50. At the role maximum
  // both panels are hidden.
  const bool forge = ship.Quality() + (ship.DataId() == kRedToGold ? 1 : 0) >= kGold &&
                     level >= ship.m_MaxLevel && level < GameDef::m_MaxRoleLevel;
  SetShown(UpgradeRoot, !forge && level < GameDef::m_MaxRoleLevel);
  SetShown(ForgeRoot, forge);
  if (forge) SetItemSprite(ImgStarshineSand, GameDef::GetItemBg(ship.Quality()));
  const auto& res = Bag().BasicRes();
  // The next level costs the current level times 1000 of both energy and metal, so level 12 shows
  // 12000 twice. CanLevelUp and the two upgrade actions use the same formula, and all of them must
  // change together.
  WriteCost(TextEnergy, level * 1000, res.menergy());
  WriteCost(TextMetal, level * 1000, res.mmetal());
  int32_t sand = 0, metal = 0;
  ship.GetForgeRes(sand, metal);
  // Forging uses sand of the ship's own quality, the same stack that OnForge takes from.
  WriteCost(FTextSand, sand, SandHeld(ship.Quality()));
  WriteCost(FTextMetal, metal, res.mmetal());
}

void UI_SpaceShipInfo::OnPowerChange() {
  if (m_SpaceShipItemInfo)
    SetText(TextPower, ToolsUtils::AmountText(static_cast<int64_t>(m_SpaceShipItemInfo->m_Power)));
}

// The callers check for a ship first. The first failed test shows its tip and ends the check. The
// level must be strictly below the station's: with a station at 13, a ship at 12 may rise to 13
// and is then refused.
bool UI_SpaceShipInfo::CanLevelUp() {
  const auto& ship = *m_SpaceShipItemInfo;
  const int32_t level = ship.m_ArchItem().level();
  if (level >= ship.m_MaxLevel) {
    Tip("已经升到最高等级！");
    return false;
  }
  if (level >= GameApp::Models().station.GetLv()) {
    Tip("战舰的等级不能大于基地的等级！");
    return false;
  }
  const int64_t price = static_cast<int64_t>(level) * 1000;
  if (Bag().BasicRes().menergy() < price || Bag().BasicRes().mmetal() < price) {
    Tip("升级所需资源不足！");
    return false;
  }
  return true;
}

void UI_SpaceShipInfo::OnUpgrade() {
  if (!m_SpaceShipItemInfo || !CanLevelUp()) return;
  // The local pointer keeps the ship alive and the same through the dispatch below, whose
  // listeners may refresh this panel.
  auto ship = m_SpaceShipItemInfo;
  const int32_t level = ship->m_ArchItem().level();
  // The level was read before this point, so the price and the new level both rest on the old
  // value.
  Bag().ChangeBasicRes(-level * 1000, -level * 1000, 0, false, true);
  Bag().SpaceShipLevelUp(ship->ID(), level + 1);
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, ship->ID());
  m_ItemFrame->LevelUpEffect();
}

void UI_SpaceShipInfo::OnOneClick() {
  if (!m_SpaceShipItemInfo || !CanLevelUp()) return;
  auto ship = m_SpaceShipItemInfo;
  const int32_t level = ship->m_ArchItem().level();
  // The station's level and the ship's own maximum both limit the climb. CanLevelUp has already
  // made sure that the first step is within the limit and affordable.
  const int32_t cap = std::min(GameApp::Models().station.GetLv(), ship->m_MaxLevel);
  const UpgradeSteps steps = CountUpgrades(level, cap, Bag().BasicRes().menergy(), Bag().BasicRes().mmetal(),
                                           [](int32_t l) { return static_cast<int64_t>(l) * 1000; });
  // Both resources pay the same sum: going from level 3 to 5 costs 3000 + 4000 = 7000 of each.
  Bag().ChangeBasicRes(-steps.total, -steps.total, 0, false, true);
  Bag().SpaceShipLevelUp(ship->ID(), level + steps.levels);
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, ship->ID());
  m_ItemFrame->LevelUpEffect();
}

void UI_SpaceShipInfo::OnForge() {
  if (!m_SpaceShipItemInfo) return;
  auto ship = m_SpaceShipItemInfo;
  auto stack = Bag().GetMatItem(kSandType, ship->Quality());
  const int32_t count = stack ? stack->m_ArchItem().num() : 0;
  int32_t sand = 0, metal = 0;
  ship->GetForgeRes(sand, metal);
  const int32_t stars = ship->GetStarNum(), realm = GameApp::Models().role.ArchRole().realm();
  // Up to 2 stars the realm does not matter, from 3 stars it must be at least 10, and from 10
  // stars it must exceed the star count, so 10 stars need realm 11.
  if ((stars >= 3 && realm < 10) || (stars >= 10 && stars >= realm)) {
    Tip("武器的品阶不能超过人物的境界！");
    return;
  }
  // A ship below Red has no forge costs: nothing to forge.
  if (sand <= 0 || count < sand || Bag().BasicRes().mmetal() < metal) {
    Tip("打造所需资源不足！");
    return;
  }
  Bag().ChangeBasicRes(0, -metal, 0, false, false);
  // The stack exists here: the test above requires sand to be positive and count to reach it, and
  // count is 0 without a stack.
  Bag().RemoveMaterialItem(stack->ID(), sand);
  // Must run before the quality is set, since only a ship that was already Gold gains stars;
  // another one just turns Gold. Stars go up by one, except that 3 to 8 jump to 10: 2 becomes 3, 3
  // becomes 10, 10 becomes 11.
  if (ship->Quality() == kGold) ship->SetStartnum(stars >= 3 && stars <= 8 ? 10 : stars + 1);
  ship->m_ArchItem().set_quality(kGold);
  // Comes after both the stars and the quality are written, so that the ship refreshes from the
  // final values.
  ship->Refresh();
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, ship->ID());
  m_ItemFrame->CompoundEffect();
}

void UI_SpaceShipInfo::OnCompound() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_SpaceShipItemInfo) return;
  const uint64_t id = m_SpaceShipItemInfo->ID();
  // A result of 0 means that the merge failed; the panel then shows only the tip.
  if (Bag().ShipCompound(id, true) == 0) {
    Tip("材料不足，合成没有成功！");
    return;
  }
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, id);
  m_ItemFrame->CompoundEffect();
}

void UI_SpaceShipInfo::OnRecycle() {
  if (!m_SpaceShipItemInfo) return;
  if (m_SpaceShipItemInfo->State() != 0) {
    Tip("正在使用中的武器，不能回收！");
    return;
  }
  // Only a rare ship asks for confirmation; others are recycled at once.
  if (!m_SpaceShipItemInfo->IsRare()) {
    cbRecycle();
    return;
  }
  MessageBox::Instance().ShowMessageBox(
      MessageBoxInfo(eMessageBoxType::OK_Cancel, "稀有的战舰，确定要回收吗？"), [this] { cbRecycle(); });
}

void UI_SpaceShipInfo::cbRecycle() {
  log::Debug("cbRecycle");
  // The confirmation arrives later than the tap, so the selection is checked again.
  if (!m_SpaceShipItemInfo) return;
  // Copied now because the pointer is cleared before the bag is told to recycle.
  const uint64_t id = m_SpaceShipItemInfo->ID();
  // The ship goes: no slot, row or run-time selection may keep pointing at it.
  m_AttachTurret->SelTurret(-1);
  m_OrigTurret->SelTurret(-1);
  UnSelProprety();
  auto& runTime = GameApp::Models().runTime;
  // The stored property pointer refers to data of the ship, so it is cleared together with the
  // ship, but only if this ship is the one stored.
  if (runTime.spaceShipItemInfo && runTime.spaceShipItemInfo->ID() == id) {
    runTime.spaceShipItemInfo = nullptr;
    runTime.shipAddProperty = nullptr;
  }
  m_SpaceShipItemInfo = nullptr;
  Bag().RecycleSpaceShip(id);
  // The grid is refreshed by position, since the id no longer names a ship in the bag.
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretViewByIndex, ViewIndex);
  EventMgr::Dispatch(EventDefine::UI_RefreshMaterialView, uint64_t{0});
}

void UI_SpaceShipInfo::OnReset() {
  log::Debug("OnReset");
  if (!m_SpaceShipItemInfo) return;
  auto ship = m_SpaceShipItemInfo;
  if (ship->State() != 0) {
    ship->m_ArchItem().set_itemstate(0);
    // The ship leaves its station slot, which stays open.
    const int32_t slot = ship->Location().x - 1;
    auto& slots = *hub::Doc().mutable_mstation()->mutable_m_spaceships();
    if (slot >= 0 && slot < slots.size()) slots.Set(slot, 1);
  }
  Bag().ResetSpaceShip(ship->ID());
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, ship->ID());
  // The returned mithril shows in the material grid at once.
  EventMgr::Dispatch(EventDefine::UI_RefreshMaterialView, uint64_t{0});
}

void UI_SpaceShipInfo::OnRefit() {
  if (m_SpaceShipItemInfo) EventMgr::Dispatch(EventDefine::UI_SpaceShipRefit, m_SpaceShipItemInfo->Quality());
}

// Shows the outcome of a refit made elsewhere: it asks the view to refresh the ship, then plays
// the frame's effect.
void UI_SpaceShipInfo::RefitRefresh() {
  if (!m_SpaceShipItemInfo) return;
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, m_SpaceShipItemInfo->ID());
  m_ItemFrame->CompoundEffect();
}

void UI_SpaceShipInfo::OnPropretyClick(int32_t index) {
  // The ship is stored before the dispatch, and the tapped row has already stored its property, so
  // listeners find both in place.
  GameApp::Models().runTime.spaceShipItemInfo = m_SpaceShipItemInfo;
  CurPropertyIndex = index;
  for (size_t i = 0; i < m_ShipPropertys.size(); ++i)
    m_ShipPropertys[i]->ShowSelect(static_cast<int32_t>(i) == index);
  EventMgr::Dispatch(EventDefine::UI_ShipPropertyClick, index);
}

// Clears the index and the marks only; the run-time selection is left to the caller, as in
// cbRecycle.
void UI_SpaceShipInfo::UnSelProprety() {
  CurPropertyIndex = -1;
  for (auto& row : m_ShipPropertys) row->ShowSelect(false);
}

void UI_SpaceShipInfo::OnUseMaterial(std::shared_ptr<ItemInfoBase> item) {
  // Without a selected row there is nowhere to apply the material, so the event is ignored.
  if (!m_SpaceShipItemInfo || !item || CurPropertyIndex < 0) return;
  const int32_t row = CurPropertyIndex;
  m_SpaceShipItemInfo->OnUseMaterial(row, *item);
  // Forced, because the ship id is unchanged and an ordinary refresh would skip the property rows.
  Refresh(m_SpaceShipItemInfo, ViewIndex, true);
  m_ShipPropertys[static_cast<size_t>(row)]->ShowEffect();
}

// Follows the same path as OnUseMaterial, but strengthens the selected property; the row index is
// copied first so that the effect plays on the row that was changed.
void UI_SpaceShipInfo::OnMaterialStrength(std::shared_ptr<ItemInfoBase> item) {
  if (!m_SpaceShipItemInfo || !item || CurPropertyIndex < 0) return;
  const int32_t row = CurPropertyIndex;
  m_SpaceShipItemInfo->OnMaterialStrength(row, *item);
  Refresh(m_SpaceShipItemInfo, ViewIndex, true);
  m_ShipPropertys[static_cast<size_t>(row)]->ShowEffect();
}

// The mounted row's selection decides for both rows. Values below 4, negative ones included, go to
// the mounted row and the rest to the original one. The cast gives both branches the base type, so
// a reference to the real row is returned.
ShipSlotRow& UI_SpaceShipInfo::SelectedRow() const {
  return m_AttachTurret->GetCurSel() < 4 ? static_cast<ShipSlotRow&>(*m_AttachTurret) : *m_OrigTurret;
}

void UI_SpaceShipInfo::SetTurret(uint64_t id) { SelectedRow().SetTurret(id); }

uint64_t UI_SpaceShipInfo::GetTurretItemID() const { return SelectedRow().GetCurSelItem(); }

void UI_SpaceShipInfo::SetAttachTurretLock(int32_t index, int32_t state) {
  m_AttachTurret->SetTurretLock(index, state);
}

void UI_SpaceShipInfo::SelAttachTurret(int32_t index) {
  // This test needs the old selection, so it comes before the mounted row takes the new index.
  if (m_AttachTurret->GetCurSel() >= 4) m_OrigTurret->SelTurret(index);
  m_AttachTurret->SelTurret(index);
}

}  // namespace kestrune
