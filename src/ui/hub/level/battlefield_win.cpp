#include "ui/hub/level/battlefield_win.h"

#include <cmath>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/host/host.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/level/level_panel.h"
#include "ui/hub/level/mine_field.h"
#include "ui/hub/level/mode_start.h"
#include "ui/hub/nodes.h"
#include "ui/hub/start_win.h"

namespace kestrune {
namespace {

constexpr float kPatrolBob = 10, kPatrolBobSeconds = 2;

// Side buttons and the windows they open.
constexpr std::pair<std::string_view, std::string_view> kSideButtons[] = {
    {"BtnSetting", "SettingWin"}, {"Btn_Patrol", "PatrolDlg"}, {"BtnGiftBag", "GiftBagWin"},
    {"BtnRanking", "RankDlg"},    {"BtnSignin", "SignInDlg"},  {"BtnAchievement", "AchievementDlg"},
    {"BtnTask", "TaskDlg"},       {"BtnOil", "OilDlg"},
};

// Battle displays and settlements a battle may leave open behind the page.
constexpr std::string_view kBattleWindows[] = {
    "BattlefieldHud",        "BattleFloating",    "LevelFailWin",     "LevelVictoryWin",
    "InfiniteSettlementWin", "MineSettlementWin", "OilSettlementWin", "RelicSettlementWin"};

// The first battle's lessons are the tutorial's chapters before the first one taught in the
// hub. A player stopped among them (the game closed or killed in that battle) has not won it
// and goes from the title back into it: those lessons wait for the battle, not for the hub.
constexpr int32_t kFirstLevel = 101;
constexpr int32_t kFirstHubChapter = 6;
bool InFirstBattlesLessons() {
  const int32_t chapter = hub::CurGuideId();
  return !hub::GuideComplete() && chapter > 1 && chapter < kFirstHubChapter &&
         hub::Player().curlevelid() == kFirstLevel;
}

}  // namespace

BattlefieldWin::BattlefieldWin() : UIBase(kAsset, eUIGroup::Wnd) {}

BattlefieldWin::~BattlefieldWin() = default;

void BattlefieldWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  UIExtension::CloseUI<MaskWin>();
  scene::Node* root = node();
  Button_Start = hub::Find<widgets::Button>(root, "Btn_Start");
  BtnRanking = hub::Find<widgets::Button>(root, "BtnRanking");
  hub::SetActive(hub::FindNode(root, "Btn_Complete"), GameDef::IsDebug);

  if (scene::Node* patrol = hub::FindNode(root, "ImgPatrol")) {
    scene::NodeRef icon = patrol;
    patrol->position = glm::vec3(0);
    // The icon moves by whole pixels: each step redraws the page, so steps finer than a pixel
    // would cost frames that look the same.
    tween::Value(0, kPatrolBob, kPatrolBobSeconds,
                 [icon](float y) {
                   const host::Host* host = host::Host::Current();
                   const float pixels = host && host->Canvas().scale > 0 ? host->Canvas().scale : 1;
                   if (icon) icon->position.y = std::round(y * pixels) / pixels;
                 })
        .SetEase(tween::Ease::InOutSine)
        .SetLoops(-1, tween::LoopType::Yoyo)
        .SetOwner(scope());
  }
  if (BtnRanking)
    BtnRanking->node().SetActive(hub::Guide().enableuis_size() > 11 &&
                                 hub::Guide().enableuis(static_cast<int>(eEnableUI::RankingList)) == 1);

  m_UI_LevelPanel = std::make_unique<UI_LevelPanel>(hub::FindNode(root, "LevelPanel"));
  LevelId = UI_LevelPanel::SelLevelID;
  ShowStart();
  Station = hub::FindNode(root, "Station");
  if (scene::Node* entry = hub::FindNode(root, "Btn_MineField")) {
    m_UI_MineField = UIControl::Make<UI_MineField>(entry, entry);
    ShowMineField(m_UI_LevelPanel->CurChapterID());
  }
}

void BattlefieldWin::ShowMineField(int32_t chapterid) {
  if (!m_UI_MineField) return;
  m_UI_MineField->SetInfo(chapterid);
  // The station keeps to the left of the chapter's mine field and has the width to itself
  // when the chapter has none.
  auto* entry = hub::FindNode(node(), "Btn_MineField");
  if (auto* area = Station ? Station->Get<widgets::Rect>() : nullptr)
    area->anchor_max.x = entry && entry->active_self() ? 0.46f : 1.f;
}

void BattlefieldWin::AddListener() {
  UIBase::AddListener();
  if (Button_Start) OnClick(*Button_Start, [this] { OnGameStart(); });
  OnClick("Btn_Complete", [this] { OnComplete(); });
  OnClick("BtnTap", [this] { OnBtnTap(); });
  for (auto [button, window] : kSideButtons)
    OnClick(button, [name = std::string(window)] { UIExtension::OpenUI(name); });
  m_UI_LevelPanel->AddListener();
  Listen(EventDefine::UI_LevelBtnClick, &BattlefieldWin::OnUI_LevelBtnClick);
  Listen(EventDefine::GuideEnableUI, &BattlefieldWin::OnGuideEnableUI);
  Listen(EventDefine::UI_RefreshMineField, &BattlefieldWin::OnRefreshMineField);
  Listen(EventDefine::Sdk_LoadCloud, &BattlefieldWin::OnLoadCloud);
  Listen(EventDefine::GuideBattleEnter, &BattlefieldWin::OnGameStart);
}

void BattlefieldWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  auto& runTime = GameApp::Models().runTime;
  auto& archives = GameApp::Archives();
  if (!runTime.SaveRecover) {
    archives.SaveGameDataRecover();
    runTime.SaveRecover = true;
  }
  archives.SaveGameDataCopy();
  for (auto name : kBattleWindows) UIExtension::CloseUI(std::string(name));
  const bool fromTitle = UIExtension::GetUI<StartWin>() != nullptr;
  if (hub::CurGuideId() > 1) UIExtension::CloseUI<StartWin>();
  if (fromTitle && InFirstBattlesLessons()) {
    LevelId = kFirstLevel;
    OnGameStart();
    return;
  }
  hub::CheckExecute("BattlefieldWin");
}

void BattlefieldWin::RemoveListener() {
  if (m_UI_LevelPanel) m_UI_LevelPanel->RemoveListener();
  m_UI_MineField.reset();
  UIBase::RemoveListener();
}

void BattlefieldWin::ShowStart() {
  if (Button_Start) Button_Start->node().SetActive(LevelId <= hub::Player().curlevelid());
}

void BattlefieldWin::OnUI_LevelBtnClick(int32_t levelid) {
  LevelId = levelid;
  ShowStart();
}

void BattlefieldWin::OnRefreshMineField(int32_t chapterid) { ShowMineField(chapterid); }

void BattlefieldWin::OnGuideEnableUI(int32_t euiIndex) {
  if (euiIndex == static_cast<int32_t>(eEnableUI::RankingList) && BtnRanking)
    UIBase::SetButtonEnable(*BtnRanking, true);
}

void BattlefieldWin::OnLoadCloud(bool result) {
  if (!result) return;
  m_UI_LevelPanel->ResetBtnLevels();
  ShowMineField(m_UI_LevelPanel->CurChapterID());
  hub::CheckExecute("BattlefieldWin");
}

void BattlefieldWin::OnGameStart() {
  // During the first chapter of the tutorial the title still covers the screen: no mask.
  hub::StartMode(hub::eSceneType::Battlefield, LevelId, hub::CurGuideId() > 1);
  DoClose();
}

void BattlefieldWin::OnComplete() {
  // A development shortcut: only shown in development builds.
  log::Info("BattlefieldWin: pass level {}", hub::Player().curlevelid());
}

void BattlefieldWin::OnBtnTap() { GameApp::Base().OpenUrl(StorePageUrl); }

}  // namespace kestrune
