#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "../hub/hub_fixture.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "services/sdk/sdk_types.h"
#include "ui/battle/battle_windows.h"

namespace kestrune {
namespace {

struct BuffSelect : testing_support::HubWorld {
  BuffSelect() {
    RegisterBattleWindows();
    NewGame();
  }
  // The lines a battle may offer, fresh as at its start.
  void Unlock(std::initializer_list<int> lines) {
    auto& doc = *archives->Data();
    doc.mutable_mdynamicbuff()->clear_m_listbuff();
    for (int id : lines) doc.mutable_mdynamicbuff()->add_m_listbuff(id);
    models->dynamic.Init(doc);
    models->runTime.AllbuffSel = 0;
  }
  std::vector<int> Levels() const {
    std::vector<int> out;
    for (const auto& sel : models->dynamic.ListBuffSkill) out.push_back(sel.Lv);
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Taking all three for a video applies every card in order, an equal card once more: with one
// line left all three cards are that line, with two the second repeats. A new card taken
// again raises its line a level.
TEST_F(BuffSelect, TakingAllThreeAppliesEqualCardsEachTime) {
  struct Case {
    std::initializer_list<int> lines;
    std::vector<int> levels;
  };
  for (const Case& c : {Case{{100}, {3}}, Case{{100, 200}, {1, 2}}}) {
    SCOPED_TRACE(c.levels.size());
    Unlock(c.lines);
    int closes = 0;
    Scope scope;
    Listen(scope, EventDefine::UI_BuffSelectClose, [&closes] { ++closes; });
    UIExtension::OpenUI("BuffSelectWin");
    Steps(1.f);
    ASSERT_TRUE(Shown("BuffSelectWin", "BtnAll"));
    EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, eAdIndex::AllBuffSel, eAdResultType::RewardVerify,
                       0, 0);
    Steps(0.5f);
    EXPECT_EQ(Levels(), c.levels);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(UIExtension::IsOpen("BuffSelectWin"));
    EXPECT_EQ(models->runTime.AllbuffSel, 1);
  }
}

}  // namespace
}  // namespace kestrune
