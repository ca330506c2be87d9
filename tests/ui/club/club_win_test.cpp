/*
 * Plays the club window through its buttons and cells and checks what reaches the club archive,
 * the bag, the labels and the tips. Tests write counters straight to the archive and then dispatch
 * a refresh event, as the open window has to be told of such changes. Draws pass through a reveal
 * dialog, which decides when the item is granted, while key videos pay on the advert's result
 * event. Time-dependent tests move the fixture's clock and then step for over a second so that the
 * countdown notices.
 */
#include "ui/club/club_win.h"

#include "club_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "ui/club/loot_dlgs.h"

namespace kestrune {
namespace {

struct Club : testing_support::ClubWorld {
  GArch::ArchClub& Arch() { return models->club.m_ArchClub(); }
  // The returned reference is good only while the window stays open.
  ClubWin& Open() {
    UIExtension::OpenUI<ClubWin>();
    Step();
    return *UIExtension::GetUI<ClubWin>();
  }
  void AddRes(eItemType type, int64_t n) { models->bag.ChangeBasicRes(type, n, false, false); }
};

TEST_F(Club, ADrawPressedDuringARevealIsIgnoredAndTheItemIsGrantedOnce) {
  Open();
  EXPECT_TRUE(Shown("ClubWin", "NBtnFree"));
  AddRes(eItemType::NormalKey, 3);
  int before = Arch().drawnormal();
  Tap("ClubWin", "NBtnFree");
  Tap("ClubWin", "NBtnKey");  // the reveal is loading: no key spent, no second draw
  Step();
  ASSERT_NE(UIExtension::GetUI<LootBoxDlg>(), nullptr);
  Tap("ClubWin", "NBtnTen");  // and while it is open
  EXPECT_EQ(Res().mnormalkey(), 3);
  // The draw is counted at the press, while the item waits for the reveal: the count is up by one
  // and Granted() is still false.
  EXPECT_EQ(Arch().drawnormal(), before + 1);
  EXPECT_FALSE(UIExtension::GetUI<LootBoxDlg>()->Granted());
  EXPECT_FALSE(Node("LootBoxDlg", "Button_Close")->Get<widgets::Button>()->interactable());

  // Closed before the fade ends (as when the game quits): the item is granted all the same.
  std::string bag = archives->Data()->mbag().SerializeAsString();
  // This goes round the close button, which cannot be pressed yet, so closing the dialog must
  // itself hand out the item.
  UIExtension::CloseUI<LootBoxDlg>();
  Step();
  EXPECT_NE(archives->Data()->mbag().SerializeAsString(), bag);
  EXPECT_FALSE(Shown("ClubWin", "NBtnFree"));
  EXPECT_EQ(Text("ClubWin", "NTextVideo"), "5000");
}

TEST_F(Club, ASingleRevealGrantsWhenItsFadeEnds) {
  Open();
  Tap("ClubWin", "PBtnFree");
  Step();
  auto* dlg = UIExtension::GetUI<LootBoxDlg>();
  ASSERT_NE(dlg, nullptr);
  // Half a second falls inside the fade and a second and a half past its end, so the grant must
  // come between the two checks.
  Steps(0.5f);
  EXPECT_FALSE(dlg->Granted());
  Steps(1.0f);
  EXPECT_TRUE(dlg->Granted());
  EXPECT_TRUE(Shown("LootBoxDlg", "TextBack"));
  Tap("LootBoxDlg", "Button_Close");
  Step();
  EXPECT_EQ(UIExtension::GetUI<LootBoxDlg>(), nullptr);
}

TEST_F(Club, TenDrawsAreGrantedAtOnceAndLaidOutFourToARow) {
  Open();
  AddRes(eItemType::NormalKey, 10);
  Tap("ClubWin", "NBtnTen");
  Step();
  auto* dlg = UIExtension::GetUI<LootTenDlg>();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(Res().mnormalkey(), 0);
  EXPECT_EQ(dlg->ListRewardItem.size(), 10u);
  // Counted from 0, cell 9 lies in row 9 / 4 = 2 and column 9 % 4 = 1.
  EXPECT_EQ(LootTenDlg::CellPosition(9), glm::vec2(320, -600));
  EXPECT_FLOAT_EQ(LootTenDlg::ContentHeight(10), 820);  // the third row shows whole
  // Ten cells fill 3 rows and a hundred fill 25. Both heights fit 280 a row less 20: 3 * 280 - 20
  // = 820 and 25 * 280 - 20 = 6980.
  EXPECT_FLOAT_EQ(LootTenDlg::ContentHeight(100), 6980);
  EXPECT_FALSE(Node("LootTenDlg", "ButClose")->Get<widgets::Button>()->interactable());
  Steps(1.2f);
  Tap("LootTenDlg", "ButClose");
  Step();
  EXPECT_EQ(UIExtension::GetUI<LootTenDlg>(), nullptr);
  // The first ten draws took all the keys, so this press brings only the tip that ten are needed.
  Tap("ClubWin", "NBtnTen");
  Steps(0.6f);
  EXPECT_EQ(LastTip(), "需要10把稀有宝箱钥匙！");
}

TEST_F(Club, AKeyVideoGrantsTheKeysItsLabelAnnounces) {
  Open();
  Arch().set_prefectcount(3);
  Arch().set_prefectvalid(1);
  EventMgr::Dispatch(EventDefine::UI_RefreshClub);
  EXPECT_EQ(Text("ClubWin", "VTextKey"), "+15");
  Tap("ClubWin", "PBtnVideo");
  // A skipped video pays nothing and does not use up the offer: the verified result after it still
  // pays.
  Video(eAdIndex::PBtnVideo, eAdResultType::SkippedVideo);
  EXPECT_EQ(Res().mperfectkey(), 0);
  Video(eAdIndex::PBtnVideo, eAdResultType::RewardVerify);
  // The payment is the 15 announced before the result; only then does the label move on to 20.
  EXPECT_EQ(Res().mperfectkey(), 15);
  EXPECT_EQ(Arch().prefectcount(), 2);
  EXPECT_EQ(Text("ClubWin", "VTextKey"), "+20");
  EXPECT_EQ(Text("ClubWin", "PTextVideo"), "2");
}

TEST_F(Club, AWeaponRenewalNeedsTheNetworkTime) {
  Open();
  // A network time of -1 counts as not known. The renewal is refused and none of the ten is used
  // up.
  SetTime(-1);
  Tap("ClubWin", "TBtnVideo");
  Steps(0.6f);
  EXPECT_EQ(LastTip(), "获取网络时间失败");
  EXPECT_EQ(Arch().weaponcount(), 10);
}

TEST_F(Club, WeaponRenewalsShowTheirDiscountAndTheCountdownRenewsTheRow) {
  ClubWin& win = Open();
  Arch().set_weaponvalid(2);
  EventMgr::Dispatch(EventDefine::UI_RefreshClubWeapon);
  Step();  // the cells of the row before are freed
  ASSERT_NE(win.Cell(3), nullptr);
  EXPECT_EQ(Text("ClubWin", "TTextDes"), "9折");
  EXPECT_EQ(win.Cell(3)->Price,
            ClubUIItem::PriceOf(ClubUIItem::Row::Weapon, 0, Arch().items(3).quality(), 1, 2, 9));
  // Cell 3 is the first weapon, child 0 of this root. Its badge shows half of the row's discount,
  // 9 / 2 = 4.5.
  EXPECT_TRUE(Node("ClubWin", "TurretRoot")->children()[0]->FindDeep("ImgSale")->ActiveInHierarchy());
  EXPECT_EQ(
      Node("ClubWin", "TurretRoot")->children()[0]->FindDeep("TextDiscount")->Get<widgets::Label>()->text(),
      "4.5折");

  // A refresh time equal to now is already due, so the countdown renews the row and sets a time at
  // least two hours, 7200 seconds, ahead.
  Arch().set_weaponrefreshtime(models->runTime.GetCurTime());
  Steps(1.1f);
  EXPECT_GE(Arch().weaponrefreshtime(), kNow + 7200);
}

TEST_F(Club, PricesFollowQualityPurchasesAndTheWeaponDiscount) {
  using Row = ClubUIItem::Row;
  // The discount counts in tenths of the price: 10 is the full price, and 9 turns 4500 into 4050.
  // The count is what is left to buy, so it falls with each purchase.
  struct Case {
    Row row;
    int index, quality, count, weaponValid;
    float discount;
    int32_t price;
  };
  // The first purchase raises a market price by a tenth: 6000 with 20 left becomes 6600 with 19
  // left.
  for (Case c : {Case{Row::Market, 0, 1, 20, 0, 10, 6000},
                 {Row::Market, 0, 1, 19, 0, 10, 6600},
                 {Row::Market, 1, 1, 20, 0, 10, 60000},
                 {Row::Market, 3, 1, 19, 0, 10, 55000},
                 {Row::Market, 6, 4, 1, 0, 10, 90},
                 {Row::Weapon, 0, 2, 1, 0, 10, 4500},
                 {Row::Weapon, 1, 2, 1, 0, 10, 90000},
                 {Row::Weapon, 0, 2, 1, 2, 9, 4050},
                 {Row::Weapon, 2, 2, 1, 10, 5, 45000}})
    EXPECT_EQ(ClubUIItem::PriceOf(c.row, c.index, c.quality, c.count, c.weaponValid, c.discount), c.price)
        << static_cast<int>(c.row) << " " << c.index;
  EXPECT_FLOAT_EQ(ClubUIItem::BadgeOf(0, 9), 4.5f);
  EXPECT_FLOAT_EQ(ClubUIItem::BadgeOf(1, 9), 9);
}

TEST_F(Club, AMarketGoodSellsOutAndAResourceOfferIsClaimedOnce) {
  ClubWin& win = Open();
  // The archive and the window number their items alike: weapons start at 3 and market goods at 6,
  // so this good is also cell 9.
  GArch::ArchClubItem& good = *Arch().mutable_items(6 + 3);  // 50000 metal a piece at first
  good.set_count(1);
  EventMgr::Dispatch(EventDefine::UI_RefreshClub);
  AddRes(eItemType::Metal, 200000);
  ClubUIItem* cell = win.Cell(9);
  ASSERT_NE(cell, nullptr);
  // Read before buying, because the price depends on the count left.
  int32_t price = cell->Price;
  cell->OnBuy();
  cell->OnBuy();
  EXPECT_EQ(Res().mmetal(), 200000 - price);
  EXPECT_EQ(good.count(), 0);

  int64_t energy = Res().menergy();
  ASSERT_NE(win.Cell(0), nullptr);
  win.Cell(0)->OnBuyFree();
  win.Cell(0)->OnBuyFree();
  EXPECT_EQ(Res().menergy(), energy + Arch().items(0).num());
}

TEST_F(Club, PassingSixInTheMorningResetsTheDailyCounters) {
  Open();
  Arch().set_normalcount(0);
  Arch().set_weaponcount(0);
  // One second past the saved reset time. Both counters were set to 0 by hand, so the 10 in each
  // can only come from the reset.
  SetTime(Arch().boxrefreshtime() + 1);
  Steps(1.1f);
  EXPECT_EQ(Arch().normalcount(), 10);
  EXPECT_EQ(Arch().weaponcount(), 10);
  EXPECT_TRUE(Shown("ClubWin", "NBtnFree"));
}

}  // namespace
}  // namespace kestrune
