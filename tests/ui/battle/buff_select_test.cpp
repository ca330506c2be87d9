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

// Taking all three for a video applies every card in order. A pick never offers one card twice,
// so with one line left it shows that line alone and with two each once.
TEST_F(BuffSelect, TakingAllThreeAppliesEveryCardOnce) {
  struct Case {
    std::initializer_list<int> lines;
    std::vector<int> levels;
  };
  for (const Case& c : {Case{{100}, {1}}, Case{{100, 200}, {1, 1}}}) {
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

// Equal cards applied together still count each time: a new card taken again raises its line a
// level, while the line has one left.
TEST_F(BuffSelect, AnEqualNewCardTakenAgainRaisesItsLine) {
  Unlock({100});
  for (int i = 0; i < 3; ++i) models->dynamic.OnSelBuff(100);
  EXPECT_EQ(Levels(), std::vector<int>{3});
}

}  // namespace
}  // namespace kestrune
