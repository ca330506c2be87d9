#pragma once
// The tutorial's text window: an interlude over a full-screen picture, a line of dialogue with
// the speaker's portrait and name, a curtain fading to or from black, or a prologue on a page
// of its own. Text types itself out; the first continue completes it, the next advances the
// tutorial. Following text steps show in place; any other step goes back to the engine.
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/ui_base.h"
#include "platform/scene/node.h"

namespace kestrune {

namespace cfg {
struct GuideData;
}
namespace tween {
class Tween;
}
namespace widgets {
class Button;
class Image;
class Label;
}  // namespace widgets

class DialogWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Guide/DialogWin.prefab";
  static constexpr float kCharSeconds = 0.04f, kPrologueCharSeconds = 0.05f;

  DialogWin() : UIBase(kAsset, eUIGroup::Guide, 0.3f) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  // The sprite that stands for a guide picture path ("…/Bg/gImg_3.png" is "guide/bg_3").
  static std::string GuideSprite(std::string_view kind, int32_t n);

 private:
  void SetInfo();
  void ShowPrologue();
  void ShowCurtain();
  void FinishCurtain();
  bool SetFace(widgets::Image* img);
  void SetFaceGray(widgets::Image* img);
  void OnSkip();
  // Types `text` into `label`; when done, the button pulses and the backdrop takes taps.
  std::weak_ptr<tween::Tween> TypeText(widgets::Label* label, const std::string& text, float seconds,
                                       widgets::Button* skip);
  void Pulse(widgets::Button* skip);
  bool SetBackground(int32_t n);
  const cfg::GuideData* Step() const;

  widgets::Button *Button_Dimed = nullptr, *BtnSkip = nullptr, *PrologueBtnSkip = nullptr;
  scene::NodeRef ImgBgRoot, Label_l, Label_r, FaceRoot, PrologueRoot;
  widgets::Image *ImageBg = nullptr, *Face_l = nullptr, *Face_r = nullptr, *ImgCurtain = nullptr;
  widgets::Label *Name_l = nullptr, *Name_r = nullptr, *TextConversation = nullptr, *PrologueText = nullptr;
  std::weak_ptr<tween::Tween> tTextConversation, tPrologueTextConversation;
};

}  // namespace kestrune
