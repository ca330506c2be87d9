/*
 * Draws the club window from the live club and bag records, and turns its taps into draws,
 * renewals and advert requests. The refresh methods read those records and rebuild texts, buttons
 * and offer cells. A draw handler takes its key, metal or free chance first, then draws through
 * the club model and hands the result to a reveal dialog. Video handlers for keys, resources and
 * weapons only dispatch a request; the matching `_cb` method settles the counters when the result
 * event comes back. OnUpdate ticks about once a second for the weapon countdown and the timed club
 * renewal.
 */
#include "ui/club/club_win.h"

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/expand.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/club/club_parts.h"
#include "ui/club/loot_dlgs.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

ClubModel& Club() { return GameApp::Models().club; }
// Returns the record by reference, so the `set_` calls in this file change the same counters the
// next refresh reads.
GArch::ArchClub& Arch() { return Club().m_ArchClub(); }
BagModel& Bag() { return GameApp::Models().bag; }
void Tip(std::string text) { MessageBox::Instance().ShowTip(std::move(text)); }
void Click() { SoundExtension::PlayClick(GameApp::Sound()); }

// The counter values at which a box offers its free draw. The tests use equality: taking the free
// normal draw moves the counter from 10 to 9, and the paid button replaces the free one.
constexpr int32_t kFreeNormal = 10, kFreePrefect = 4;
// Both arrays are indexed by the toggle number given in AddListener: 0 is the club page, 1 the
// market page.
constexpr std::array<const char*, 2> kPages{"SVClub", "SVMarket"},
    kPageLabels{"TogTextClub", "TogTextMarket"};

}  // namespace

ClubWin::ClubWin() : UIBase(kAsset, eUIGroup::Wnd) {}

ClubWin::~ClubWin() = default;

void ClubWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // Runs before the first refresh, so the window is filled from the state this call leaves behind.
  Club().OpenClubWin();
  secondsTime = 0;
  OnRefreshClub();
  OnRefreshClubWeapon();
  // The mask goes last, once texts and cells are in place.
  UIExtension::CloseUI<MaskWin>();
}

void ClubWin::AddListener() {
  UIBase::AddListener();
  OnClick("NBtnKey", [this] { OnNBtnKey(); });
  OnClick("NBtnVideo", [this] { OnNBtnVideo(); });
  OnClick("NBtnFree", [this] { OnNBtnFree(); });
  OnClick("NBtnTen", [this] { DrawNormal(10); });
  OnClick("NBtnHundred", [this] { DrawNormal(100); });
  OnClick("PBtnKey", [this] { OnPBtnKey(); });
  OnClick("PBtnVideo", [this] { OnPBtnVideo(); });
  OnClick("PBtnFree", [this] { OnPBtnFree(); });
  OnClick("PBtnTen", [this] { DrawPrefect(10); });
  OnClick("PBtnHundred", [this] { DrawPrefect(100); });
  OnClick("TBtnVideo", [this] { OnTBtnVideo(); });
  OnClick("ResBtnVideo", [this] { OnResBtnVideo(); });
  // `i` is captured by value, so each toggle keeps its own page number after the loop ends.
  for (int i = 0; i < 2; ++i)
    if (auto* tog = hub::Find<widgets::Toggle>(node(), i == 0 ? "TogClub" : "TogMarket"))
      tog->on_change.Connect(scope(), [this, i](bool on) { onTogValueChanged(on, i); });
  Listen(EventDefine::UI_RefreshClub, &ClubWin::OnRefreshClub);
  Listen(EventDefine::UI_RefreshClubWeapon, &ClubWin::OnRefreshClubWeapon);
  Listen(EventDefine::UI_LootTenEnd, [this] { RefreshBox(); });
  // One event serves all three callbacks, so each result reaches each of them; club::Pays compares
  // the index with the callback's own button.
  Listen(EventDefine::Sdk_StoreShow_Result, &ClubWin::PBtnVideo_cb);
  Listen(EventDefine::Sdk_StoreShow_Result, &ClubWin::TBtnVideo_cb);
  Listen(EventDefine::Sdk_StoreShow_Result, &ClubWin::ResBtnVideo_cb);
}

void ClubWin::RemoveListener() {
  // The cells own listeners and nodes of their own, so they are destroyed before the base class
  // finishes its removal. Cell() returns null afterwards until a refresh fills the slots again.
  for (auto& cell : ClubUIItems) cell.reset();
  UIBase::RemoveListener();
}

// --- rows ---

void ClubWin::SetClubItem(ClubUIItem::Row row, int index) {
  // A row's enum value is its first slot, so Market (6) with index 2 is slot 8. The old cell is
  // destroyed before the new one is built, which also clears a slot that has become empty.
  int slot = static_cast<int>(row) + index;
  ClubUIItems[static_cast<size_t>(slot)].reset();
  if (slot >= Arch().items_size() || Arch().items(slot).id() < 1) return;
  static constexpr const char* kParents[] = {"ResRoot", "TurretRoot", "MarketRoot"};
  // Dividing by three turns the row values 0, 3 and 6 into 0, 1 and 2, so a changed row start
  // would pick the wrong parent here.
  scene::Node* parent = hub::FindNode(node(), kParents[static_cast<int>(row) / 3]);
  ClubUIItems[static_cast<size_t>(slot)] = std::make_unique<ClubUIItem>(parent, row, index);
}

// The weapon row is not part of this; it has its own event and refresh.
void ClubWin::OnRefreshClub() {
  RefreshBox();
  RefreshRes();
  RefreshMarket();
}

void ClubWin::RefreshRes() {
  const GArch::ArchClub& c = Arch();
  hub::SetText(node(), "ResTextVideo", fmt::format("刷新({})", c.rescount()));
  // With resvalid at 0 this reads x2; a paid renewal raises resvalid to 1 and the text to x3. With
  // no renewals left it shows dashes.
  hub::SetText(node(), "ResTextDes", c.rescount() <= 0 ? "---" : fmt::format("资源x{}", c.resvalid() + 2));
  for (int i = 0; i < 3; ++i) SetClubItem(ClubUIItem::Row::Res, i);
}

void ClubWin::RefreshMarket() {
  // Twelve cells from slot 6 take slots 6 to 17, the end of the 18-slot array.
  for (int i = 0; i < 12; ++i) SetClubItem(ClubUIItem::Row::Market, i);
}

// A negative count means the time is unknown and shows the caller's text; zero is still formatted
// as a time.
void ClubWin::ShowCountdown(int32_t seconds, std::string_view unknown) {
  hub::SetText(node(), "TextRefreshTime",
               seconds < 0 ? std::string(unknown) : Expand::ToHoursTimeString(seconds));
}

void ClubWin::OnRefreshClubWeapon() {
  for (int i = 0; i < 3; ++i) SetClubItem(ClubUIItem::Row::Weapon, i);
  int32_t t = Club().GetRefreshWeapontTime();
  ShowCountdown(t, "获取网络时间失败");
  // Without a known time the cells have been rebuilt, but the video and discount texts stay as
  // they were.
  if (t < 0) return;
  const GArch::ArchClub& c = Arch();
  hub::SetText(node(), "TTextVideo", fmt::format("刷新({})", c.weaponcount()));
  float discount = Club().GetWeaponDisCount();
  // The discount counts tenths of the price: 7 reads as 7折, or 70 percent, and 10 or more leaves
  // the text blank. A used-up video count wins over both.
  hub::SetText(node(), "TTextDes",
               c.weaponcount() <= 0 ? "---"
               : discount >= 10     ? ""
                                    : fmt::format("{}折", discount));
}

void ClubWin::RefreshBox() {
  const GArch::ArchClub& c = Arch();
  const GArch::BasicResources& res = Bag().BasicRes();
  hub::SetText(node(), "NTextKey", std::to_string(res.mnormalkey()));
  hub::SetText(node(), "PTextKey", std::to_string(res.mperfectkey()));
  // The first pair is spelled out because the list's element type is deduced from it; the other
  // braces convert to that type.
  for (auto [name, needed] : {std::pair{"NBtnKey", 1}, {"NBtnTen", 10}, {"NBtnHundred", 100}})
    ShowKeyButton(name, res.mnormalkey(), needed);
  for (auto [name, needed] : {std::pair{"PBtnKey", 1}, {"PBtnTen", 10}, {"PBtnHundred", 100}})
    ShowKeyButton(name, res.mperfectkey(), needed);
  hub::SetText(node(), "TextnDraw", fmt::format("{}/10", c.drawnormal()));
  hub::SetText(node(), "TextpDraw", fmt::format("{}/10", c.drawprefect()));
  // At 10 the free button shows; from 9 down to 1 the paid button shows its price; at 0 the paid
  // button stays visible with dashes.
  bool freeNormal = c.normalcount() == kFreeNormal;
  hub::SetActive(hub::FindNode(node(), "NBtnFree"), freeNormal);
  hub::SetActive(hub::FindNode(node(), "NBtnVideo"), !freeNormal);
  if (!freeNormal)
    hub::SetText(node(), "NTextVideo",
                 c.normalcount() <= 0 ? "---" : ToolsUtils::AmountText(Club().GetNormalPrice()));
  bool freePrefect = c.prefectcount() == kFreePrefect;
  hub::SetActive(hub::FindNode(node(), "PBtnFree"), freePrefect);
  hub::SetActive(hub::FindNode(node(), "PBtnVideo"), !freePrefect);
  // The video texts are left alone while the free draw is open. Taking it ends in another
  // RefreshBox, which fills them.
  if (freePrefect) return;
  hub::SetText(node(), "PTextVideo", std::to_string(c.prefectcount()));
  // Shows the grant of the next video: prefectvalid 0 gives +10, 1 gives +15, 2 gives +20.
  hub::SetText(node(), "VTextKey",
               c.prefectcount() <= 0 ? "---" : fmt::format("+{}", VideoKeys(c.prefectvalid())));
}

void ClubWin::ShowKeyButton(std::string_view name, int32_t have, int32_t needed) {
  auto* button = hub::Find<widgets::Button>(node(), name);
  if (!button) return;
  auto kept = keyLooks_.find(name);
  // The look is copied the first time a button is seen, before it is altered. Later calls start
  // from that copy; starting from button->look would lose the normal colours after one call with
  // too few keys.
  if (kept == keyLooks_.end()) kept = keyLooks_.emplace(std::string(name), button->look).first;
  widgets::StateLook look = kept->second;
  if (have < needed) {
    look.normal = look.pressed = look.disabled;
    look.normal_sprite = look.pressed_sprite = look.disabled_sprite;
  }
  button->look = look;
  // Sprite and tint are also written straight to the image. A look without a normal sprite keeps
  // the image's present one.
  if (auto* image = button->node().Get<widgets::Image>(); image && !look.normal_sprite.empty())
    image->SetSprite(look.normal_sprite);
  if (auto* image = button->node().Get<widgets::Image>()) image->tint = look.normal;
}

// --- draws ---

bool ClubWin::Revealing() {
  return UIExtension::IsOpen(std::string(ClassName<LootBoxDlg>())) ||
         UIExtension::IsOpen(std::string(ClassName<LootTenDlg>()));
}

void ClubWin::OpenReveal(RewardItemInfo drawn) {
  UIExtension::OpenUI<LootBoxDlg>(drawn);
  // Runs after payment and draw, so the key counts and draw counters shown are the new ones.
  RefreshBox();
}

void ClubWin::OnNBtnKey() {
  Click();
  if (Revealing()) return;
  if (Bag().BasicRes().mnormalkey() <= 0) return Tip("需要稀有宝箱钥匙！");
  Bag().ChangeBasicRes(eItemType::NormalKey, -1, false, true);
  OpenReveal(Club().DrawNormal());
}

void ClubWin::OnNBtnFree() {
  Click();
  // The counter is tested again here, so a late second tap does nothing instead of taking another
  // free draw.
  if (Revealing() || Arch().normalcount() != kFreeNormal) return;
  Arch().set_normalcount(Arch().normalcount() - 1);
  OpenReveal(Club().DrawNormal());
}

// Despite its name this button plays no advert: it buys a draw with metal.
void ClubWin::OnNBtnVideo() {
  Click();
  if (Revealing()) return;
  if (Arch().normalcount() <= 0) return Tip("今日购买次数已经用尽！");
  // The price is read once, before the counter drops, so the amount checked is the amount taken.
  int32_t price = Club().GetNormalPrice();
  if (Bag().BasicRes().mmetal() < price) return Tip("所需合金不足！");
  Bag().ChangeBasicRes(0, -price, 0, false, true);
  Arch().set_normalcount(Arch().normalcount() - 1);
  OpenReveal(Club().DrawNormal());
}

// All or nothing: with 9 keys a ten-draw takes none and only shows the tip. The keys go in one
// payment, then each draw runs through the same model call as a single one.
void ClubWin::DrawNormal(int num) {
  Click();
  if (Revealing()) return;
  if (Bag().BasicRes().mnormalkey() < num) return Tip(fmt::format("需要{}把稀有宝箱钥匙！", num));
  Bag().ChangeBasicRes(eItemType::NormalKey, -num, false, true);
  std::vector<RewardItemInfo> drawn;
  for (int i = 0; i < num; ++i) drawn.push_back(Club().DrawNormal());
  // The box is not refreshed here as OpenReveal does; the UI_LootTenEnd listener does that.
  UIExtension::OpenUI<LootTenDlg>(std::move(drawn));
}

void ClubWin::OnPBtnKey() {
  Click();
  if (Revealing()) return;
  if (Bag().BasicRes().mperfectkey() <= 0) return Tip("需要神圣宝箱钥匙！");
  Bag().ChangeBasicRes(eItemType::PrefectKey, -1, false, true);
  OpenReveal(Club().DrawPrefect());
}

void ClubWin::OnPBtnFree() {
  Click();
  if (Revealing() || Arch().prefectcount() != kFreePrefect) return;
  // The free draw and the key videos share this counter: 4 becomes 3 here, which leaves three
  // videos.
  Arch().set_prefectcount(Arch().prefectcount() - 1);
  OpenReveal(Club().DrawPrefect());
}

// Works like DrawNormal with perfect keys, and leaves prefectcount alone, so key draws use up
// neither the free draw nor the videos.
void ClubWin::DrawPrefect(int num) {
  Click();
  if (Revealing()) return;
  if (Bag().BasicRes().mperfectkey() < num) return Tip(fmt::format("需要{}把神圣宝箱钥匙！", num));
  Bag().ChangeBasicRes(eItemType::PrefectKey, -num, false, true);
  std::vector<RewardItemInfo> drawn;
  for (int i = 0; i < num; ++i) drawn.push_back(Club().DrawPrefect());
  UIExtension::OpenUI<LootTenDlg>(std::move(drawn));
}

// --- videos ---

void ClubWin::OnPBtnVideo() {
  Click();
  if (Arch().prefectcount() <= 0) return Tip("今日观看次数已经用尽！");
  // Nothing is deducted yet; the counter drops in PBtnVideo_cb once the result pays. No reveal
  // check is needed, since this grants keys and draws nothing.
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::PBtnVideo, 0);
}

void ClubWin::PBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  if (club::Pays(eAdIndex::PBtnVideo, index, result) && Arch().prefectcount() > 0) {
    // The old value is kept because it sets the grant: with prefectvalid 0 the player gets the 10
    // keys the button promised, and the stored 1 makes the next video worth 15.
    int32_t v = Arch().prefectvalid();
    Arch().set_prefectcount(Arch().prefectcount() - 1);
    Arch().set_prefectvalid(v + 1);
    Bag().CreateItem(static_cast<int32_t>(eItemType::PrefectKey), VideoKeys(v), 1, 7, true, true, 0);
  }
  RefreshBox();
}

void ClubWin::OnResBtnVideo() {
  Click();
  if (Arch().rescount() <= 0) return Tip("今日的刷新次数已经用完！");
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::ResBtnVideo, 0);
}

void ClubWin::ResBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  // The count is checked again because the result arrives some time after the tap.
  if (!club::Pays(eAdIndex::ResBtnVideo, index, result) || Arch().rescount() <= 0) return;
  Arch().set_rescount(Arch().rescount() - 1);
  Arch().set_resvalid(Arch().resvalid() + 1);
  // The counters are settled before the renewal and the save follows it, so the saved game holds
  // both.
  Club().RefreshResItem();
  GameApp::Archives().SaveGameData();
  RefreshRes();
}

void ClubWin::OnTBtnVideo() {
  Click();
  if (Arch().weaponcount() <= 0) return Tip("今日的刷新次数已经用完！");
  // Without the time a renewal would use up the video and draw nothing.
  if (GameApp::Models().runTime.GetCurTime() <= 0) return Tip("获取网络时间失败");
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::TBtnVideo, 0);
}

void ClubWin::TBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  if (!club::Pays(eAdIndex::TBtnVideo, index, result) || Arch().weaponcount() <= 0) return;
  Arch().set_weaponcount(Arch().weaponcount() - 1);
  // OnRefreshClubWeapon writes this text too, but skips it while the time is unknown.
  hub::SetText(node(), "TTextVideo", fmt::format("刷新({})", Arch().weaponcount()));
  Arch().set_weaponvalid(Arch().weaponvalid() + 1);
  // The time is read afresh, as the advert took a while. The cells are not rebuilt here but in
  // OnRefreshClubWeapon, on its event.
  Club().RefreshWeaponItem(GameApp::Models().runTime.GetCurTime());
}

// --- clock and pages ---

void ClubWin::OnUpdate(float elapsed, float real_elapsed) {
  UIBase::OnUpdate(elapsed, real_elapsed);
  secondsTime += elapsed;
  if (secondsTime < 1) return;
  // Subtracting keeps the remainder, so the clock does not drift: 1.02 leaves 0.02. After a frame
  // of 3.5 seconds the next frames tick once each until the backlog is gone.
  secondsTime -= 1;
  int32_t t = Club().GetRefreshWeapontTime();
  ShowCountdown(t, "获取网络时间异常");
  int64_t now = GameApp::Models().runTime.GetCurTime();
  // Only an exact zero renews the weapons; a negative value means the time is unknown.
  if (t == 0) Club().RefreshWeaponItem(now);
  // Without `now > 0`, an unknown time of 0 would pass against a refresh time of 0. The next time
  // is set after the renewal; if it stayed in the past, the club would renew on each tick.
  if (now > 0 && now >= Arch().boxrefreshtime()) {
    Club().RefreshClub();
    Club().SetNextRefreshTime(now);
  }
}

void ClubWin::onTogValueChanged(bool ison, int index) {
  // Guards the two-element arrays below.
  if (index < 0 || index > 1) return;
  // A switch can report twice, off for one page and on for the other; only the on call clicks, so
  // it sounds once.
  if (ison) Click();
  hub::SetActive(hub::FindNode(node(), kPages[index]), ison);
  if (auto* label = hub::Find<widgets::Label>(node(), kPageLabels[index]))
    label->color = ison ? GameDef::TogTextCol : GameDef::TogTextDisCol;
}

}  // namespace kestrune
