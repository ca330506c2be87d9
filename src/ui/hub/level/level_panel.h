#pragma once
// The chapter panel of the level page: five level buttons of one chapter with their numbers,
// locks and stars, the selected level's name as the title, and buttons to page through the
// chapters reached so far. Selection travels on UI_LevelBtnClick: every button marks itself,
// the panel takes the title, the page its start button. The selected level outlives the page,
// so the player finds the page as they left it, unless they have moved on to a new level.
#include <array>
#include <memory>

#include "core/def/game_def.h"
#include "core/ui/ui_control.h"

namespace kestrune {

class UI_BtnLevel : public UIControl {
 public:
  explicit UI_BtnLevel(scene::Node* root);
  void Init() override;
  void AddListener() override;

  void SetInfo(int32_t levelid);
  void SetState();
  void ShowStar(int32_t num);
  void Select(bool on);
  void OnClick();
  void OnUI_LevelBtnClick(int32_t levelid);

  int32_t LevelID = 0;
  bool bSel = false;

 private:
  scene::NodeRef SelImg, LevelText, ImgLock;
  std::array<scene::NodeRef, 3> Stars;
};

class UI_LevelPanel : public UIControl {
 public:
  // Builds the buttons and shows the chapter of the selected level.
  explicit UI_LevelPanel(scene::Node* root);
  void AddListener() override;
  void RemoveListener() override;

  void ResetBtnLevels();
  void RefreshBtnLevels();
  void OnUI_LevelBtnClick(int32_t levelid);
  void SetTitle(std::string_view title);
  void OnButPrev();
  void OnBtnNext();
  void OnBtnTitle();

  // The selected level, kept for the whole run (0 before the first opening).
  static inline int32_t SelLevelID = 0;
  int32_t CurLevelID() const { return SelLevelID; }
  int32_t CurChapterID() const { return SelChapterID; }
  const std::array<std::unique_ptr<UI_BtnLevel>, GameDef::ChapterLevelNum>& Buttons() const {
    return uI_BtnLevels;
  }

 private:
  void Page(int32_t chapter, const char* error);
  void DestroyButtons();

  int32_t SelChapterID = 0;
  scene::NodeRef LevelRoot, ButPrev, ButNext, BtnTitle;
  std::array<std::unique_ptr<UI_BtnLevel>, GameDef::ChapterLevelNum> uI_BtnLevels;
};

}  // namespace kestrune
