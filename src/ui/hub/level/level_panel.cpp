/*
 * Builds the level buttons of the selected chapter and keeps buttons and title in step through one
 * broadcast event. A click on an unselected button only dispatches UI_LevelBtnClick, to which the
 * buttons and the panel react; a click on the button already selected opens LevelInfoDlg. Paging
 * changes SelChapterID and SelLevelID together and then refreshes the buttons, which get their
 * level ids before the selection is dispatched. A level id is the chapter times 100 plus the place
 * in it, counted from 1.
 */
#include "ui/hub/level/level_panel.h"

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/level/level_info_dlg.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

constexpr float kButtonStep = 160;

}  // namespace

// --- one level button ---

UI_BtnLevel::UI_BtnLevel(scene::Node* root) { transform = root; }

void UI_BtnLevel::Init() {
  scene::Node* root = transform.get();
  SelImg = hub::FindNode(root, "SelectImg");
  LevelText = hub::FindNode(root, "LevelText");
  ImgLock = hub::FindNode(root, "ImgLock");
  for (int i = 0; i < 3; ++i) Stars[i] = hub::FindNode(root, "Star" + std::to_string(i));
  hub::SetActive(SelImg.get(), false);
  bSel = false;
}

void UI_BtnLevel::AddListener() {
  if (auto* button = transform ? transform->Get<widgets::Button>() : nullptr)
    ListenerOwner::OnClick(*button, [this] { OnClick(); });
  Listen(EventDefine::UI_LevelBtnClick, &UI_BtnLevel::OnUI_LevelBtnClick);
}

void UI_BtnLevel::SetInfo(int32_t levelid) {
  LevelID = levelid;
  // The last two digits are the place in the chapter: level 203 shows 3.
  hub::SetText(LevelText.get(), std::to_string(levelid % 100));
  SetState();
}

void UI_BtnLevel::SetState() {
  // The current level itself stays open; only levels beyond it are locked, and those hide their
  // number and stars.
  if (hub::CurLevelId() < LevelID) {
    hub::SetActive(LevelText.get(), false);
    hub::SetActive(ImgLock.get(), true);
    ShowStar(-1);
    return;
  }
  hub::SetActive(LevelText.get(), true);
  hub::SetActive(ImgLock.get(), false);
  const auto& infos = hub::Player().levelinfos();
  auto it = infos.find(LevelID);
  ShowStar(it == infos.end() ? -1 : it->second.starnum());
}

// Shows the stars up to index num: -1 shows none, 0 the first, 2 all three. SetState passes -1 for
// locked levels and for levels without a record.
void UI_BtnLevel::ShowStar(int32_t num) {
  for (int i = 0; i < 3; ++i) hub::SetActive(Stars[i].get(), i <= num);
}

void UI_BtnLevel::Select(bool on) {
  bSel = on;
  hub::SetActive(SelImg.get(), on);
}

void UI_BtnLevel::OnClick() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (!bSel) {
    EventMgr::Dispatch(EventDefine::UI_LevelBtnClick, LevelID);
  } else {
    UIExtension::OpenUI<LevelInfoDlg>(LevelID);
  }
}

void UI_BtnLevel::OnUI_LevelBtnClick(int32_t levelid) { Select(levelid == LevelID); }

// --- the panel ---

UI_LevelPanel::UI_LevelPanel(scene::Node* root) {
  transform = root;
  LevelRoot = hub::FindNode(root, "LevelRoot");
  ButPrev = hub::FindNode(root, "ButPrev");
  ButNext = hub::FindNode(root, "ButNext");
  BtnTitle = hub::FindNode(root, "BtnTitle");
  ResetBtnLevels();
}

void UI_LevelPanel::AddListener() {
  for (auto [node, fn] : {std::pair{ButPrev.get(), &UI_LevelPanel::OnButPrev},
                          std::pair{ButNext.get(), &UI_LevelPanel::OnBtnNext},
                          std::pair{BtnTitle.get(), &UI_LevelPanel::OnBtnTitle}})
    if (auto* button = node ? node->Get<widgets::Button>() : nullptr)
      ListenerOwner::OnClick(*button, [this, fn] { (this->*fn)(); });
  Listen(EventDefine::UI_LevelBtnClick, &UI_LevelPanel::OnUI_LevelBtnClick);
}

// The buttons go as well, so ResetBtnLevels has to run before the panel can show levels again.
void UI_LevelPanel::RemoveListener() {
  EndScope();
  RenewScope();
  DestroyButtons();
}

void UI_LevelPanel::DestroyButtons() {
  for (auto& button : uI_BtnLevels) {
    if (button) button->Destroy();
    button.reset();
  }
}

void UI_LevelPanel::ResetBtnLevels() {
  DestroyButtons();
  // A reference into the player model: clearing it uses up the flag, so later calls keep the
  // player's own selection instead of jumping to the current level again.
  bool& moved_on = GameApp::Models().mainPlayer.m_bNextLevel;
  if (SelLevelID <= 0 || moved_on) {
    moved_on = false;
    SelLevelID = hub::CurLevelId();
  }
  SelChapterID = SelLevelID / 100;
  for (int i = 0; i < GameDef::ChapterLevelNum; ++i) {
    scene::Node* copy = hub::Instantiate(GameDef::ButLevelPrefab, LevelRoot.get());
    if (!copy) continue;
    copy->SetName("BtnLevel" + std::to_string(i));
    copy->scale = glm::vec3(1);
    // Spreads the copies evenly around the middle: x is -320 for i = 0, 0 for i = 2 and 320 for i
    // = 4.
    if (auto* rect = copy->Get<widgets::Rect>())
      rect->SetAnchoredPosition({-2 * kButtonStep + kButtonStep * static_cast<float>(i), 0});
    uI_BtnLevels[i] = UIControl::Make<UI_BtnLevel>(LevelRoot.get(), copy);
  }
  RefreshBtnLevels();
}

void UI_LevelPanel::RefreshBtnLevels() {
  hub::SetActive(ButPrev.get(), SelChapterID > 1);
  hub::SetActive(ButNext.get(), SelChapterID < hub::CurChapterId());
  for (int k = 0; k < GameDef::ChapterLevelNum; ++k)
    if (uI_BtnLevels[k]) uI_BtnLevels[k]->SetInfo(SelChapterID * 100 + k + 1);
  // Comes after SetInfo, because each button compares the id with its own LevelID, which must
  // already belong to the new chapter.
  EventMgr::Dispatch(EventDefine::UI_LevelBtnClick, SelLevelID);
  EventMgr::Dispatch(EventDefine::UI_RefreshMineField, SelChapterID);
  // The panel listens only once the page has bound it: set the title here as well.
  OnUI_LevelBtnClick(SelLevelID);
}

void UI_LevelPanel::OnUI_LevelBtnClick(int32_t levelid) {
  SelLevelID = levelid;
  // The selection is stored before the lookup, so an id without a row still becomes the selected
  // level while the old title stays.
  const auto* row = GameApp::Config().Tables().TbLevelMapData().GetOrDefault(levelid);
  if (!row) {
    log::Error("UI_LevelPanel: no level {} in the level table", levelid);
    return;
  }
  SetTitle(row->Name);
}

void UI_LevelPanel::SetTitle(std::string_view title) {
  hub::SetText(transform.get(), "TextTitleBg", title);
  hub::SetText(transform.get(), "TextTitle", title);
}

void UI_LevelPanel::Page(int32_t chapter, const char* error) {
  if (!hub::CheckChapterID(chapter)) {
    log::Info("{}", error);
    return;
  }
  // Paging lands on the chapter's first level: chapter 3 selects 301. A refused chapter has
  // returned above, with selection and buttons left as they were.
  SelChapterID = chapter;
  SelLevelID = chapter * 100 + 1;
  RefreshBtnLevels();
}

void UI_LevelPanel::OnButPrev() { Page(SelChapterID - 1, "OnButPrev error"); }
void UI_LevelPanel::OnBtnNext() { Page(SelChapterID + 1, "OnBtnNext error"); }
void UI_LevelPanel::OnBtnTitle() { UIExtension::OpenUI<LevelInfoDlg>(SelLevelID); }

}  // namespace kestrune
