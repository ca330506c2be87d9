/*
 * Builds and drives the cultivation panel: the equipment and magic-weapon slots, the formation
 * button, the breakthrough and the clicks that earn lingqi. The panel finds its nodes first and
 * binds buttons and events afterwards. Slots read the role's archive at each refresh, where 0 is
 * locked, 1 is open and empty, and larger values are bag ids. Handlers change the models, and
 * redraws follow either directly or through events. Destroy must run at the end, as the idle
 * tweens have no end of their own.
 */
#include "ui/loadout/role_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/tween/builders.h"
#include "platform/tween/tween.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/sdk/sdk_types.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

// Also the base of the slot levels: slot i is announced for level 30 + 10 * i.
constexpr int32_t kMagicOpensAt = 30;
constexpr std::string_view kAddSprite = "Item_add";
// The sign button needs a level id above this, so 301 is the first that shows it.
constexpr int32_t kSignAbove = 300;
// The formation as a button of the row under the cultivator.
constexpr std::string_view kFormationSlot = "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/FormationSlot";

// A slot the saved game does not have counts as locked.
template <class Slots>
uint64_t Slot(const Slots& slots, int32_t index) {
  return index < slots.size() ? slots.Get(index) : 0;
}

// A slot is a bag cell.
ItemCellParts FindSlotParts(scene::Node* root) {
  return FindItemCellParts(root, kCellLevel | kCellGrade | kCellTopMark, "ItemPreb");
}

}  // namespace

// --- equipment slot ---

UI_EquipItem::UI_EquipItem(scene::Node* trans, int32_t index) : m_index(index) {
  // The parts and the name node must be found before Refresh, which writes to them.
  parts_ = FindSlotParts(trans);
  nameRoot_ = RequirePart(trans, "TextName");
  Refresh();
  if (parts_.button)
    parts_.button->on_click.Connect(scope_, [this] { UIExtension::OpenUI("EquipWin", m_index); });
}

// An empty slot shows its name in place of an icon; a locked one the lock.
void UI_EquipItem::Refresh() {
  auto& role = GameApp::Models().role.ArchRole();
  const uint64_t v = Slot(role.m_equips(), m_index);
  SetShown(nameRoot_.get(), v == 1);
  // Values 0 and 1 are states, not ids, so the bag is not asked. Only an open slot shows its name,
  // and the icon is hidden in both cases.
  if (v < 2) {
    parts_.ShowEmpty(v == 1);
    SetShown(NodeOf(parts_.icon), false);
    return;
  }
  auto equip = GameApp::Models().bag.GetEquip(v);
  // The cell keeps what it showed before, and the saved slot is left as it is.
  if (!equip) {
    log::Error("equipment slot {} names {}, which the bag lacks", m_index, v);
    return;
  }
  SetShown(NodeOf(parts_.icon), true);
  parts_.Show(*equip);
  SetShown(parts_.levelRoot, true);
}

// --- magic-weapon slot ---

UI_MagicItem::UI_MagicItem(scene::Node* trans, int32_t index, int32_t magicType)
    : m_index(index), MagicType(magicType) {
  parts_ = FindSlotParts(trans);
  // These two are looked up without being required, as not each place that uses this slot has
  // them.
  select_ = FindDeepTransform(trans, "Select");
  nameRoot_ = FindDeepTransform(trans, "TextName");
  SetShown(select_.get(), false);
  Refresh();
  if (parts_.button) parts_.button->on_click.Connect(scope_, [this] { OnClick(); });
  Listen(scope_, EventDefine::RoleLevelUpgrade, this, &UI_MagicItem::OnLevelUpgrade);
  Listen(scope_, EventDefine::UI_MagicItemSelect, this, &UI_MagicItem::OnSelect);
}

// Magic weapons show neither their level nor a star, only a realm. An open or locked slot
// shows no grade: a weapon taken out must not leave its own behind. Where the slot has a name
// (the cultivator's panel), an open one shows it as the equipment slots do.
void UI_MagicItem::Refresh() {
  auto& role = GameApp::Models().role.ArchRole();
  // Kept as a member because a selecting slot's click tests it later.
  itemid = Slot(role.m_magics(), m_index);
  const bool named = itemid == 1 && nameRoot_;
  SetShown(nameRoot_.get(), named);
  SetShown(NodeOf(parts_.icon), !named);
  if (itemid < 2) {
    parts_.ShowEmpty(itemid == 1);
    return;
  }
  auto weapon = GameApp::Models().bag.GetMagicWeapon(itemid);
  if (!weapon) {
    // An id the bag lacks is cleared to 1 in the archive, so the slot counts as open and empty
    // from the next refresh on.
    role.set_m_magics(m_index, 1);
    log::Error("error itemid={}", itemid);
    return;
  }
  parts_.Show(*weapon);
  // Hidden after Show, so that these lines have the last word on what the cell displays.
  SetShown(parts_.levelRoot, false);
  SetShown(NodeOf(parts_.star), false);
}

void UI_MagicItem::OnClick() {
  // Type 1 makes the slot a selector: a tap announces its index instead of opening the window, and
  // a locked slot stays silent. For other types a locked slot names its level, so slot 2 says 50.
  if (MagicType == 1) {
    if (itemid != 0) EventMgr::Dispatch(EventDefine::UI_MagicItemSelect, m_index);
    return;
  }
  if (Slot(GameApp::Models().role.ArchRole().m_magics(), m_index) != 0)
    UIExtension::OpenUI("MagicWeaponWin", m_index);
  else
    MessageBox::Instance().ShowTip(fmt::format("人物升级到{0}级解锁", kMagicOpensAt + 10 * m_index));
}

// The selecting slots hear the same event, so comparing the index marks one and clears the mark on
// the rest.
void UI_MagicItem::OnSelect(int32_t index) {
  if (MagicType == 1) SetShown(select_.get(), index == m_index);
}

void UI_MagicItem::OnLevelUpgrade() {
  // A level gain can open a locked slot, so only slots now open and empty are redrawn; locked and
  // filled ones look the same as before.
  if (Slot(GameApp::Models().role.ArchRole().m_magics(), m_index) != 1) return;
  SetItemSprite(parts_.icon, kAddSprite);
  Refresh();
}

// --- lingqi bubble ---

void PaoPaoNum::OnStart() {
  if (auto* group = node().Get<widgets::CanvasGroup>()) group->alpha = 0;
}

void PaoPaoNum::SetNum(int32_t num) {
  scene::Node& n = node();
  n.scale = glm::vec3(1);
  n.position = {100, 200, 0};
  if (auto* group = n.Get<widgets::CanvasGroup>()) {
    // The two fades take 0.3 + 1.4 = 1.7 s, less than the 2 s rise that destroys the node at its
    // end, so the captured group is still there when the second fade starts.
    tween::Fade(*group, 1, 0.3f).SetEase(tween::Ease::InSine).OnComplete([group] {
      tween::Fade(*group, 0, 1.4f).SetEase(tween::Ease::InQuint);
    });
  }
  // It rises and fades short of the resources row above the figure.
  tween::Move(n, {100, 330, 0}, 2).SetEase(tween::Ease::OutSine).OnComplete([&n] { n.Destroy(); });
  const std::string text = "+" + std::to_string(num);
  SetText(RequirePart<widgets::Label>(&n, "PaopaoText"), text);
  if (auto* bg = RequirePart<widgets::Rect>(&n, "PaopaoImg")) {
    // The square grows by 30 for each digit: "+5" gives 110 and "+25" gives 140.
    const float side = static_cast<float>(text.size() - 1) * 30 + 80;
    bg->size = {side, side};
  }
}

// --- role panel ---

UI_RoleSkillInfo::UI_RoleSkillInfo(scene::Node* trans) : root_(trans) {
  // Nodes come first, since the handlers bound next use the members Init fills.
  Init();
  AddListener();
}

void UI_RoleSkillInfo::Init() {
  scene::Node* root = root_.get();
  auto& models = GameApp::Models();
  SetShown(RequirePart(root, "BtnReiki"), false);
  SetShown(RequirePart(root, "Btn_Sign"), hub::Player().curlevelid() > kSignAbove);
  LBtnVideo = RequirePart(root, "LBtnVideo");
  if (auto* b = LBtnVideo ? LBtnVideo->Get<widgets::Button>() : nullptr)
    b->SetEnabled(!models.club.EnableLingqiD());
  ReikiText = RequirePart<widgets::Label>(root, "ReikiText");
  TextLingli = RequirePart<widgets::Label>(root, "TextLingli");
  ShowTexts();

  HumanImg = RequirePart(root, "HumanImg");
  BtnSword = RequirePart(root, "BtnSword");
  if (HumanImg) {
    // The start is set before the tween, which then swings between -750 and -735 for ever; Destroy
    // kills it.
    HumanImg->position = {0, -750, 0};
    tween::Move(*HumanImg, {0, -735, 0}, 2).SetLoops(-1, tween::LoopType::Yoyo);
  }
  if (BtnSword) {
    // A slower and shorter swing than the figure's, so the two do not move in step.
    BtnSword->position = {-160, -460, 0};
    tween::Move(*BtnSword, {-160, -450, 0}, 4).SetLoops(-1, tween::LoopType::Yoyo);
  }
  Aura = RequirePart(root, "AuraSpinningFrost");
  ShowDouble();

  TextRoleRealm = RequirePart<widgets::Label>(root, "TextRoleRealm");
  SetText(TextRoleRealm, models.role.GetRealmStr());
  BreakRoot = RequirePart(root, "BreakRoot");
  TextBreakNum = RequirePart<widgets::Label>(root, "TextBreakNum");
  IninBtnBreakThrough();

  // The nodes are named by index, Equi0 to Equi5 and MagicItem0 to MagicItem5. Type 0 makes a
  // magic slot open its window when tapped.
  for (int32_t i = 0; i < 6; ++i) {
    EquipItems[i] = std::make_unique<UI_EquipItem>(RequirePart(root, "Equi" + std::to_string(i)), i);
    MagicItems[i] = std::make_unique<UI_MagicItem>(RequirePart(root, "MagicItem" + std::to_string(i)), i, 0);
  }
  MagicRoot = RequirePart(root, "MagicRoot");
  SetShown(MagicRoot.get(), models.role.ArchRole().level() >= kMagicOpensAt);
  ZhenFaRoot = RequirePart(root, "ZhenfaRoot");
  InitZhenfa();
}

void UI_RoleSkillInfo::ShowTexts() {
  auto& models = GameApp::Models();
  SetText(ReikiText, std::to_string(models.bag.BasicRes().mreiki()));
  SetText(TextLingli, "灵力：" + models.role.GetMaxLingLi().ToString());
}

// Aura and video button exclude each other: at factor 1 the video is offered, at 2 the aura shows
// instead. A factor below 1 would hide both.
void UI_RoleSkillInfo::ShowDouble() {
  const int32_t factor = GameApp::Models().club.m_ArchClub().lingqidouble();
  SetShown(Aura.get(), factor > 1);
  SetShown(LBtnVideo.get(), factor == 1);
}

void UI_RoleSkillInfo::AddListener() {
  OnClick("Btn_Sign", [] { UIExtension::OpenUI("SignInfoWin"); });
  OnClick("LBtnVideo", [this] { OnBtnVideo(); });
  OnClick("HumanImg", [this] { OnHumanImg(); });
  OnClick("BtnSword", [this] { OnSword(); });
  OnClick("Btn_Prop", [] { UIExtension::OpenUI("EquipPropDlg"); });
  OnClick("BtnBreakthrough", [this] { OnBtnBreakThrough(); });
  Listen(EventDefine::RoleLevelUpgrade, [this] {
    if (!TextLingli) return;
    ShowTexts();
    IninBtnBreakThrough();
  });
  Listen(EventDefine::UI_AddLingqi, [this](int32_t num) { ShowPP(num); });
  Listen(EventDefine::Sdk_StoreShow_Result, [this](eAdIndex index, eAdResultType result, int32_t, int32_t) {
    // Results arrive with their ad index, and only the lingqi one concerns this panel.
    if (index == eAdIndex::LingqiDouble) BtnVide_cb(result == eAdResultType::RewardVerify);
  });
}

void UI_RoleSkillInfo::IninBtnBreakThrough() {
  auto& role = GameApp::Models().role;
  if (!role.NeedBreakThrough()) {
    SetShown(BreakRoot.get(), false);
    return;
  }
  // The top level itself still passes; one level above it does not.
  SetShown(BreakRoot.get(), role.ArchRole().level() < GameDef::m_MaxRoleLevel + 1);
  const int32_t cost = role.GetBreakThroughNum();
  SetText(TextBreakNum, std::to_string(cost));
  if (TextBreakNum)
    TextBreakNum->color = role.ArchRole().lingqi() < cost ? glm::vec4(1, 0, 0, 1) : glm::vec4(1);
}

void UI_RoleSkillInfo::InitZhenfa() {
  // A role without a formation gets no button, and ZhenfaItem stays null.
  if (!GameApp::Models().role.ZhenFa()) return;
  scene::Node* button = hub::Instantiate(kFormationSlot, ZhenFaRoot.get());
  if (!button) return;
  ZhenfaItem = std::make_unique<UI_ZhenfaItem>(button, 0);
}

void UI_RoleSkillInfo::ShowPP(int32_t num) {
  // The bubble hangs under the figure and destroys itself after its rise; Destroy clears those
  // still in flight.
  scene::Node* bubble = hub::Instantiate(PaoPaoNum::kAsset, HumanImg.get());
  if (!bubble) return;
  bubble->GetOrAdd<PaoPaoNum>().SetNum(num);
}

void UI_RoleSkillInfo::OnSword() {
  auto& models = GameApp::Models();
  auto& hang = models.hangUp.ArchHangup();
  if (hang.clicksword() <= 0) {
    MessageBox::Instance().ShowTip("今日点击次数已经用完！");
    return;
  }
  const int32_t cost = 100 * models.role.GetGrowLingqi();
  // A click that grants nothing keeps the day's count.
  if (models.bag.BasicRes().menergy() <= cost) {
    MessageBox::Instance().ShowTip("灵能不足");
    return;
  }
  hang.set_clicksword(hang.clicksword() - 1);
  // The sword grants 10 against the figure's 1, and is the one that costs energy.
  models.hangUp.SecondAddLingqi(10);
  models.bag.ChangeBasicRes(eItemType::Energy, -cost, true, false);
}

void UI_RoleSkillInfo::OnHumanImg() {
  auto& models = GameApp::Models();
  auto& hang = models.hangUp.ArchHangup();
  // The figure has a daily count of its own, apart from the sword's, and its clicks are free.
  if (hang.clickhuman() <= 0) {
    MessageBox::Instance().ShowTip("今日点击次数已经用完！");
    return;
  }
  hang.set_clickhuman(hang.clickhuman() - 1);
  models.hangUp.SecondAddLingqi(1);
}

void UI_RoleSkillInfo::OnBtnVideo() {
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::LingqiDouble, 0);
}

void UI_RoleSkillInfo::BtnVide_cb(bool verified) {
  // An ad without a verified reward leaves the factor unchanged.
  if (!verified) return;
  GameApp::Models().club.m_ArchClub().set_lingqidouble(2);
  ShowDouble();
  MessageBox::Instance().ShowTip("今日修炼速度加倍");
}

void UI_RoleSkillInfo::OnBtnBreakThrough() {
  auto& role = GameApp::Models().role;
  const int32_t cost = role.GetBreakThroughNum();
  // Tested here too, because a shortage only colours the cost red and leaves the button active.
  if (role.ArchRole().lingqi() < cost) {
    MessageBox::Instance().ShowTip("当前灵气不足，无法突破！");
    return;
  }
  role.BreakThrough();
  // The realm text is set only in Init and here, so it has to be rewritten after the breakthrough.
  SetText(TextRoleRealm, role.GetRealmStr());
  SetShown(BreakRoot.get(), false);
  MessageBox::Instance().ShowTip(fmt::format("恭喜你突破到{}境界！", GameDef::StrRealm.at(role.m_realm().x)));
}

void UI_RoleSkillInfo::Destroy() {
  // A second call does nothing.
  if (destroyed_) return;
  destroyed_ = true;
  // The slots go first, while the nodes they point to still exist.
  for (auto& e : EquipItems) e.reset();
  for (auto& m : MagicItems) m.reset();
  if (HumanImg) {
    // The endless tween is stopped before the figure's children, including any bubbles, are
    // destroyed.
    tween::Kill(HumanImg.get());
    for (auto& child : HumanImg->children()) child->Destroy();
  }
  if (BtnSword) tween::Kill(BtnSword.get());
  ZhenfaItem.reset();
  if (ZhenFaRoot)
    for (auto& child : ZhenFaRoot->children()) child->Destroy();
  // Ends the panel's own scope last, after its parts are gone.
  EndScope();
}

}  // namespace kestrune
