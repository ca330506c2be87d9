/*
 * Plays the text and curtain steps of the tutorial, reading the current step from the guide each
 * time rather than keeping a copy. SetInfo resets the window and picks a curtain, a prologue or a
 * spoken line; TypeText writes the text out gradually, and the two weak tween pointers tell OnSkip
 * whether it is still running. OnSkip is the way forward: it completes running text first, and
 * otherwise advances the guide and either shows the next step here or closes the window. Curtains
 * reach it through FinishCurtain when their fade ends.
 */
#include "ui/hub/tutorial/dialog_win.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/utf16.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "platform/widgets/text/text_layout.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/tutorial/guide_manager.h"
#include "ui/hub/tutorial/guide_progress.h"

namespace kestrune {
namespace {

constexpr float kPulseScale = 1.8f, kRestScale = 1.5f;
constexpr glm::vec4 kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

template <class T>
T* Find(scene::Node* root, std::string_view name) {
  scene::Node* n = root ? root->FindDeep(name) : nullptr;
  if (!n) log::Error("DialogWin: no node '{}'", name);
  return n ? n->Get<T>() : nullptr;
}

void Show(scene::Node* n, bool on) {
  if (n) n->SetActive(on);
}
template <class T>
void Show(T* c, bool on) {
  if (c) c->node().SetActive(on);
}

// Prologue is not counted, so reaching such a step from OnSkip closes this window and hands over
// to the guide manager instead of showing it in place.
bool IsText(const cfg::GuideData* step) {
  if (!step) return false;
  auto t = static_cast<eGuideType>(step->GuideType);
  return t == eGuideType::Interlude || t == eGuideType::Dialogue || t == eGuideType::Curtain;
}

// A parameter the step does not list reads as 0, so a curtain without parameters runs as kind 0.
int32_t Param(const cfg::GuideData& step, size_t i) { return i < step.Params.size() ? step.Params[i] : 0; }

}  // namespace

std::string DialogWin::GuideSprite(std::string_view kind, int32_t n) {
  return fmt::format("guide/{}_{}", kind, n);
}

const cfg::GuideData* DialogWin::Step() const { return tutorial::Guide().CurStepInfo(); }

void DialogWin::OnInit(const std::any& user_data) {
  const int32_t chapter = tutorial::Chapter();
  if (chapter == 1) UIExtension::CloseUI("StartWin");
  if (chapter == 5) EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  tTextConversation.reset();
  tPrologueTextConversation.reset();
  const cfg::GuideData* step = Step();
  // The opening fade is settled before the base OnInit runs. It is dropped in chapters 1 and 2,
  // and when the step is a curtain of kind 2, which begins fully black and would otherwise let the
  // scene show through first.
  FadeIn = 0.3f;
  if (chapter <= 2 ||
      (step && step->GuideType == static_cast<int32_t>(eGuideType::Curtain) && Param(*step, 0) == 2))
    FadeIn = 0;
  UIBase::OnInit(user_data);

  scene::Node* root = node();
  Button_Dimed = Find<widgets::Button>(root, "Button_Dimed");
  BtnSkip = Find<widgets::Button>(root, "BtnSkip");
  PrologueBtnSkip = Find<widgets::Button>(root, "PrologueBtnSkip");
  ImgBgRoot = root ? root->FindDeep("ImgBgRoot") : nullptr;
  Label_l = root ? root->FindDeep("Label_l") : nullptr;
  Label_r = root ? root->FindDeep("Label_r") : nullptr;
  FaceRoot = root ? root->FindDeep("FaceRoot") : nullptr;
  PrologueRoot = root ? root->FindDeep("PrologueRoot") : nullptr;
  ImageBg = Find<widgets::Image>(root, "ImageBg");
  Face_l = Find<widgets::Image>(root, "Face_l");
  Face_r = Find<widgets::Image>(root, "Face_r");
  ImgCurtain = Find<widgets::Image>(root, "ImgCurtain");
  Name_l = Find<widgets::Label>(root, "Name_l");
  Name_r = Find<widgets::Label>(root, "Name_r");
  TextConversation = Find<widgets::Label>(root, "TextConversation");
  PrologueText = Find<widgets::Label>(root, "PrologueText");
  Show(ImgBgRoot.get(), false);
  Show(Face_l, false);
  Show(Face_r, false);
  Show(Label_l.get(), false);
  Show(Label_r.get(), false);
  SetInfo();
}

void DialogWin::AddListener() {
  UIBase::AddListener();
  for (const char* name : {"BtnSkip", "Button_Dimed", "PrologueBtnSkip"}) OnClick(name, [this] { OnSkip(); });
}

void DialogWin::RemoveListener() {
  for (scene::Component* c : std::initializer_list<scene::Component*>{Face_l, Face_r, TextConversation,
                                                                      PrologueText, BtnSkip, PrologueBtnSkip})
    if (c) tween::Kill(&c->node());
  if (auto t = tTextConversation.lock()) t->Kill();
  if (auto t = tPrologueTextConversation.lock()) t->Kill();
  UIBase::RemoveListener();
}

void DialogWin::SetInfo() {
  const cfg::GuideData* step = Step();
  if (!step) return;
  // The pulse loops without end, so it is killed and the scale put back to 1.5; otherwise the
  // button would enter the next line still swelling.
  if (BtnSkip) {
    tween::Kill(&BtnSkip->node());
    BtnSkip->node().scale = glm::vec3(kRestScale);
  }
  Show(BtnSkip, false);
  if (Button_Dimed) Button_Dimed->SetInteractable(false);
  Show(PrologueRoot.get(), false);
  Show(FaceRoot.get(), false);
  const auto type = static_cast<eGuideType>(step->GuideType);
  if (type == eGuideType::Curtain) return ShowCurtain();
  if (type == eGuideType::Prologue) return ShowPrologue();

  Show(ImgCurtain, false);
  Show(FaceRoot.get(), true);
  const cfg::FaceData* face = tutorial::Face(step->FaceId);
  if (type == eGuideType::Interlude) {
    Show(ImgBgRoot.get(), true);
    if (!SetBackground(Param(*step, 0))) return;
  }
  const std::string name = face ? face->Name : std::string();
  // Location 1 lights the left speaker and greys the right, 2 does the reverse, and any other
  // value changes neither side.
  if (step->FaceLocation == 1) {
    Show(Label_l.get(), true);
    if (Name_l) Name_l->SetText(name);
    SetFace(Face_l);
    SetFaceGray(Face_r);
  } else if (step->FaceLocation == 2) {
    Show(Label_r.get(), true);
    if (Name_r) Name_r->SetText(name);
    SetFace(Face_r);
    SetFaceGray(Face_l);
  }
  // Length is counted in UTF-16 units, not bytes: a text of two common Chinese characters is six
  // bytes in UTF-8 but counts as 2, so typing takes twice kCharSeconds.
  const float seconds = static_cast<float>(utf16::FromUtf8(step->DescStr).size()) * kCharSeconds;
  // The empty value tween serves as a one-second timer that reveals the skip button during long
  // lines; lines of a second or less get the button from Pulse when typing ends.
  if (seconds > 1 && BtnSkip) {
    auto* skip = BtnSkip;
    tween::Value(0, 1, 1, [](float) {}).SetOwner(scope()).OnComplete([skip] {
      skip->node().SetActive(true);
    });
  }
  tTextConversation = TypeText(TextConversation, step->DescStr, seconds, BtnSkip);
}

// Returns a weak pointer, so the window does not keep a finished tween alive; without a label it
// is empty and OnSkip then sees no running text. Completion enables the background button and
// starts the pulse.
std::weak_ptr<tween::Tween> DialogWin::TypeText(widgets::Label* label, const std::string& text, float seconds,
                                                widgets::Button* skip) {
  if (!label) return {};
  label->SetText("");
  auto& t = tween::Type(*label, text, seconds).SetEase(tween::Ease::Linear).SetOwner(scope());
  t.OnComplete([this, skip] {
    if (Button_Dimed) Button_Dimed->SetInteractable(true);
    Pulse(skip);
  });
  return t.shared_from_this();
}

void DialogWin::Pulse(widgets::Button* skip) {
  if (!skip) return;
  skip->node().SetActive(true);
  // Killing first keeps a second pulse from stacking on the first. The endless yoyo then swings
  // between the current scale, normally 1.5, and 1.8.
  tween::Kill(&skip->node());
  tween::ScaleTo(skip->node(), glm::vec3(kPulseScale), 1)
      .SetEase(tween::Ease::InSine)
      .SetLoops(-1, tween::LoopType::Yoyo)
      .SetOwner(scope());
}

bool DialogWin::SetBackground(int32_t n) {
  if (!ImageBg) return false;
  ImageBg->SetSprite(GuideSprite("bg", n));
  ImageBg->color = kWhite;
  return ImageBg->has_sprite();
}

bool DialogWin::SetFace(widgets::Image* img) {
  const cfg::GuideData* step = Step();
  if (!img || !step) return false;
  img->SetSprite(GuideSprite("face", step->FaceId));
  img->node().SetActive(true);
  img->color = GameDef::ColImgGray;
  tween::Tint(*img, kWhite, 0.4f).SetEase(tween::Ease::InSine).SetOwner(scope());
  return img->has_sprite();
}

void DialogWin::SetFaceGray(widgets::Image* img) {
  if (!img || !img->node().active_self()) return;
  tween::Tint(*img, GameDef::ColImgGray, 0.4f).SetEase(tween::Ease::OutSine).SetOwner(scope());
}

void DialogWin::ShowPrologue() {
  const cfg::GuideData* step = Step();
  UIExtension::CloseUI("MaskWin");
  Show(PrologueRoot.get(), true);
  if (PrologueBtnSkip) {
    PrologueBtnSkip->node().SetActive(false);
    PrologueBtnSkip->node().scale = glm::vec3(kRestScale);
  }
  const float seconds = static_cast<float>(utf16::FromUtf8(step->DescStr).size()) * kPrologueCharSeconds;
  // Early skipping needs both a text over two seconds and a step id of 200 or more: a three-second
  // text at step 199 gets its button only when typing ends, at step 200 after one second.
  if (seconds > 2 && step->Id >= 200 && PrologueBtnSkip) {
    auto* skip = PrologueBtnSkip;
    tween::Value(0, 1, 1, [](float) {}).SetOwner(scope()).OnComplete([skip] {
      skip->node().SetActive(true);
    });
  }
  tPrologueTextConversation = TypeText(PrologueText, step->DescStr, seconds, PrologueBtnSkip);
}

// SetInfo has already checked that there is a step, so it is used here without a test. No text is
// typed; the end of the fade moves the tutorial on.
void DialogWin::ShowCurtain() {
  const cfg::GuideData* step = Step();
  if (!ImgCurtain) return;
  ImgCurtain->node().SetActive(true);
  ImgCurtain->color = kBlack;
  auto finish = [this] { FinishCurtain(); };
  switch (Param(*step, 0)) {
    case 0: {
      Show(FaceRoot.get(), false);
      Show(ImgBgRoot.get(), false);
      ImgCurtain->color = GameDef::BlackAlphaZero;
      auto* curtain = ImgCurtain;
      // Closes and reopens: one second to black, 0.2 held, 1.5 to clear, so FinishCurtain runs
      // after about 2.7 seconds.
      tween::Fade(*ImgCurtain, 1, 1)
          .SetEase(tween::Ease::OutCubic)
          .SetOwner(scope())
          .OnComplete([this, curtain, finish] {
            tween::Fade(*curtain, 0, 1.5f)
                .SetDelay(0.2f)
                .SetEase(tween::Ease::InQuad)
                .SetOwner(scope())
                .OnComplete(finish);
          });
      break;
    }
    case 1: {
      Show(FaceRoot.get(), false);
      if (!SetBackground(Param(*step, 1))) return;
      Show(ImgBgRoot.get(), true);
      if (tutorial::Chapter() <= 2) UIExtension::CloseUI("MaskWin");
      const bool slow = Param(*step, 2) == 1;
      // Opens onto a background set beforehand: the black clears in 2 seconds, or in 4 when the
      // third parameter is 1, and the slow form also hides the background at the end.
      tween::Fade(*ImgCurtain, 0, slow ? 4.f : 2.f)
          .SetEase(tween::Ease::InQuad)
          .SetOwner(scope())
          .OnComplete([this, slow, finish] {
            finish();
            if (slow) Show(ImgBgRoot.get(), false);
          });
      break;
    }
    case 2:
      Show(FaceRoot.get(), false);
      Show(ImgBgRoot.get(), false);
      tween::Fade(*ImgCurtain, 0, 1.5f)
          .SetDelay(0.2f)
          .SetEase(tween::Ease::InQuad)
          .SetOwner(scope())
          .OnComplete(finish);
      break;
    default:  // an unknown kind keeps the curtain closed and waits
      log::Error("DialogWin: unknown curtain kind {} at step {}", Param(*step, 0), step->Id);
      break;
  }
}

// No typing tween is running during a curtain, so OnSkip goes straight on to the next step.
void DialogWin::FinishCurtain() {
  Show(FaceRoot.get(), true);
  widgets::Image* curtain = ImgCurtain;
  OnSkip();
  if (curtain) curtain->node().SetActive(false);
}

// A tap during typing only completes the text; it takes another to advance. The alive() test is
// needed besides lock(), because a tween that has ended may still be held elsewhere.
void DialogWin::OnSkip() {
  if (auto t = tTextConversation.lock(); t && t->alive()) {
    t->Kill();
    tTextConversation.reset();
    if (const auto* step = Step(); step && TextConversation) TextConversation->SetText(step->DescStr);
    Pulse(BtnSkip);
    return;
  }
  if (auto t = tPrologueTextConversation.lock(); t && t->alive()) {
    t->Kill();
    tPrologueTextConversation.reset();
    if (const auto* step = Step(); step && PrologueText) PrologueText->SetText(step->DescStr);
    Pulse(PrologueBtnSkip);
    return;
  }
  if (BtnSkip) tween::Kill(&BtnSkip->node());
  if (tutorial::Guide().NextGuide()) {
    Show(ImgBgRoot.get(), false);
    Show(Face_l, false);
    Show(Face_r, false);
    Show(Label_l.get(), false);
    Show(Label_r.get(), false);
  }
  const cfg::GuideData* next = Step();
  if (!next) return DoClose();
  if (!IsText(next)) {
    DoClose();
    GameApp::GuideManager().CheckExecute("0");
    return;
  }
  // In chapter 5 a following text step is not shown here: the battle begins instead, and the true
  // sent with UI_PlayWorld answers the false sent in OnInit.
  if (tutorial::Chapter() == 5) {
    EventMgr::Dispatch(EventDefine::GuideBattleBegin);
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
    SoundExtension::PlayBgm(GameApp::Sound(), SoundDef::BattleBgm1, 3);
    DoClose();
    return;
  }
  if (GameApp::GuideManager().Check("0")) return SetInfo();
  DoClose();
}

}  // namespace kestrune
