/*
 * Draws the detail panel of one turret and carries out its buttons. Refresh keeps the turret in
 * m_ItemInfoBase and writes it into the frame, labels, bonus rows and gem sockets. The button
 * handlers check that turret, change it through the bag model and dispatch events; the owning
 * window answers by refilling its list and calling Refresh again, so the handlers write no labels
 * themselves. Which gem socket is selected lives in the shared run-time model, not in the panel.
 * Recycling and resolving go through UnloadTurret first when the turret is in use.
 */
#include "ui/loadout/turret_info.h"

#include <fmt/format.h>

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
#include "ui/loadout/rocket_rule.h"
#include "ui/loadout/upgrade_steps.h"

namespace kestrune {
namespace {

BagModel& Bag() { return GameApp::Models().bag; }
RunTimeModel& RunTime() { return GameApp::Models().runTime; }
void Tip(const std::string& text) { MessageBox::Instance().ShowTip(text); }

// The link on the turret is read as const, while callers need a ship they can change, so its ID is
// used to fetch the ship from the bag. A null result means the turret is on no ship.
std::shared_ptr<SpaceShipItemInfo> ShipOf(const TurretItemInfo& turret) {
  auto link = turret.Ship();
  auto* ship = dynamic_cast<const SpaceShipItemInfo*>(link.get());
  return ship ? Bag().GetSpaceShip(ship->ID()) : nullptr;
}

void RefreshShipPower(const TurretItemInfo& turret) {
  if (auto ship = ShipOf(turret)) ship->RefreshPower();
}

}  // namespace

// A turret is held either by a ship or by a station site, and the holder keeps its own record, so
// that record is cleared before the turret is marked Normal. The ship is tried first; the location
// counts only when there is none. The power event goes out on every path.
void UnloadTurret(TurretItemInfo& turret) {
  if (auto ship = ShipOf(turret)) {
    // Both ends of the link are undone, first the ship's record of the turret, then the turret's
    // link to the ship.
    ship->DetachTurret(turret);
    turret.DetachSpaceShip();
  } else {
    const ItemLocation& at = turret.Location();
    // A negative y or z names no station site, so nothing is cleared there; the state is still
    // reset below.
    if (at.y < 0 || at.z < 0) {
      log::Info("UnloadItem=int3({}, {}, {})", at.x, at.y, at.z);
    } else {
      StationModel& station = GameApp::Models().station;
      station.SetStationTurretID(at.y, at.z, 1);
      // A rocket also gives up the next column. At z = 2 it resets columns 2 and 3; in the last
      // column z + 1 equals m_MaxTurretColumn, and the check keeps the write inside the row.
      if (IsRocket(&turret) && at.z + 1 < GameDef::m_MaxTurretColumn)
        station.SetStationTurretID(at.y, at.z + 1, 1);
    }
  }
  turret.m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

// --- the small widgets ---

UI_TurretProperty::UI_TurretProperty(scene::Node* trans, int32_t quality)
    : Quality(quality),
      ImgLock(RequirePart(trans, "Image")),
      TextPro(RequirePart<widgets::Label>(trans, "TextPro")) {}

// The lock image covers a row whose quality the turret has not reached yet. The description is
// written either way, so the player can read what a higher quality would add.
void UI_TurretProperty::SetInfo(const TurretItemInfo& turret) {
  SetShown(ImgLock, turret.Quality() < Quality);
  const cfg::TurretData& row = turret.m_TurretData();
  const std::array<const std::string*, 4> texts{&row.PropertyDesc1, &row.PropertyDesc2, &row.PropertyDesc3,
                                                &row.PropertyDesc4};
  // Blue maps to the first description and the next three qualities to the others. Any other
  // quality gives an empty text instead of an index outside the array.
  const int32_t i = Quality - static_cast<int32_t>(eItemQuality::Blue);
  SetText(TextPro, i >= 0 && i < 4 ? *texts[static_cast<size_t>(i)] : std::string());
}

UI_TurretLabel::UI_TurretLabel(scene::Node* trans)
    : transform_(trans), LabText(RequirePart<widgets::Label>(trans, "LabText")) {
  SetShown(trans, false);
}

// Label 0 means no label, as does any number beyond the table; both hide the whole node, so a
// label left from the previous turret does not stay visible.
void UI_TurretLabel::SetLabel(int32_t label) {
  const bool shown = label >= 1 && label < static_cast<int32_t>(GameDef::StrTurretLabel.size());
  SetShown(transform_.get(), shown);
  if (shown) SetText(LabText, GameDef::StrTurretLabel[static_cast<size_t>(label)]);
}

// The click handler captures this, so the object must stay at one address while connected. The
// panel holds each socket in a unique_ptr and calls RemoveListener when it is destroyed.
UI_GemProperty::UI_GemProperty(scene::Node* trans, int32_t index, std::function<void(int32_t)> callback)
    : m_index(index), OnClickCallBack(std::move(callback)) {
  button_ = trans ? trans->Get<widgets::Button>() : nullptr;
  m_GemImg = RequirePart<widgets::Image>(trans, "GemImg");
  m_Imgsel = RequirePart(trans, "Imgsel");
  m_ImgFrame = RequirePart<widgets::Image>(trans, "ImgFrame");
  TextPro = RequirePart<widgets::Label>(trans, "TextPro");
  TextRealm = RequirePart<widgets::Label>(trans, "TextRealm");
  TextSign = RequirePart<widgets::Label>(trans, "TextSign");
  SetShown(m_Imgsel, false);
  if (button_) click_ = button_->on_click.Connect([this] { OnClick(); });
}

void UI_GemProperty::OnClick() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (OnClickCallBack) OnClickCallBack(m_index);
}

void UI_GemProperty::ShowSelect(bool show) { SetShown(m_Imgsel, show); }

// Accepts null for an empty socket. The same widget is reused for one gem after another, so each
// path has to set or clear the image, texts, frame colour and badge.
void UI_GemProperty::SetInfo(const std::shared_ptr<GemItemInfo>& gem) {
  // The badge is the parent node of TextRealm, background included. It is hidden first and shown
  // again only for a gem that carries a valid label.
  scene::Node* badge = TextRealm ? TextRealm->node().parent() : nullptr;
  SetShown(badge, false);
  if (!gem) {
    SetShown(NodeOf(m_GemImg), false);
    // An empty socket says what it is for.
    SetText(TextPro, "<#8FA3C8>点击镶嵌宝石</color>");
    SetText(TextSign, "");
    if (m_ImgFrame) m_ImgFrame->color = GameDef::GetQualityColor(0);
    return;
  }
  const glm::vec4& colour = GameDef::GetQualityColor(gem->Quality());
  SetShown(NodeOf(m_GemImg), true);
  SetItemSprite(m_GemImg, gem->IconPath());
  if (m_ImgFrame) m_ImgFrame->color = colour;
  if (TextPro) TextPro->color = colour;
  // The description is a template: with a value of 12, "{val}" in DescStr becomes "12".
  SetText(TextPro,
          StringUtils::Replace(gem->m_GemData().DescStr, "{val}", fmt::format("{}", gem->m_PropValue())));
  const int32_t label = gem->m_GemData().Lable;
  if (gem->m_LabelByte() > 0 && label > 0 && label < static_cast<int32_t>(GameDef::StrTurretLabel.size())) {
    SetShown(badge, true);
    SetText(TextRealm, GameDef::StrTurretLabel[static_cast<size_t>(label)]);
  }
  SetText(TextSign, gem->m_GemData().Sign);
}

// --- the panel ---

UI_TurretInfo::UI_TurretInfo(scene::Node* trans) : transform_(trans) {
  // The panel stays hidden until Refresh receives a turret. Init runs before AddListener, so the
  // parts the handlers use exist by the time an event can arrive.
  SetShown(trans, false);
  Init();
  AddListener();
}

UI_TurretInfo::~UI_TurretInfo() { Destroy(); }

void UI_TurretInfo::Init() {
  scene::Node* root = transform_.get();
  m_ItemFrame = std::make_unique<UI_ItemFrame>(RequirePart(root, "ItemFrame"));
  m_TitleLineColor = std::make_unique<UI_TitleLineColor>(RequirePart(root, "TitleLineColor"));
  TextDes = RequirePart<widgets::Label>(root, "TextDes");
  TextLevel = RequirePart<widgets::Label>(root, "TextLevel");
  TextPower = RequirePart<widgets::Label>(root, "TextPower");
  TextAttack = RequirePart<widgets::Label>(root, "TextAttack");
  TextSpeed = RequirePart<widgets::Label>(root, "TextSpeed");
  TextRange = RequirePart<widgets::Label>(root, "TextRange");
  TextCriticalStrike = RequirePart<widgets::Label>(root, "TextCriticalStrike");
  TextEnergy = RequirePart<widgets::Label>(root, "TextEnergy");
  TextMetal = RequirePart<widgets::Label>(root, "TextMetal");
  TextPro_Glod = RequirePart<widgets::Label>(root, "TextPro_Glod");
  const std::array<const char*, 4> rows{"property_blue", "property_Purple", "property_Orange",
                                        "property_Red"};
  // The four bonus rows stand for qualities 2 to 5, in the order of the names above, so the order
  // of this array matters.
  for (size_t i = 0; i < rows.size(); ++i)
    TextPro[i] = std::make_unique<UI_TurretProperty>(RequirePart(root, rows[i]), static_cast<int32_t>(i) + 2);
  Btn_Recycle = RequirePart(root, "Btn_Recycle");
  Btn_Compound = RequirePart(root, "Btn_Compound");
  Btn_Resolve = RequirePart(root, "Btn_Resolve");
  NPropertyRoot = RequirePart(root, "NPropertyRoot");
  GPropertyRoot = RequirePart(root, "GPropertyRoot");
  GemRoot = RequirePart(root, "GemRoot");
  for (size_t i = 0; i < m_uiTurretLabels.size(); ++i)
    m_uiTurretLabels[i] =
        std::make_unique<UI_TurretLabel>(RequirePart(root, "TurretLabel" + std::to_string(i)));
  for (size_t i = 0; i < m_ui_GemPropertys.size(); ++i)
    m_ui_GemPropertys[i] = std::make_unique<UI_GemProperty>(RequirePart(root, "GemProp" + std::to_string(i)),
                                                            static_cast<int32_t>(i),
                                                            [this](int32_t s) { OnGemPropertyClick(s); });
  // Buttons for features that are not enabled yet stay hidden. Refresh checks the compound button
  // again for each turret.
  const bool recycle = hub::IsEnabled(eEnableUI::TurretRecycle);
  SetShown(Btn_Recycle, recycle);
  SetShown(Btn_Resolve, recycle);
  SetShown(Btn_Compound, hub::IsEnabled(eEnableUI::TurretCompound));
  // The selection is shared state and may still hold a turret from an earlier panel.
  ResetGemSelect();
}

void UI_TurretInfo::AddListener() {
  OnClick("Btn_Recycle", [this] { OnRecycle(); });
  OnClick("Btn_Compound", [this] { OnCompound(); });
  OnClick("Btn_Upgrade", [this] { OnUpgrade(); });
  OnClick("Btn_OneClick", [this] { OnOneClick(); });
  OnClick("Btn_Resolve", [this] { OnBtnResolve(); });
  Listen(EventDefine::UI_TurretCompoundEffect, &UI_TurretInfo::OnUICompoundEffect);
  Listen(EventDefine::UI_ResRefresh, &UI_TurretInfo::OnResRefresh);
}

// Can run twice: the window calls it on close and the destructor calls it again. Each step
// therefore has to tolerate a repeat.
void UI_TurretInfo::Destroy() {
  EndScope();
  if (m_ItemFrame) m_ItemFrame->Destroy();
  for (auto& socket : m_ui_GemPropertys)
    if (socket) socket->RemoveListener();
}

// A null item clears and hides the panel. Without bforce, a turret with the ID already shown skips
// the rewrite and updates only the index and the lower section, so callers pass true after
// changing a turret's level, quality or gems. The item may be m_ItemInfoBase itself, as
// OnResRefresh passes it.
void UI_TurretInfo::Refresh(const std::shared_ptr<TurretItemInfo>& item, int32_t viewindex, bool bforce) {
  if (!item) {
    SetShown(transform_.get(), false);
    m_ItemInfoBase = nullptr;
    ViewIndex = -1;
    ResetGemSelect();
    return;
  }
  ViewIndex = viewindex;
  SetShown(transform_.get(), true);
  if (bforce || !m_ItemInfoBase || m_ItemInfoBase->ID() != item->ID()) {
    m_ItemInfoBase = item;
    const TurretItemInfo& t = *item;
    // A turret of quality 6 or higher offers no merge, whatever is enabled.
    SetShown(Btn_Compound, t.Quality() < 6 && hub::IsEnabled(eEnableUI::TurretCompound));
    m_ItemFrame->Refresh(t);
    m_TitleLineColor->Refresh(t);
    SetText(TextDes, t.GetDescStr());
    for (auto& row : TextPro) row->SetInfo(t);
    const auto& labels = t.m_TurretData().Label;
    // A turret may have fewer than four labels; the remaining widgets get 0, which hides them.
    // Labels beyond the fourth are not shown.
    for (size_t i = 0; i < m_uiTurretLabels.size(); ++i)
      m_uiTurretLabels[i]->SetLabel(i < labels.size() ? labels[i] : 0);
    WriteLevel(TextLevel, t.m_ArchItem().level(), t.m_MaxLevel);
    SetText(TextPower, ToolsUtils::AmountText(static_cast<int64_t>(t.m_Power)));
    SetText(TextAttack, t.m_Attack.ToString());
    SetText(TextSpeed, t.m_CoolTime.ToString());
    SetText(TextRange, t.m_Range.ToString());
    SetText(TextCriticalStrike, t.m_CriticalStrike.ToString());
    // One price applies to both resources: the next level costs this much energy and the same
    // amount of metal.
    const int32_t price = GetLvUpgradeNum(t.m_ArchItem().level());
    WriteCost(TextEnergy, price, Bag().BasicRes().menergy());
    WriteCost(TextMetal, price, Bag().BasicRes().mmetal());
  }
  const TurretItemInfo& t = *m_ItemInfoBase;
  // Only one of the three lower sections is visible at a time. Stars are tested before quality, so
  // a starred Gold turret shows its sockets rather than the single attack line.
  SetShown(GemRoot, false);
  if (t.GetStarNum() > 0) {
    SetShown(NPropertyRoot, false);
    SetShown(GPropertyRoot, false);
    SetShown(GemRoot, true);
    RefreshGem();
  } else if (t.Quality() == static_cast<int32_t>(eItemQuality::Gold)) {
    SetShown(NPropertyRoot, false);
    SetShown(GPropertyRoot, true);
    SetText(TextPro_Glod, fmt::format("攻击(+{}/100),(包含前期所有附加属性)", t.m_ArchItem().level()));
  } else {
    SetShown(NPropertyRoot, true);
    SetShown(GPropertyRoot, false);
  }
}

void UI_TurretInfo::Show_Btn_Resolve(bool show) { SetShown(Btn_Resolve, show); }

// An index of -1 matches none of the sockets 0 to 2, so the next tap on any of them selects it
// instead of removing a gem.
void UI_TurretInfo::ResetGemSelect() {
  RunTime().turretItemInfo = nullptr;
  RunTime().turretGemIndex = -1;
  for (auto& socket : m_ui_GemPropertys)
    if (socket) socket->ShowSelect(false);
}

// Reads m_GemInfos by socket number, so that list must have an entry for each of the three
// sockets, null where one is empty.
void UI_TurretInfo::RefreshGem() {
  if (!m_ItemInfoBase) return;
  for (size_t i = 0; i < m_ui_GemPropertys.size(); ++i)
    m_ui_GemPropertys[i]->SetInfo(m_ItemInfoBase->m_GemInfos()[i]);
}

// Callers check m_ItemInfoBase first, since it is dereferenced here. The level limits come before
// the price, so a turret at its cap does not lead to the video reward dialog.
bool UI_TurretInfo::CanUpgrade() {
  const TurretItemInfo& t = *m_ItemInfoBase;
  const int32_t level = t.m_ArchItem().level();
  if (level >= t.m_MaxLevel) {
    Tip("已经升到最高等级！");
    return false;
  }
  // The turret may reach the station's level but not pass it: with a station at 10, level 9 can be
  // upgraded and level 10 cannot.
  if (level >= GameApp::Models().station.GetLv()) {
    Tip("武器的等级不能大于基地的等级！");
    return false;
  }
  const int64_t price = GetLvUpgradeNum(level);
  if (Bag().BasicRes().menergy() < price || Bag().BasicRes().mmetal() < price) {
    Tip("升级所需资源不足！");
    EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
    return false;
  }
  return true;
}

void UI_TurretInfo::OnUpgrade() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_ItemInfoBase || !CanUpgrade()) return;
  // The local pointer keeps this turret alive and fixed while the calls below may make the window
  // refresh the panel and replace m_ItemInfoBase.
  auto turret = m_ItemInfoBase;
  const int32_t level = turret->m_ArchItem().level();
  // Level and price are read before anything changes, so the amount paid is the one CanUpgrade
  // tested.
  const int32_t price = GetLvUpgradeNum(level);
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::UpgradeWeapon, 1);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::UpgradeWeapon, 1);
  Bag().ChangeBasicRes(-price, -price, 0, false, false);
  Bag().TurretLevelUp(turret->ID(), level + 1);
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, turret->ID());
  m_ItemFrame->LevelUpEffect();
}

// CanUpgrade has already shown that one level is allowed and payable; CountUpgrades then works out
// how many can be bought in a row. The total is paid once and the level raised in one step.
void UI_TurretInfo::OnOneClick() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_ItemInfoBase || !CanUpgrade()) return;
  auto turret = m_ItemInfoBase;
  const int32_t level = turret->m_ArchItem().level();
  // The lower limit wins: with a station at 12 and a turret maximum of 20, a level 9 turret can
  // gain at most 3 levels.
  const int32_t cap = std::min(GameApp::Models().station.GetLv(), turret->m_MaxLevel);
  const UpgradeSteps steps =
      CountUpgrades(level, cap, Bag().BasicRes().menergy(), Bag().BasicRes().mmetal(),
                    [](int32_t l) { return static_cast<int64_t>(GetLvUpgradeNum(l)); });
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::UpgradeWeapon, steps.levels);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::UpgradeWeapon, steps.levels);
  Bag().ChangeBasicRes(-steps.total, -steps.total, 0, false, false);
  Bag().TurretLevelUp(turret->ID(), level + steps.levels);
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, turret->ID());
  m_ItemFrame->LevelUpEffect();
}

void UI_TurretInfo::OnCompound() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_ItemInfoBase) return;
  auto turret = m_ItemInfoBase;
  // The result is 0 when the merge fails, otherwise the quality reached, which also indexes the
  // colour and name tables for the tip.
  const int32_t q = Bag().TurretCompound(turret->ID(), false);
  if (q == 0) {
    Tip("材料不足，合成没有成功！");
    return;
  }
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::CompoundWeapon, 1);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::CompoundWeapon, 1);
  Tip(fmt::format("恭喜你成功合成<{}>{}</color>级装备！", GameDef::StrColorQuality[static_cast<size_t>(q)],
                  GameDef::StrQuality[static_cast<size_t>(q)]));
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, turret->ID());
  m_ItemFrame->CompoundEffect();
}

void UI_TurretInfo::OnRecycle() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_ItemInfoBase) return;
  auto turret = m_ItemInfoBase;
  // A turret in use is taken off its ship or site before it is reset, so the holder does not go on
  // counting it.
  if (turret->State() != 0) UnloadTurret(*turret);
  Bag().RecycleTurret(turret->ID());
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, turret->ID());
  EventMgr::Dispatch(EventDefine::UI_GemChange);
}

// Refuses a turret in use, resolves a common one at once and asks before resolving a rare one. The
// question for a starred turret also states how much star sand is returned.
void UI_TurretInfo::OnBtnResolve() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!m_ItemInfoBase) return;
  if (m_ItemInfoBase->State() != 0) {
    Tip("正在使用中的武器，不能回收！");
    return;
  }
  if (!m_ItemInfoBase->IsRare()) {
    cbResolve();
    return;
  }
  MessageBoxInfo box(eMessageBoxType::OK_Cancel,
                     m_ItemInfoBase->GetStarNum() <= 0
                         ? "稀有武器，确定要回收吗？"
                         : "稀有武器，确定要回收吗？\n(法器以上武器升级消耗，返还50%的星辰沙)");
  MessageBox::Instance().ShowMessageBox(box, [this] { cbResolve(); });
}

// May run well after the button press, when the message box is answered, so it checks the turret
// and its state again and acts on whichever turret the panel shows by then.
void UI_TurretInfo::cbResolve() {
  if (!m_ItemInfoBase) return;
  auto turret = m_ItemInfoBase;
  if (turret->State() != 0) UnloadTurret(*turret);
  Bag().ResolveTurret(turret->ID());
  // The resolved turret can no longer be found by ID, so the refresh goes by list position: after
  // index 3 is resolved, the window selects index 3 of the refilled list.
  EventMgr::Dispatch(EventDefine::UI_RefreshTurretViewByIndex, ViewIndex);
  EventMgr::Dispatch(EventDefine::UI_GemChange);
}

void UI_TurretInfo::OnGemPropertyClick(int32_t index) {
  if (!m_ItemInfoBase) return;
  auto turret = m_ItemInfoBase;
  // A second tap on the selected socket takes its gem out; on an empty socket it does nothing.
  if (index == RunTime().turretGemIndex) {
    log::Debug("gem socket {} tapped again", index);
    auto gem = turret->m_GemInfos()[static_cast<size_t>(index)];
    if (!gem) return;
    Bag().UnloadGem(*gem, *turret, index);
    // The turret is refreshed before its ship, and both before the events, so the views read the
    // new numbers.
    turret->Refresh();
    RefreshShipPower(*turret);
    EventMgr::Dispatch(EventDefine::UI_GemChange);
    EventMgr::Dispatch(EventDefine::UI_RefreshTurretView, turret->ID());
    return;
  }
  log::Debug("gem socket {} selected", index);
  RunTime().turretItemInfo = turret;
  RunTime().turretGemIndex = index;
  for (size_t i = 0; i < m_ui_GemPropertys.size(); ++i)
    m_ui_GemPropertys[i]->ShowSelect(static_cast<int32_t>(i) == index);
  // The window answers by opening the gem view, using the turret's label byte to filter the gems.
  EventMgr::Dispatch(EventDefine::UI_GemPropertyClick, turret->m_LabelByte);
}

void UI_TurretInfo::OnUICompoundEffect() {
  if (m_ItemFrame) m_ItemFrame->CompoundEffect();
}

// The turret is the same but the cost texts depend on what the player holds, hence the forced
// refresh. With no turret it just keeps the panel hidden.
void UI_TurretInfo::OnResRefresh() { Refresh(m_ItemInfoBase, ViewIndex, true); }

}  // namespace kestrune
