#pragma once
// The hub with a cultivator who has skills 301 to 310 (all learnt at level 5 but 310), role
// level 20 and a million energy, and the steps of a player on the cultivation tab.
#include <stdexcept>
#include <string>

#include "../hub/hub_fixture.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/main_win.h"
#include "ui/loadout/evolve_win.h"
#include "ui/loadout/loadout_windows.h"
#include "ui/loadout/skill_dialogs.h"
#include "ui/loadout/skill_list.h"

namespace kestrune::testing_support {

struct Evolve : testing_support::HubWorld {
  Evolve() {
    loadout::RegisterLoadoutWindows();
    NewGame();
    auto& skills = *doc().mutable_mskill();
    skills.clear_m_architems();
    // Skills 301 to 310, learnt at level 5, except 310, which is not learnt yet.
    for (int id = 301; id <= 310; ++id) AddSkill(id, 5, id == 310 ? 0 : 100);
    Role().set_level(20);
    Res().set_menergy(1'000'000);
    Rebind();
  }
  // The loadout windows reopen the window they replaced: close them in order, as a player
  // leaves them, before the hub goes.
  ~Evolve() override { CloseTab(); }
  GArch::ArchivesData& doc() { return *archives->Data(); }
  GArch::ArchRole& Role() { return *doc().mutable_mrole(); }
  GArch::BasicResources& Res() { return *doc().mutable_mbag()->mutable_basicres(); }
  void AddSkill(int id, int level, int maxLevel) {
    auto* rec = doc().mutable_mskill()->add_m_architems();
    rec->set_skillid(id);
    rec->set_level(level);
    rec->set_maxlevel(maxLevel);
    rec->set_practicetime(-1);
    rec->set_battleindex(-1);
  }
  GArch::ArchSkillItem& Skill(int id) {
    for (auto& rec : *doc().mutable_mskill()->mutable_m_architems())
      if (rec.skillid() == id) return rec;
    throw std::runtime_error("no skill " + std::to_string(id));
  }
  void Rebind() { models->Init(doc()); }
  // Saves as closing the window does, then loads the file into fresh models.
  void Reload() {
    archives->SaveGameData();
    ASSERT_TRUE(archives->LoadGameData());
    Rebind();
  }

  // Opens the cultivation tab the way a player does.
  EvolveWin& Open() {
    hub::SetEnabled(eEnableUI::Evolve, 1);
    UIExtension::OpenUI<MainWin>();
    Steps(0.3f);
    Tap("MainWin", "Evolve_Tog");
    Steps(0.3f);
    auto* win = UIExtension::GetUI<EvolveWin>();
    EXPECT_NE(win, nullptr);
    return *win;
  }
  widgets::RecyclingGrid& List() { return *Node("EvolveWin", "ScrollView")->Get<widgets::RecyclingGrid>(); }
  // The row showing a skill, scrolled into view.
  scene::Node* Row(int skillId) {
    auto& rows = UIExtension::GetUI<EvolveWin>()->SkillList()->Items();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->SkillId() == skillId) {
        List().ScrollTo(static_cast<int>(i));
        Step();
        return List().ShownCell(static_cast<int>(i));
      }
    return nullptr;
  }
  void Press(scene::Node* root, const char* name) {
    ASSERT_NE(root, nullptr);
    scene::Node* n = root->FindDeep(name);
    ASSERT_NE(n, nullptr) << name;
    n->Get<widgets::Button>()->Click();
    Steps(0.2f);
  }
  std::string RowText(scene::Node* row, const char* name) {
    return row->FindDeep(name)->Get<widgets::Label>()->text();
  }
  // The row's own part: a direct child first, as the row finds it.
  bool RowShown(scene::Node* row, const char* name) {
    return FindDeepTransform(row, name)->ActiveInHierarchy();
  }
  void CloseTab() {
    for (const char* win : {"EquipReplaceDlg", "DeviceReplaceDlg", "MagicWeaponReplaceDlg", "EquipWin",
                            "DeviceWin", "MagicWeaponWin"})
      UIExtension::CloseUI(win);
    Steps(0.3f);
    UIExtension::CloseUI<SkillInfoDlg>();
    UIExtension::CloseUI<EvolveWin>();
    UIExtension::CloseUI<MainWin>();
    Steps(0.3f);
  }
};

}  // namespace kestrune::testing_support
