/*
 * Shows and operates the detail view of a device, an equipment piece or a magic weapon, with
 * GearRules supplying the costs, slots, texts and events that differ between them. UI_GearPanel
 * holds the chosen item and its slot, and hands the item to a UI_GearCard, which draws it and, for
 * gear with attributes, drives the UI_GearProp rows. The handlers check the price, change the
 * item, take the payment and dispatch the rules' view event with the item's id. Swapping goes
 * through GearReplaceDlg, which shows the worn item and the candidate side by side and installs
 * the candidate on confirmation.
 */
#include "ui/loadout/gear_panel.h"

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/tween/builders.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

constexpr int32_t kNoQuality = 7, kRows = 7, kGold = 6;
// The two colours of each pair differ only in alpha, so tinting between them is a pure fade.
constexpr glm::vec4 kFlashOff{0, 1, 0, 0}, kFlashOn{0, 1, 0, 1};
constexpr glm::vec4 kGlowOn{1, 1, 1, 1}, kGlowOff{1, 1, 1, 0};

void Click() { SoundExtension::PlayClick(GameApp::Sound()); }
void Tip(const std::string& text) { MessageBox::Instance().ShowTip(text); }
void Refreshed(const GearRules& rules, uint64_t id) { EventMgr::Dispatch(*rules.viewEvent, id); }
void SetState(ItemInfoBase& item, eItemState state) {
  item.m_ArchItem().set_itemstate(static_cast<int32_t>(state));
  item.Refresh();
}

}  // namespace

// Slot values 0 and 1 mean that no item is there, so they are turned away before the search.
// Devices are tried first, then equipment, then magic weapons; an id found in none ends with the
// result of the last lookup.
GearView FindGear(uint64_t id) {
  if (id < 2) return nullptr;
  auto& bag = GameApp::Models().bag;
  if (GearView device = bag.GetDevice(id)) return device;
  if (GearView equip = bag.GetEquip(id)) return equip;
  return bag.GetMagicWeapon(id);
}

// Only the need turns red: 5 needed with 3 owned gives a red 5 followed by /3, while 5 of 5 stays
// plain.
std::string NeedHave(int64_t need, int64_t have) {
  return have < need ? fmt::format("<color=red>{}</color>/{}", need, have) : fmt::format("{}/{}", need, have);
}

// --- one property row ---

UI_GearProp::UI_GearProp(scene::Node* root, int32_t index, std::function<void(int32_t)> click)
    : m_TransRoot(root), m_Index(index) {
  ImgProp = root ? root->Get<widgets::Image>() : nullptr;
  TransLock = RequirePart(root, "Image");
  TextPro = RequirePart<widgets::Label>(root, "TextPro");
  ImgLvUp = RequirePart<widgets::Image>(root, "ImgLvUp");
  if (ImgLvUp) ImgLvUp->color = kFlashOff;
  TextNum = RequirePart<widgets::Label>(root, "TextNum");
  TransSel = FindDeepTransform(root, "Imgsel");
  SetShown(TransSel.get(), false);
  ImgEffect = FindDeepTransform(root, "ImgEffect");
  SetShown(ImgEffect.get(), false);
  // The connection goes through scope_ because the callback captures this. The row reports its own
  // index and leaves it to the card to decide what is selected.
  if (auto* b = root ? root->Get<widgets::Button>() : nullptr)
    b->on_click.Connect(scope_, [this, click = std::move(click)] {
      if (click) click(m_Index);
    });
}

void UI_GearProp::SetInfo(const AttributeItemInfo& item, const GearRules& rules) {
  // The row may have been hidden for the item before, so it is shown first and hidden again below
  // if this item has nothing for it.
  SetShown(m_TransRoot.get(), true);
  // The item's level opens the rows from the top: at level 3, rows 0 to 2 are coloured and row 3
  // is grey with a lock.
  const bool unlocked = m_Index < item.m_ArchItem().level();
  const glm::vec4 colour = unlocked ? GameDef::ColorQuality.at(m_Index) : GameDef::ColImgGray;
  if (ImgProp) ImgProp->color = colour;
  if (TextPro) TextPro->color = colour;
  SetShown(TransLock.get(), !unlocked);
  // A row without an attribute is hidden even when the item's quality would allow it; SelectedRow
  // then refuses it through Shown().
  if (item.GetAttributeId(m_Index) <= 0) {
    Hide();
    return;
  }
  const int32_t level = item.GetAttributeLv(m_Index);
  // An attribute at level 0 keeps its text but shows no number.
  SetShown(TextNum ? &TextNum->node() : nullptr, level > 0);
  SetText(TextNum, std::to_string(level));
  SetText(TextPro, rules.propText(item, m_Index));
}

void UI_GearProp::Hide() { SetShown(m_TransRoot.get(), false); }
// Reads the row's own flag, so a hidden panel above it does not make the row count as hidden.
bool UI_GearProp::Shown() const { return m_TransRoot && m_TransRoot->active_self(); }
void UI_GearProp::Select(bool on) { SetShown(TransSel.get(), on); }

void UI_GearProp::LevelUpEffect() {
  if (!ImgLvUp) return;
  // A second upgrade during the flash stops the running tween and starts again from transparent,
  // so two fades never work on the same image.
  tween::Kill(ImgLvUp);
  ImgLvUp->color = kFlashOff;
  // The completion callback needs only the image, so it captures that pointer and not the row
  // object.
  auto* image = ImgLvUp;
  tween::Tint(*image, kFlashOn, 0.4f).SetEase(tween::Ease::OutQuad).OnComplete([image] {
    tween::Tint(*image, kFlashOff, 0.3f).SetEase(tween::Ease::InCubic);
  });
}

void UI_GearProp::WashEffect() {
  auto* glow = ImgEffect ? ImgEffect->Get<widgets::Image>() : nullptr;
  if (!glow) return;
  // The node stays active after the fade, at zero alpha; the next wash sets the alpha back to
  // full.
  SetShown(ImgEffect.get(), true);
  tween::Kill(glow);
  glow->color = kGlowOn;
  tween::Tint(*glow, kGlowOff, 0.9f).SetEase(tween::Ease::InQuad);
}

// --- the card ---

UI_GearCard::UI_GearCard(scene::Node* root, const GearRules& rules)
    : rules_(rules),
      m_ItemFrame(RequirePart(root, "ItemFrame")),
      m_TitleLineColor(RequirePart(root, "TitleLineColor")),
      TextLevel(RequirePart<widgets::Label>(root, "TextLevel")) {
  // Gear without attributes gets two text blocks in place of rows. Its m_ArrProp entries stay
  // null, which is why OnPropClik and SelectedRow test them.
  if (!rules.attributes) {
    TextDes = RequirePart<widgets::Label>(root, "TextDes");
    TextProp = RequirePart<widgets::Label>(root, "TextProp");
    return;
  }
  for (int32_t i = 0; i < kRows; ++i) {
    m_ArrProp[i] = std::make_unique<UI_GearProp>(RequirePart(root, "property" + std::to_string(i)), i,
                                                 [this](int32_t row) { OnPropClik(row); });
    m_ArrProp[i]->Hide();
  }
}

void UI_GearCard::RefreshItem(const GearView& item) {
  if (!item) return;
  // This must run before m_ItemInfo is overwritten, as it compares the old item with the new.
  // Redrawing the same item keeps the chosen row, so a property can be washed several times in a
  // row.
  if (rules_.newItemClearsRow && (!m_ItemInfo || m_ItemInfo->ID() != item->ID())) OnPropClik(-1);
  m_ItemInfo = item;
  m_ItemFrame.Refresh(*item);
  m_TitleLineColor.Refresh(*item);
  // The cast decides the layout: an item that is not an AttributeItemInfo fills the three texts
  // and is done.
  auto* gear = dynamic_cast<AttributeItemInfo*>(item.get());
  if (!gear) {
    SetText(TextLevel, "等阶:" + item->GetUI_RealmStr());
    SetText(TextDes, item->GetDescStr());
    SetText(TextProp, rules_.propText(*item, 0));
    return;
  }
  const int32_t level = gear->m_ArchItem().level();
  // With activation level 3 and maximum 10, a level 2 item reads 2/3 under rules that show
  // activation, and from level 3 on it reads against 10.
  const int32_t top =
      rules_.levelShowsActivation && level < gear->m_ActivateLevel ? gear->m_ActivateLevel : gear->m_MaxLevel;
  SetText(TextLevel, fmt::format("等级:{}/{}", level, top));
  for (int32_t i = 0; i < kRows; ++i) {
    // Quality is the index of the last row allowed: quality 3 leaves rows 0 to 3 and hides 4 to 6.
    if (i > gear->Quality())
      m_ArrProp[i]->Hide();
    else
      m_ArrProp[i]->SetInfo(*gear, rules_);
  }
}

void UI_GearCard::OnPropClik(int32_t index) {
  // The row's index is worked out from its place in the array. An index of -1 matches none, so it
  // clears the marks.
  m_SelIndex = index;
  for (auto& row : m_ArrProp)
    if (row) row->Select(&row - m_ArrProp.data() == index);
}

int32_t UI_GearCard::SelectedRow() const {
  // A row chosen on a richer item may not exist on this one: washing it would plant a
  // property nobody sees (and read a table row a white item lacks).
  if (m_SelIndex < 0 || !m_ItemInfo || m_SelIndex > m_ItemInfo->Quality() || !m_ArrProp[m_SelIndex])
    return -1;
  // A row within the quality range may still be hidden for want of an attribute, and then it
  // counts as not selected.
  return m_ArrProp[m_SelIndex]->Shown() ? m_SelIndex : -1;
}

// --- the detail panel ---

UI_GearPanel::UI_GearPanel(scene::Node* root, const GearRules& rules)
    : rules_(rules),
      root_(root),
      WashRoot(rules.attributes ? RequirePart(root, "WashRoot") : nullptr),
      // Only the equipment window has the word for the wash row not yet open.
      WashHint(FindDeepTransform(root, "WashHint")),
      Btn_Assembly(RequirePart<widgets::Button>(root, "Btn_Assembly")),
      Btn_Unload(RequirePart<widgets::Button>(root, "Btn_Unload")),
      Btn_Upgrade(rules.attributes ? RequirePart<widgets::Button>(root, "Btn_Upgrade") : nullptr),
      Btn_Activate(rules.attributes ? RequirePart<widgets::Button>(root, "Btn_Activate") : nullptr),
      Btn_Replace(RequirePart<widgets::Button>(root, "Btn_Replace")),
      Btn_Star(RequirePart<widgets::Button>(root, "Btn_Star")),
      TextParts(RequirePart<widgets::Label>(root, "TextParts")),
      TextParts1(rules.attributes ? RequirePart<widgets::Label>(root, "TextParts1") : nullptr),
      TextEnergy(RequirePart<widgets::Label>(root, "TextEnergy")),
      TextMetal(rules.attributes ? RequirePart<widgets::Label>(root, "TextMetal") : nullptr),
      ResParts(OptionalPart<widgets::Image>(root, "ResParts")),
      ResParts1(OptionalPart<widgets::Image>(root, "ResParts1")),
      card_(RequirePart(root, rules.cardName), rules) {
  // The panel stays hidden until Refresh brings an item.
  SetShown(root, false);
  OnClick("Btn_Assembly", [this] { OnAssembly(); });
  OnClick("Btn_Unload", [this] { OnUnload(); });
  OnClick("Btn_Resolve", [this] { OnBtnResolve(); });
  OnClick("Btn_Replace", [this] { OnBtnReplace(); });
  OnClick("Btn_Star", [this] { OnStar(); });
  // The remaining buttons belong to gear with attributes; the members above are null for the same
  // rules.
  if (!rules.attributes) return;
  OnClick("Btn_Upgrade", [this] { OnUpgrade(); });
  OnClick("Btn_Activate", [this] { OnActivate(); });
  OnClick("Btn_Washing", [this] { OnWashing(); });
}

void UI_GearPanel::Refresh(const std::shared_ptr<ItemInfoBase>& item, int32_t viewindex, int32_t slot) {
  // Without an item the panel forgets the old one as well as hiding, so a handler that still runs
  // finds null and returns.
  if (!item) {
    SetShown(root_.get(), false);
    m_ItemInfo.reset();
    ViewIndex = -1;
    return;
  }
  ViewIndex = viewindex;
  Slot = slot;
  m_ItemInfo = item;
  RefreshItem();
}

void UI_GearPanel::SetSlot(int32_t slot) {
  // The slot decides between the assemble and replace buttons, so the item is drawn again.
  Slot = slot;
  RefreshItem();
}

void UI_GearPanel::RefreshItem() {
  if (!m_ItemInfo) return;
  auto& item = *m_ItemInfo;
  card_.RefreshItem(m_ItemInfo);
  // These buttons are hidden first and the fitting ones shown below, so nothing is left over from
  // the item before. Btn_Star is not in the list: it is set only for gear with attributes.
  for (auto* b : {Btn_Assembly, Btn_Unload, Btn_Replace, Btn_Upgrade, Btn_Activate})
    SetShown(NodeOf(b), false);
  SetShown(root_.get(), true);
  auto& bag = GameApp::Models().bag;
  const int32_t partsId = rules_.partsId(item);
  const int64_t owned = bag.GetMatItemNum(partsId, kNoQuality);
  for (auto* image : {ResParts, ResParts1})
    if (image) SetItemSprite(image, "Item_" + std::to_string(partsId));
  int32_t parts = 0, energy = 0;
  // One price serves activating, upgrading and raising the star, whichever of them the item is due
  // for.
  rules_.stepCost(item, parts, energy);
  const auto& res = bag.BasicRes();
  SetText(TextEnergy, NeedHave(energy, res.menergy()));
  SetText(TextParts, NeedHave(parts, owned));
  if (auto* gear = Attributes()) {
    SetShown(NodeOf(Btn_Star), false);
    SetShown(WashRoot.get(), false);
    const int32_t level = gear->m_ArchItem().level();
    // Below its activation level an item offers only activation and the hint; from that level on
    // it offers upgrading and washing.
    SetShown(WashHint.get(), level < gear->m_ActivateLevel);
    if (level < gear->m_ActivateLevel) {
      SetShown(NodeOf(Btn_Activate), true);
    } else {
      SetShown(NodeOf(Btn_Upgrade), true);
      SetShown(WashRoot.get(), true);
      // The star button takes the place of upgrading when a kGold item has reached its own maximum
      // and that is still below the role limit. With activation level 3, maximum 20 and limit 50,
      // level 19 shows upgrade and level 20 shows star.
      if (gear->Quality() == kGold && level > gear->m_ActivateLevel && level < GameDef::m_MaxRoleLevel &&
          level == gear->m_MaxLevel) {
        SetShown(NodeOf(Btn_Star), true);
        SetShown(NodeOf(Btn_Upgrade), false);
      }
    }
    int32_t washParts = 0, metal = 0;
    gear->GetWashingNum(washParts, metal);
    SetText(TextParts1, NeedHave(washParts, owned));
    SetText(TextMetal, NeedHave(metal, res.mmetal()));
  }
  // A worn item can only be taken off. Otherwise assembling needs both an empty slot, with a value
  // below 2, and no conflicting slot, for which repeat gives -1; in any other case the item has to
  // replace one.
  if (item.m_ArchItem().itemstate() == static_cast<int32_t>(eItemState::Using))
    SetShown(NodeOf(Btn_Unload), true);
  else if (rules_.slot(Slot) < 2 && rules_.repeat(item) == -1)
    SetShown(NodeOf(Btn_Assembly), true);
  else
    SetShown(NodeOf(Btn_Replace), true);
}

// Takes the price without checking it, so callers compare both amounts with the stock first. It
// also needs m_ItemInfo to be set, as the kind of parts comes from that item.
void UI_GearPanel::Pay(int32_t parts, int32_t energy) {
  auto& bag = GameApp::Models().bag;
  if (auto mat = bag.GetMatItem(rules_.partsId(*m_ItemInfo), kNoQuality))
    bag.RemoveMaterialItem(mat->ID(), parts);
  bag.ChangeBasicRes(eItemType::Energy, -energy, false, false);
}

void UI_GearPanel::OnUnload() {
  Click();
  if (!m_ItemInfo) return;
  // The item's state and the slot both change before the event, so listeners that redraw find them
  // in agreement.
  SetState(*m_ItemInfo, eItemState::Normal);
  rules_.uninstall(m_ItemInfo->ID());
  Refreshed(rules_, m_ItemInfo->ID());
}

void UI_GearPanel::OnAssembly() {
  Click();
  if (!m_ItemInfo) return;
  const uint64_t held = rules_.slot(Slot);
  // The assemble button shows only for a slot value below 2, so an occupied slot is logged as an
  // error. The old item is still set back to Normal, or two items would be marked as worn for one
  // slot.
  if (held > 1) {
    log::Error("OnAssembly Error! Stationindex={}", Slot);
    if (auto old = FindGear(held)) SetState(*old, eItemState::Normal);
  }
  SetState(*m_ItemInfo, eItemState::Using);
  rules_.install(Slot, m_ItemInfo->ID());
  Refreshed(rules_, m_ItemInfo->ID());
}

void UI_GearPanel::OnActivate() {
  Click();
  if (!Attributes()) return;
  int32_t parts = 0, energy = 0;
  // The price is read while the item is still at its old level, because stepCost works from the
  // item itself.
  rules_.stepCost(*m_ItemInfo, parts, energy);
  auto& bag = GameApp::Models().bag;
  if (bag.GetMatItemNum(rules_.partsId(*m_ItemInfo), kNoQuality) < parts ||
      bag.BasicRes().menergy() < energy) {
    Tip("激活所需的资源不足！");
    return;
  }
  // A shared copy keeps the item alive for the rest of the handler, even if a listener gives the
  // panel another one.
  auto item = m_ItemInfo;
  // One tap adds one level, so an item several levels short of activation is paid for step by
  // step.
  item->m_ArchItem().set_level(item->m_ArchItem().level() + 1);
  item->Refresh();
  Pay(parts, energy);
  Refreshed(rules_, item->ID());
  card_.Frame().LevelUpEffect();
}

void UI_GearPanel::OnUpgrade() {
  Click();
  auto* item = Attributes();
  if (!item) return;
  const int32_t level = item->m_ArchItem().level();
  int32_t parts = 0, energy = 0;
  rules_.stepCost(*item, parts, energy);
  auto& bag = GameApp::Models().bag;
  // The limits come before the stock: the item's own maximum, then the cap from the rules, then
  // the resources. The player is told only the first that fails.
  if (level >= item->m_MaxLevel) {
    Tip("已经升到最高等级！");
  } else if (level >= rules_.levelCap()) {
    Tip(rules_.capTip);
  } else if (bag.GetMatItemNum(rules_.partsId(*item), kNoQuality) < parts ||
             bag.BasicRes().menergy() < energy) {
    Tip("升级所需的资源不足！");
  } else {
    // UpgradeProperty picks the row that rises and returns its index; an index outside 0 to 6
    // flashes the frame alone.
    const int32_t row = item->UpgradeProperty();
    Pay(parts, energy);
    Refreshed(rules_, item->ID());
    card_.Frame().LevelUpEffect();
    if (row >= 0 && row < kRows) card_.PropUpEffect(row);
  }
}

void UI_GearPanel::OnStar() {
  if (!m_ItemInfo) return;
  auto item = m_ItemInfo;
  const int32_t realm = GameApp::Models().role.ArchRole().realm();
  int32_t parts = 0, energy = 0;
  rules_.stepCost(*item, parts, energy);
  auto& bag = GameApp::Models().bag;
  // The realm is tested before the stock, so a player who lacks both is told about the realm.
  if (!rules_.gradeAllowed(*item, realm)) {
    Tip(rules_.realmTip);
  } else if (bag.GetMatItemNum(rules_.partsId(*item), kNoQuality) < parts ||
             bag.BasicRes().menergy() < energy) {
    Tip("升品所需的资源不足！");
  } else {
    Pay(parts, energy);
    // The rules turn the current star value into the next one; it is not assumed to be a plain
    // step of one.
    item->SetStartnum(rules_.nextStar(item->m_ArchItem().startnum()));
    item->Refresh();
    Refreshed(rules_, item->ID());
    card_.Frame().CompoundEffect();
  }
}

void UI_GearPanel::OnWashing() {
  auto* item = Attributes();
  if (!item) return;
  // The result is -1 when no usable row is chosen and 0 for the main property, which cannot be
  // washed; that leaves rows 1 to 6.
  const int32_t row = card_.SelectedRow();
  int32_t parts = 0, metal = 0;
  item->GetWashingNum(parts, metal);
  auto& bag = GameApp::Models().bag;
  if (row < 0) {
    Tip("请先选择要洗练的属性！");
  } else if (row == 0) {
    Tip("主属性不能洗练！");
  } else if (bag.GetMatItemNum(rules_.partsId(*item), kNoQuality) < parts ||
             bag.BasicRes().mmetal() < metal) {
    Tip("洗练所需的资源不足！");
  } else {
    item->WashingProperty(row);
    // Washing costs metal and not energy, so the payment is made here and not through Pay.
    if (auto mat = bag.GetMatItem(rules_.partsId(*item), kNoQuality))
      bag.RemoveMaterialItem(mat->ID(), parts);
    bag.ChangeBasicRes(eItemType::Metal, -metal, false, true);
    Refreshed(rules_, item->ID());
    card_.PropWashEffect(row);
  }
}

void UI_GearPanel::OnBtnResolve() {
  Click();
  if (!m_ItemInfo) return;
  auto item = m_ItemInfo;
  // A worn item is refused, since resolving it would leave its id in the slot.
  if (item->m_ArchItem().itemstate() == static_cast<int32_t>(eItemState::Using)) {
    Tip(rules_.wornTip);
    return;
  }
  // The index is copied now because the answer to the message box may come after the panel has
  // moved to another item; the lambda holds the item for the same reason.
  const int32_t index = ViewIndex;
  auto resolve = [this, item, index] {
    rules_.resolve(*item);
    EventMgr::Dispatch(*rules_.indexEvent, index);
  };
  // Ordinary items are resolved at once; only rare ones ask first.
  if (!item->IsRare()) {
    resolve();
    return;
  }
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::OK_Cancel, rules_.rareAsk), resolve);
}

void UI_GearPanel::OnBtnReplace() {
  if (!m_ItemInfo) return;
  // A conflicting slot wins over the selected one: if repeat gives 2 while slot 4 is selected, the
  // dialog offers to replace what is in slot 2.
  const int32_t other = rules_.repeat(*m_ItemInfo);
  scope().Run(Replace(m_ItemInfo, other != -1 ? other : Slot));
}

// The item is passed by value so that it stays owned while the dialog loads.
Task<> UI_GearPanel::Replace(GearView item, int32_t slot) {
  // A second tap meets the dialog that is still loading and waits for the same one.
  UIExtension::WindowRef opened = co_await UIExtension::OpenUIAsync(rules_.replaceDialog);
  auto* dialog = dynamic_cast<GearReplaceDlg*>(opened.get());
  if (!dialog) co_return;
  // The slot is read after the wait, so the dialog shows what is worn at that moment.
  dialog->SetInfo(FindGear(rules_.slot(slot)), item, slot);
}

// --- the replace dialog ---

GearReplaceDlg::GearReplaceDlg(std::string_view asset, const GearRules& rules, std::string_view card0,
                               std::string_view card1)
    : UIBase(asset, eUIGroup::Dialog), rules_(rules), cardNames_{std::string(card0), std::string(card1)} {}

void GearReplaceDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // The cards look up their parts below the window's node, so they are built here and not in the
  // constructor. SetInfo uses both and must come after this.
  card0_ = std::make_unique<UI_GearCard>(RequirePart(node(), cardNames_[0]), rules_);
  card1_ = std::make_unique<UI_GearCard>(RequirePart(node(), cardNames_[1]), rules_);
  SetText(RequirePart<widgets::Label>(RequirePart(node(), "Btn_Replace"), "Text"), "替换");
}

void GearReplaceDlg::AddListener() {
  UIBase::AddListener();
  auto close = [this] {
    Click();
    DoClose();
  };
  OnClick("Button_Dimed", close);
  OnClick("Btn_Cancel", close);
  OnClick("Btn_Replace", [this] { OnReplace(); });
}

void GearReplaceDlg::SetInfo(GearView now, GearView candidate, int32_t slot) {
  m_ItemInfo0 = std::move(now);
  m_ItemInfo1 = std::move(candidate);
  m_ReplaceIndex = slot;
  card0_->RefreshItem(m_ItemInfo0);
  card1_->RefreshItem(m_ItemInfo1);
}

void GearReplaceDlg::OnReplace() {
  Click();
  if (!m_ItemInfo1) return;
  // The old item is released before the new one is marked, so if both were the same item it would
  // still end as Using.
  if (m_ItemInfo0) SetState(*m_ItemInfo0, eItemState::Normal);
  SetState(*m_ItemInfo1, eItemState::Using);
  rules_.install(m_ReplaceIndex, m_ItemInfo1->ID());
  Refreshed(rules_, m_ItemInfo1->ID());
  // Saved after the slot and both states have changed, so the stored game holds the finished swap.
  GameApp::Archives().SaveGameData();
  DoClose();
}

}  // namespace kestrune
