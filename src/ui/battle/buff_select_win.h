#pragma once
// The buff choice of a wave battle: three cards, each a new skill, sigil or assist for this
// attempt or the next level of one already taken. The player takes one (or, once an attempt,
// all three for a video) and the battle resumes; new cards can be drawn once free, then for
// diamonds or a video. With automatic picking the first card is taken after 2.2 s.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"
#include "model/battle/dynamic_model.h"

namespace kestrune {

namespace widgets {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace widgets
enum class eAdIndex : int;
enum class eAdResultType : int;
enum class eUISetting : int;

class UI_BuffCard {
 public:
  using Click = std::function<void(int32_t buffid)>;
  void Init(scene::Node* trans, const DRandomBuff& buff, Click callback);
  void SetInfo(const DRandomBuff& buff);
  void AutoSelect(bool ison);
  void OnButtonClick();
  void Destroy();
  const DRandomBuff& Buff() const { return DBuff; }

 private:
  scene::NodeRef m_transform;
  widgets::Button* Btn_Refresh = nullptr;
  Click mOnClickItemCallBack;
  scene::NodeRef TransImgNew;
  widgets::Label *TextName = nullptr, *TextDesc = nullptr, *TextKind = nullptr;
  widgets::Image *ImgIcon = nullptr, *ImgTick = nullptr, *Mask = nullptr;
  DRandomBuff DBuff;
  int32_t TimerId = -1;
  std::unique_ptr<Scope> scope_;
};

class BuffSelectWin : public UIBase {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_BuffSelectDlg/BuffSelectDlg.prefab";

  BuffSelectWin() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void RefreshBuff();
  void PlaceButtons();
  void OnBuffCardClick(int32_t buffid);
  void OnClose() { DoClose(); }
  // The card text of a buff row: "\n" breaks lines and the parameters fill their places.
  static std::string CardText(const cfg::DynamicPropertyData& d);
  // What a card gives, named at its foot: a new skill, a skill's next level, a sigil or an aid.
  static std::string_view CardKind(int32_t buff_id);

 private:
  void OnAdResult(eAdIndex index, eAdResultType result, int32_t, int32_t);
  void OnSettingChanged(eUISetting setting, bool on);
  void TakeAll();

  std::array<UI_BuffCard, 3> cards_;
  std::array<scene::NodeRef, 3> trans_;
  scene::NodeRef Button_Mask, BtnRoot;
  widgets::Label* TextNum = nullptr;
  widgets::Button *BtnVideo = nullptr, *BtnDiamond = nullptr, *BtnSel = nullptr, *BtnAll = nullptr;
  int32_t MaxSelNum = 5;
  std::vector<DRandomBuff> buffs;
  bool chosen_ = false;
};

}  // namespace kestrune
