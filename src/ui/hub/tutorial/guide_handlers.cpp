// The tutorial's script handlers: each hands out what the next part of the story needs
// (turrets, skills, battle buffs, sites, berths), unlocks a hub feature, sets the club's pools
// or the camera, and announces new weapons and skills.
#include <map>

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/hub/tutorial/guide_manager.h"
#include "ui/hub/tutorial/guide_progress.h"

namespace kestrune {
namespace {

constexpr const char* kWinPrefab = "Assets/Res/HotRes/UI/WinPrefab/";

GameModel& M() { return GameApp::Models(); }

void Buff(int32_t id) { M().dynamic.AddDynamicBuff(id); }
void Camera(int32_t id) { tutorial::Guide().SetCameraId(id); }

void Pools(int32_t normal, int32_t perfect) {
  M().club.SetNormalPoolIndex(normal);
  M().club.SetPerectPoolIndex(perfect);
}

// `path` is relative to the window prefab folder and has no extension: "UI_Main/MainWin" loads
// "Assets/Res/HotRes/UI/WinPrefab/UI_Main/MainWin.prefab".
void PreloadWindow(const std::string& path) {
  GameApp::PreResMgr().PreloadObject(kWinPrefab + path + ".prefab");
}

// Writes 1 only where the site's turret id is still 0, so a site that already holds a turret keeps
// it and a repeated call changes nothing.
void Sites(int32_t row, std::initializer_list<int32_t> columns) {
  for (int32_t c : columns)
    if (M().station.GetStationTurretID(row, c) == 0) M().station.SetStationTurretID(row, c, 1);
}
void SiteRow(int32_t row) { Sites(row, {0, 1, 2, 3, 4, 5, 6, 7}); }

// Sets a berth to 1 only while it holds 0, so one already in use keeps its value. A slot past the
// end of the stored list is skipped rather than appended, and without archive data nothing
// happens.
void Berths(std::initializer_list<int32_t> slots) {
  auto* doc = GameApp::Archives().Data();
  if (!doc) return;
  auto* ships = doc->mutable_mstation()->mutable_m_spaceships();
  for (int32_t s : slots)
    if (s < ships->size() && ships->Get(s) == 0) ships->Set(s, 1);
}

// When the message box is not ready the announcement is dropped, not queued. The callers grant the
// weapon or skill first, so only the notice is lost.
void Panel(int32_t itemid, const std::string& text) {
  if (MessageBox::Instance().Ready()) MessageBox::Instance().ShowPanel(itemid, text);
}

// A turret id with no row in the item table still opens the panel, just with an empty name.
// SkillPanel does the same with the skill table.
void WeaponPanel(int32_t turret) {
  const auto* row = GameApp::Config().Tables().TbItemData().GetOrDefault(turret);
  Panel(turret,
        fmt::format("获得新武器：\n<{}>{}</color>", GameDef::StrColorQuality[0], row ? row->Name : ""));
}

void SkillPanel(int32_t skill) {
  const auto* row = GameApp::Config().Tables().TbSkillData().GetOrDefault(skill);
  Panel(skill,
        fmt::format("领悟新技能：\n<{}>{}</color>", GameDef::StrColorQuality[3], row ? row->Name : ""));
}

// The role is refreshed in the callback handed to the skill model, not by this function, so when
// that happens is up to Acquire there.
void Acquire(int32_t skill) {
  M().skills.Acquire(skill, false, [] { M().role.Refresh(); });
}

// The turret joins the club before it is announced. The preload at the end covers the turret's
// bullet as well.
void NewWeapon(GuideManager& g, int32_t turret) {
  M().club.AddTurret(turret);
  WeaponPanel(turret);
  g.PreloadTurret(turret);
}

// Buff and skill have separate ids: handler 1601 adds buff 300 and acquires skill 303.
void NewSkill(GuideManager& g, int32_t buff, int32_t skill) {
  Buff(buff);
  Acquire(skill);
  SkillPanel(skill);
  g.PreloadSkill(skill);
}

// A new skill and a new weapon at once, announced in that order, with the club's next pools.
void SkillAndWeapon(int32_t buff, int32_t skill, int32_t turret, int32_t normalPool, int32_t perfectPool) {
  // Unlike NewWeapon and NewSkill this preloads nothing, so the handlers that use it call
  // PreloadBoth afterwards. Handler 2500, for example, passes buff 200, skill 302, turret 101 and
  // pools 300 and 301.
  Buff(buff);
  Acquire(skill);
  SkillPanel(skill);
  M().club.AddTurret(turret);
  Pools(normalPool, perfectPool);
  WeaponPanel(turret);
}

void PreloadBoth(GuideManager& g, int32_t skill, int32_t turret) {
  g.PreloadSkill(skill);
  g.PreloadTurret(turret);
}

// The first three turrets of the bag go to row 0, columns 1, 3 and 5.
void PlaceFirstTurrets() {
  const int32_t columns[] = {1, 3, 5};
  int i = 0;
  // Turrets are taken in the bag's own iteration order and `i` picks the column: the first gets 1,
  // the second 3, the third 5. A bag with fewer than three fills just the leading columns.
  for (auto& [id, turret] : M().bag.DicTurret()) {
    if (i == 3) break;
    // The placement is recorded twice, in the station by turret id and on the turret as its
    // location. Both must name the same row and column, or the two models disagree.
    M().station.SetStationTurretID(0, columns[i], id);
    turret->m_ArchItem().set_itemstate(3);
    turret->SetLocation(0, 0, columns[i]);
    turret->Refresh();
    ++i;
  }
}

using Handler = void (*)(GuideManager&);

// Built once, on the first call. A handler is a plain function pointer, so its lambda cannot
// capture anything and reaches the engine through its argument. The keys are the numbers that
// script steps carry as their first parameter.
const std::map<int32_t, Handler>& Handlers() {
  static const std::map<int32_t, Handler> handlers{
      {100,
       [](GuideManager& g) {
         PlaceFirstTurrets();
         // Sent after the turrets are placed, so that a listener reading the station finds them
         // there.
         EventMgr::Dispatch(EventDefine::UI_PowerChange);
         g.PreloadTurret(100);
         PreloadWindow("UI_Battlefield/BattlefieldWin");
         PreloadWindow("UI_Main/MainWin");
         Camera(0);
         g.EnableUI(eEnableUI::BottomSkill);
         Buff(100);
         Acquire(301);
         // Saves once the turrets, the buff and the skill are in place; no other handler in this
         // table saves by itself. The calls after it only warm caches.
         GameApp::Archives().SaveGameData();
         g.PreloadSkill(301);
         PreloadWindow("UI_BattlefieldHud/BattlefieldHud");
         GameApp::PreResMgr().PreloadObject(
             "Assets/Res/HotRes/WeaponsPlatForm/Prefabs/WeaponsPlatform.prefab");
         GameApp::PreResMgr().PreloadObject("Assets/Res/HotRes/Objects/ForceFields/forcefield1.prefab");
         GameApp::PreResMgr().PreloadObject(
             "Assets/Res/HotRes/Weapons/Bullet/Explosion/Explosion_003.prefab");
       }},
      {101, [](GuideManager&) { EventMgr::Dispatch(EventDefine::GuideBattleEnter); }},
      {501,
       [](GuideManager&) {
         // Selects the buff that handler 100 added, and does so before the close event goes out.
         M().dynamic.OnSelBuff(100);
         EventMgr::Dispatch(EventDefine::UI_BuffSelectClose);
       }},
      {502,
       [](GuideManager&) {
         EventMgr::Dispatch(EventDefine::UI_ShowSkillTip);
         PreloadWindow("UI_Evolve/EvolveWin");
       }},
      {600,
       [](GuideManager& g) {
         g.EnableUI(eEnableUI::Evolve);
         Buff(8100);
       }},
      {706,
       [](GuideManager&) {
         M().skills.AddSkill_706();
         PreloadWindow("UI_Station/StationWin");
       }},
      {1001,
       [](GuideManager& g) {
         g.EnableUI(eEnableUI::Station);
         Buff(8200);
         Buff(8300);
       }},
      {1205, [](GuideManager& g) { NewWeapon(g, 105); }},
      {1401, [](GuideManager& g) { NewWeapon(g, 107); }},
      {1501,
       [](GuideManager& g) {
         g.EnableUI(eEnableUI::Turret);
         Pools(200, 201);
       }},
      {1601, [](GuideManager& g) { NewSkill(g, 300, 303); }},
      {1801,
       [](GuideManager& g) {
         Camera(2);
         // Adds columns 0, 6 and 7 to row 0, beside columns 1, 3 and 5 where handler 100 puts the
         // first turrets.
         Sites(0, {0, 6, 7});
         g.EnableUI(eEnableUI::AutoSkill);
       }},
      {1901,
       [](GuideManager& g) {
         g.EnableUI(eEnableUI::TurretCompound);
         g.EnableUI(eEnableUI::TurretRecycle);
         g.EnableUI(eEnableUI::TurretOneCompound);
         PreloadWindow("UI_Club/ClubWin");
       }},
      {2003, [](GuideManager& g) { g.EnableUI(eEnableUI::Club); }},
      {2100, [](GuideManager& g) { NewSkill(g, 900, 309); }},
      {2200, [](GuideManager& g) { NewSkill(g, 1000, 310); }},
      {2401,
       [](GuideManager&) {
         Camera(3);
         SiteRow(1);
       }},
      {2500,
       [](GuideManager& g) {
         SkillAndWeapon(200, 302, 101, 300, 301);
         // Auto-cast was opened and announced at 201; this only mends a record without it.
         g.EnableUI(eEnableUI::AutoSkill);
         PreloadBoth(g, 302, 101);
       }},
      {2602,
       [](GuideManager& g) {
         SkillAndWeapon(400, 304, 103, 400, 401);
         PreloadBoth(g, 304, 103);
       }},
      {2901,
       [](GuideManager&) {
         Camera(4);
         SiteRow(2);
         PreloadWindow("UI_Explore/ExploreWin");
       }},
      {3002,
       [](GuideManager& g) {
         SkillAndWeapon(500, 305, 106, 500, 501);
         PreloadBoth(g, 305, 106);
       }},
      {3401,
       [](GuideManager& g) {
         g.EnableUI(eEnableUI::Shipyard);
         M().bag.CreateItem(100, 1, 1, 0, false, false, 0);
         // Berths open in pairs as the story goes on: 0 and 1 here, 2 and 3 at 3601, 4 and 5 at
         // 4001, 6 and 7 at 4200.
         Berths({0, 1});
         Pools(600, 601);
       }},
      {3500,
       [](GuideManager& g) {
         Pools(700, 701);
         NewWeapon(g, 102);
       }},
      {3601,
       [](GuideManager&) {
         Berths({2, 3});
       }},
      {3700, [](GuideManager& g) { NewSkill(g, 600, 306); }},
      {4001,
       [](GuideManager&) {
         Berths({4, 5});
       }},
      {4100,
       [](GuideManager& g) {
         Pools(800, 801);
         NewWeapon(g, 108);
       }},
      {4200,
       [](GuideManager& g) {
         Berths({6, 7});
         NewSkill(g, 700, 307);
       }},
      {4500,
       [](GuideManager& g) {
         Pools(900, 901);
         NewWeapon(g, 104);
       }},
      {4800, [](GuideManager& g) { NewSkill(g, 800, 308); }},
      {5100, [](GuideManager&) { Camera(6); }},
      {5400, [](GuideManager&) { Pools(1000, 1001); }},
      {5500, [](GuideManager&) { Pools(1002, 1003); }},
      {5600, [](GuideManager&) { M().club.SetPerectPoolIndex(1004); }},
      {5700, [](GuideManager&) { M().club.SetPerectPoolIndex(1005); }},
      {5800, [](GuideManager&) { M().club.SetPerectPoolIndex(1006); }},
  };
  return handlers;
}

}  // namespace

// True means that a handler was found and run, not that each grant took effect: Berths, for one,
// quietly does nothing without archive data.
bool GuideManager::RunHandler(int32_t n) {
  const auto& handlers = Handlers();
  auto it = handlers.find(n);
  if (it == handlers.end()) return false;
  // Only the log level differs from 5400 up: 5100 logs as information, 5400 as a warning, and both
  // run the same way.
  if (n >= 5400)
    log::Warn("GuideExecute_{}", n);
  else
    log::Info("GuideExecute_{}", n);
  it->second(*this);
  return true;
}

// The numbers come out in ascending order because the table is an ordered map.
std::vector<int32_t> GuideManager::HandlerNumbers() {
  std::vector<int32_t> numbers;
  for (const auto& [n, handler] : Handlers()) numbers.push_back(n);
  return numbers;
}

}  // namespace kestrune
