#pragma once
// The story-level tab of the hub, where every story level starts: the chapter panel, the mine
// field of the chapter shown, the start button and a column of side buttons to the hub's
// daily windows. Opening it also tidies up after a battle (every battle display and settlement
// still open is closed) and writes the archive's copy file, and once a run the recovery file.
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune::widgets {
class Button;
}

namespace kestrune {

class UI_LevelPanel;
class UI_MineField;

class BattlefieldWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Battlefield/BattlefieldWin";
  // The game's page at the store, opened by the store button; the launcher may point it elsewhere.
  static inline std::string StorePageUrl = "https://store.kestrune.cn/game/kestrune?channel=app";

  BattlefieldWin();
  ~BattlefieldWin() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnOpen(const std::any& user_data) override;
  void RemoveListener() override;

  void OnGameStart();
  void OnUI_LevelBtnClick(int32_t levelid);
  void OnRefreshMineField(int32_t chapterid);
  void OnGuideEnableUI(int32_t euiIndex);
  void OnLoadCloud(bool result);
  void OnComplete();
  void OnBtnTap();

  int32_t LevelId = 0;
  widgets::Button* Button_Start = nullptr;
  widgets::Button* BtnRanking = nullptr;
  UI_LevelPanel* LevelPanel() const { return m_UI_LevelPanel.get(); }
  UI_MineField* MineField() const { return m_UI_MineField.get(); }

 private:
  void ShowStart();
  void ShowMineField(int32_t chapterid);
  scene::NodeRef Station;
  std::unique_ptr<UI_LevelPanel> m_UI_LevelPanel;
  std::unique_ptr<UI_MineField> m_UI_MineField;
};

}  // namespace kestrune
