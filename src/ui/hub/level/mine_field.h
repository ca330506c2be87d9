#pragma once
// Mine fields open with the story chapters (a field's id is the chapter that offers it). Each
// has a level; raising it is a cycle of two steps: conquer the next level in an oil-field
// battle, then pay energy and metal for the upgrade. UI_MineField is the entry that shows one
// field and starts its battle or buys its upgrade; the level page carries the entry of the
// chapter shown, and OilDlg the entries of fields 2, 4, 6 and 8.
#include <array>
#include <memory>
#include <string_view>

#include "archive/schema.h"
#include "core/def/game_def.h"
#include "core/ui/ui_base.h"
#include "core/ui/ui_control.h"

namespace kestrune::cfg {
struct MineFieldData;
}

namespace kestrune {

class UI_MineField : public UIControl {
 public:
  explicit UI_MineField(scene::Node* root);
  void Init() override;
  void AddListener() override;

  void SetInfo(int32_t chapterid);
  void OnResetMineField(int32_t chapterid);
  void OnClick();
  void OnExplore();
  void OnUpGrade();

  int32_t m_Chapterid = 0;
  GArch::MineFieldInfo* m_MFinfo = nullptr;
  const cfg::MineFieldData* m_MFdata = nullptr;

 private:
  scene::NodeRef TextName, TextName1, TextMineNum, Btn_Explore, UpgradeRoot, Btn_Upgrade, TextMetal,
      TextEnergy, TextMineTip;
};

class OilDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Battlefield/OilDlg";
  OilDlg();
  ~OilDlg() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnClose();

  std::array<std::unique_ptr<UI_MineField>, GameDef::m_OilNum> m_UI_MineFields;
};

}  // namespace kestrune
