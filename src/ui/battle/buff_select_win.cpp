/*
 * Deals up to three cards from the dynamic model's random draw, shows them and closes after a
 * single choice. OnInit binds the prefab's parts and calls RefreshBuff, which each redraw calls
 * again once RandomNum has been raised. A tap, the automatic timer and an empty draw all end in
 * OnBuffCardClick, while a verified video reward for the whole table ends in TakeAll. Both paths
 * share chosen_, so only the first to arrive counts, and both dispatch UI_BuffSelectClose before
 * closing the window.
 */
#include "ui/battle/buff_select_win.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/ui_setting.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/tween/builders.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "services/sdk/sdk_types.h"
#include "services/sound/sound_extension.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

GameModel& M() { return GameApp::Models(); }

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty: it would match at each position and the loop
// would not end.
void Replace(std::string& s, std::string_view what, const std::string& with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

}  // namespace

// --- a card ---

void UI_BuffCard::Init(scene::Node* trans, const DRandomBuff& buff, Click callback) {
  // RefreshBuff calls Init on the same card for each redraw, so the previous deal's timer, tick
  // tween and scope have to go before new ones are made.
  Destroy();
  scope_ = std::make_unique<Scope>();
  m_transform = trans;
  Btn_Refresh = trans ? trans->Get<widgets::Button>() : nullptr;
  mOnClickItemCallBack = std::move(callback);
  TransImgNew = RequirePart(trans, "ImgNew");
  TextName = RequirePart<widgets::Label>(trans, "TextName");
  ImgIcon = RequirePart<widgets::Image>(trans, "ImgIcon");
  TextDesc = RequirePart<widgets::Label>(trans, "TextDesc");
  TextKind = RequirePart<widgets::Label>(trans, "TextKind");
  ImgTick = RequirePart<widgets::Image>(trans, "ImgTick");
  Mask = RequirePart<widgets::Image>(trans, "Mask");
  if (ImgTick) SetShown(&ImgTick->node(), false);
  if (Btn_Refresh) Btn_Refresh->on_click.Connect(*scope_, [this] { OnButtonClick(); });
  SetInfo(buff);
}

void UI_BuffCard::SetInfo(const DRandomBuff& buff) {
  // Stored before the lookup, so a click reports this id even when the table has no row for it;
  // the pictures and texts are then left as they were.
  DBuff = buff;
  const auto& table = GameApp::Config().Tables().TbDynamicPropertyData();
  const auto* d = table.GetOrDefault(buff.BuffId);
  if (!d) return;
  SetShown(TransImgNew.get(), buff.IsNew);
  if (buff.BuffId > 4999) {
    SetItemSprite(ImgIcon, fmt::format("Item_{}", static_cast<int32_t>(d->Param1.z)));
    SetItemSprite(Mask, buff.BuffId < 8100 ? "Mask" : "Frame_ItemFrame07_n");
  } else {
    // A new skill's own row holds the skill id in Param1.x; for a further level it is read from
    // the base buff's row.
    const auto* row = buff.IsNew ? d : table.GetOrDefault(buff.BaseBuffId);
    const auto skill = row ? M().skills.GetSkillItem(static_cast<int32_t>(row->Param1.x)) : nullptr;
    if (skill) SetItemSprite(ImgIcon, skill->IconPath());
    SetItemSprite(Mask, "Mask");
  }
  SetText(TextName, d->BuffName);
  SetText(TextDesc, BuffSelectWin::CardText(*d));
  SetText(TextKind, std::string(BuffSelectWin::CardKind(buff.BuffId)));
}

void UI_BuffCard::AutoSelect(bool ison) {
  if (!scope_) return;
  if (ison) {
    if (ImgTick) {
      SetShown(&ImgTick->node(), true);
      ImgTick->color = {1, 1, 1, 0};
      tween::Tint(*ImgTick, glm::vec4(1), 0.5f)
          .SetDelay(1.2f)
          .SetEase(tween::Ease::OutSine)
          .SetOwner(*scope_);
    }
    TimerId = GameApp::Timer().AddOnceTimer(*scope_, 2200, [this] {
      // Cleared before the click, which may close the window, so that no later cleanup tries to
      // cancel a timer that has already fired.
      TimerId = -1;
      OnButtonClick();
    });
    return;
  }
  if (ImgTick) {
    SetShown(&ImgTick->node(), false);
    tween::Kill(&ImgTick->node());
  }
  if (TimerId >= 0) GameApp::Timer().CancelTimer(TimerId);
  TimerId = -1;
}

void UI_BuffCard::OnButtonClick() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (mOnClickItemCallBack) mOnClickItemCallBack(DBuff.BuffId);
}

// Can be called repeatedly, also before the first Init: the timer id is reset and the scope is
// simply empty the second time.
void UI_BuffCard::Destroy() {
  if (TimerId >= 0 && scope_) GameApp::Timer().CancelTimer(TimerId);
  TimerId = -1;
  if (ImgTick) tween::Kill(&ImgTick->node());
  scope_.reset();
}

// --- the window ---

std::string BuffSelectWin::CardText(const cfg::DynamicPropertyData& d) {
  std::string text = d.DescStr;
  // The table text holds a backslash followed by the letter n, which becomes a real line break
  // here.
  Replace(text, "\\n", "\n");
  // The casts drop the fraction, so a parameter of 12.7 is shown as 12.
  const auto x = std::to_string(static_cast<int32_t>(d.Param1.x)),
             y = std::to_string(static_cast<int32_t>(d.Param1.y));
  if (d.Type == 1) return text;
  if (d.Type == 6 || d.Type == 14 || d.Type == 15) {
    Replace(text, "{val1}", x);
    Replace(text, "{val2}", y);
  } else {
    Replace(text, "{val}", x);
  }
  return text;
}

// The ranges are tested from the top down: 8100 is an assist, 8099 a sigil. Below 5000 the last
// two digits decide, so 1200 is a new skill and 1203 a further level.
std::string_view BuffSelectWin::CardKind(int32_t buff_id) {
  if (buff_id >= 8100) return "辅助";
  if (buff_id >= 5000) return "符印";
  return buff_id % 100 == 0 ? "新功法" : "功法精进";
}

void BuffSelectWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  buffs.clear();
  // Must be reset before RefreshBuff, since an empty draw closes the window through
  // OnBuffCardClick, which does nothing once this is set.
  chosen_ = false;
  const auto* level = M().scene.SelLevelData;
  MaxSelNum = level && level->MaxBuffLv > 20 ? 8 : 5;
  for (size_t i = 0; i < trans_.size(); ++i) trans_[i] = RequirePart(root, fmt::format("BuffCard{}", i));
  Button_Mask = RequirePart(root, "Button_Mask");
  BtnRoot = RequirePart(root, "BtnRoot");
  TextNum = RequirePart<widgets::Label>(root, "TextNum");
  BtnVideo = RequirePart<widgets::Button>(root, "BtnVideo");
  BtnDiamond = RequirePart<widgets::Button>(root, "BtnDiamond");
  BtnSel = RequirePart<widgets::Button>(root, "BtnSel");
  BtnAll = RequirePart<widgets::Button>(root, "BtnAll");
  for (auto [button, text] : {std::pair{BtnSel, "免费刷新"},
                              {BtnVideo, "视频刷新"},
                              {BtnDiamond, "10钻刷新"},
                              {BtnAll, "全部领取"}})
    if (button) SetText(RequirePart<widgets::Label>(&button->node(), "Text"), text);
  SetShown(Button_Mask.get(), true);
  SetShown(BtnRoot.get(), true);
  // Settled before RefreshBuff, because PlaceButtons lays out only the buttons that are active.
  // TakeAll raises the counter, which keeps the button hidden from then on.
  if (BtnAll) SetShown(&BtnAll->node(), M().runTime.AllbuffSel <= 0);
  RefreshBuff();
}

void BuffSelectWin::RefreshBuff() {
  auto& dyn = M().dynamic;
  SetText(TextNum, fmt::format("已刷新 {}/{}", dyn.RandomNum, MaxSelNum));
  const bool free = dyn.RandomNum <= 0;
  if (BtnSel) SetShown(&BtnSel->node(), free);
  if (BtnDiamond) SetShown(&BtnDiamond->node(), !free);
  if (BtnVideo) SetShown(&BtnVideo->node(), !free);
  PlaceButtons();
  // Stays up until the last slot's fade ends, 2 * 0.12 + 0.3 = 0.54 s after the deal.
  SetShown(Button_Mask.get(), true);
  buffs = dyn.RandomBuff();
  for (size_t i = 0; i < cards_.size(); ++i) {
    const bool has = i < buffs.size();
    SetShown(trans_[i].get(), has);
    if (has) cards_[i].Init(trans_[i].get(), buffs[i], [this](int32_t id) { OnBuffCardClick(id); });
  }
  for (size_t i = 0; i < trans_.size(); ++i) {
    if (!trans_[i]) continue;
    auto& group = trans_[i]->GetOrAdd<widgets::CanvasGroup>();
    // A fade still running from the previous deal would otherwise work against this one, and its
    // completion could hide the mask early.
    tween::Kill(static_cast<tween::AlphaTarget*>(&group));
    group.alpha = 0;
    auto& fade =
        tween::Fade(group, 1, 0.3f).SetDelay(0.12f * static_cast<float>(i)).SetEase(tween::Ease::OutCubic);
    fade.SetOwner(scope());
    // Tied to the last slot, not the last dealt card, so the mask also goes when fewer than three
    // cards were drawn.
    if (i + 1 == trans_.size()) fade.OnComplete([this] { SetShown(Button_Mask.get(), false); });
  }
  if (buffs.empty()) {
    // Every line is used up: nothing to choose, the battle simply goes on, and the window
    // closes without showing its title over an empty table.
    for (auto& child : node()->children()) SetShown(child.get(), false);
    // Id 0 stands for no choice: it skips OnSelBuff but still sends the close event.
    OnBuffCardClick(0);
    return;
  }
  if (M().setting.IsAutoSelSkill()) {
    SetShown(BtnRoot.get(), false);
    cards_[0].AutoSelect(true);
  }
}

// The shown buttons side by side, 330 apart, the row centred under the cards.
void BuffSelectWin::PlaceButtons() {
  std::vector<scene::Node*> shown;
  for (auto* button : {BtnVideo, BtnSel, BtnDiamond, BtnAll})
    if (button && button->node().active_self()) shown.push_back(&button->node());
  // Three buttons start at -330 and sit at -330, 0 and 330; two sit at -165 and 165. With none
  // shown the loop does not run and this value goes unused.
  const float first = -165.f * static_cast<float>(shown.size() - 1);
  for (size_t i = 0; i < shown.size(); ++i) Anchor(shown[i], {first + 330.f * static_cast<float>(i), 0});
}

void BuffSelectWin::OnBuffCardClick(int32_t buffid) {
  if (chosen_) return;
  // Set before anything is dispatched, so a second tap or the timer cannot take another card while
  // the window closes.
  chosen_ = true;
  if (buffid > 0) M().dynamic.OnSelBuff(buffid);
  EventMgr::Dispatch(EventDefine::UI_BuffSelectClose);
  DoClose();
}

void BuffSelectWin::TakeAll() {
  if (chosen_ || buffs.empty()) return;
  chosen_ = true;
  M().runTime.AllbuffSel += 1;
  // Every card counts, equal ones too: each is taken as if tapped, in card order.
  for (const auto& b : buffs) M().dynamic.OnSelBuff(b.BuffId);
  EventMgr::Dispatch(EventDefine::UI_BuffSelectClose);
  DoClose();
}

void BuffSelectWin::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::Sdk_StoreShow_Result, &BuffSelectWin::OnAdResult);
  Listen(EventDefine::UI_SettingChanged, &BuffSelectWin::OnSettingChanged);
  OnClick("BtnSel", [this] {
    M().dynamic.RandomNum += 1;
    RefreshBuff();
  });
  // Only asks for the video here; RandomNum rises in OnAdResult once the reward is verified, so an
  // abandoned video uses up no redraw.
  OnClick("BtnVideo", [this] {
    if (M().dynamic.RandomNum < MaxSelNum)
      EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::RefreshBuff, 0);
    else
      MessageBox::Instance().ShowTip("刷新次数已经用完");
  });
  OnClick("BtnDiamond", [this] {
    auto& dyn = M().dynamic;
    // Both checks come before the diamonds are taken, so a refused redraw costs nothing. The free
    // redraw counts towards the limit too: with a limit of 5, one free and four paid ones fit.
    if (dyn.RandomNum >= MaxSelNum) return MessageBox::Instance().ShowTip("刷新次数已经用完！");
    if (M().bag.BasicRes().mdiamond() <= 9) return MessageBox::Instance().ShowTip("钻石不足！");
    M().bag.ChangeBasicRes(eItemType::Diamond, -10, false, false);
    dyn.RandomNum += 1;
    SetText(TextNum, fmt::format("已刷新 {}/{}", dyn.RandomNum, MaxSelNum));
    RefreshBuff();
  });
  OnClick("BtnAll", [] { EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::AllBuffSel, 0); });
}

void BuffSelectWin::OnAdResult(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  if (result != eAdResultType::RewardVerify) return;
  if (index == eAdIndex::RefreshBuff) {
    M().dynamic.RandomNum += 1;
    RefreshBuff();
  } else if (index == eAdIndex::AllBuffSel) {
    TakeAll();
  }
}

// Lets a change of the setting start or cancel the pending pick while the cards are on the table.
void BuffSelectWin::OnSettingChanged(eUISetting setting, bool on) {
  if (setting == eUISetting::AutoSelSkill && !buffs.empty()) cards_[0].AutoSelect(on);
}

// The card timers and fades call back into this window, so they are stopped before the base class
// finishes the removal.
void BuffSelectWin::RemoveListener() {
  for (auto& c : cards_) c.Destroy();
  for (auto& t : trans_)
    if (t)
      if (auto* g = t->Get<widgets::CanvasGroup>()) tween::Kill(static_cast<tween::AlphaTarget*>(g));
  UIBase::RemoveListener();
}

}  // namespace kestrune
