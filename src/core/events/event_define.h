#pragma once
// Every id of the global event bus with the arguments it carries. The id text equals the name.
// Ids declared with no arguments and marked "nothing raises or hears it" are kept so that the
// list stays complete; raising them does nothing useful.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/events/event.h"
#include "core/events/game_types.h"

#define KESTRUNE_EVENT(name, ...) \
  inline constexpr ::kestrune::Event<__VA_ARGS__> name { #name }

namespace kestrune::EventDefine {

using ItemView = std::shared_ptr<ItemInfoBase>;
using EntityList = std::vector<EntityRef>;

// Lifecycle, battle and progress notices.
KESTRUNE_EVENT(InputTouch, bool /*touching*/);
KESTRUNE_EVENT(BeginWorldCondition, eBeginWorldCondition);
KESTRUNE_EVENT(ArchivedError, int32_t /*current version*/, int32_t /*previous version*/);
KESTRUNE_EVENT(KeyChangeCamera, int32_t /*camera id*/);
KESTRUNE_EVENT(SceneChange, int32_t /*scene type*/, int32_t /*level id*/);
KESTRUNE_EVENT(GameStart);
KESTRUNE_EVENT(PreLoadResOK);
KESTRUNE_EVENT(PreLoadResProgress, int32_t /*total*/, int32_t /*loaded*/);
KESTRUNE_EVENT(SceneChangeAfter, std::string /*scene name*/);
KESTRUNE_EVENT(WorldEnter);
KESTRUNE_EVENT(WorldExit);
KESTRUNE_EVENT(MouseLeftDown);  // nothing raises or hears it
KESTRUNE_EVENT(LateUpdate);     // nothing raises or hears it
KESTRUNE_EVENT(FixedUpdate);    // nothing raises or hears it
KESTRUNE_EVENT(SecondUpdate);
KESTRUNE_EVENT(RemoveEntity, uint64_t /*entity id*/);
KESTRUNE_EVENT(SelectEntity, EntityBase*, bool /*selected*/);
KESTRUNE_EVENT(EntityDead, EntityRef /*target*/, bool /*killed*/, glm::vec3 /*position*/,
               int32_t /*config id*/, float /*defence*/);
KESTRUNE_EVENT(EntityHitPosition, uint64_t /*owner id*/, glm::vec3 /*hit position*/,
               uint8_t /*destroy flag*/);
KESTRUNE_EVENT(EntityDamageNum, glm::vec3 /*position*/, float /*number*/, int32_t /*number style*/);
KESTRUNE_EVENT(BossDamageNum, EntityRef /*boss*/, float /*current hit points*/, float /*damage*/,
               int32_t /*number style*/);
KESTRUNE_EVENT(LevelBegin);  // nothing raises or hears it
KESTRUNE_EVENT(Loading, float /*progress*/);
KESTRUNE_EVENT(LanguageChange);
KESTRUNE_EVENT(TurretLock_Multi, uint64_t /*turret id*/, EntityList /*locked targets*/);
KESTRUNE_EVENT(TurretLock_Single, uint64_t /*turret id*/, EntityRef /*locked target*/);
KESTRUNE_EVENT(SkillLock_Single, const EcsSkillLock* /*lock result*/);
KESTRUNE_EVENT(DestroySyncObj);  // nothing raises or hears it
KESTRUNE_EVENT(SubLife);
KESTRUNE_EVENT(LevelVictory);
KESTRUNE_EVENT(LevelSpawnWave);
KESTRUNE_EVENT(LevelSpawnEnemy, int32_t /*spawned count*/);
KESTRUNE_EVENT(RoleLevelUpgrade);
KESTRUNE_EVENT(RoleBreakThrough);
KESTRUNE_EVENT(SkillLevelUpgrade, int32_t /*skill id*/);
KESTRUNE_EVENT(SkillBreakThrough, int32_t /*skill id*/);
KESTRUNE_EVENT(LingqiChange);
KESTRUNE_EVENT(GetNetworkTime, int64_t /*seconds since 1970 UTC*/);
KESTRUNE_EVENT(UseMaterial, ItemView);
KESTRUNE_EVENT(MaterialStrength, ItemView);
KESTRUNE_EVENT(UnSelSkill);
KESTRUNE_EVENT(UsingEnergyBurn);  // nothing raises or hears it
KESTRUNE_EVENT(GuideHandClick, int32_t /*step id*/);
KESTRUNE_EVENT(GuideEnableUI, int32_t /*enabled-interface index*/);
KESTRUNE_EVENT(DailyRefresh);
KESTRUNE_EVENT(Task_Msg, TaskType, int32_t /*value*/);
KESTRUNE_EVENT(Achievement_Msg, AchievementType, int32_t /*value*/);
KESTRUNE_EVENT(Skill_CD, std::shared_ptr<SkillItemInfo>);
KESTRUNE_EVENT(LevelPass);
// True when a turret-bearing battle object is created, false once it has been shown.
KESTRUNE_EVENT(TurretInitOK, bool /*created*/, uint64_t /*entity id*/);
KESTRUNE_EVENT(SpaceCraftMove, glm::vec3 /*direction*/, bool /*rotate*/);
// Raised with the spacecraft's own property component, heard through its base.
KESTRUNE_EVENT(MainSpaceCraftInit, battle::SpaceshipPropertyComp*);
KESTRUNE_EVENT(PickUpItem, int32_t /*item type*/, int32_t /*number*/);
KESTRUNE_EVENT(SpaceCraftSeach);
KESTRUNE_EVENT(ShowSeachItem, glm::vec3 /*position*/);
KESTRUNE_EVENT(JumpGateEnter, bool /*entered*/);
KESTRUNE_EVENT(UseCardChange, const RandCardData* /*card*/);
KESTRUNE_EVENT(SpaceCraftUltimateFire, bool /*firing*/);
KESTRUNE_EVENT(SpaceCraftController);  // nothing raises or hears it
KESTRUNE_EVENT(PreloadSkill, int32_t /*skill id*/);
KESTRUNE_EVENT(GuideBattleEnter);
KESTRUNE_EVENT(GuideBattleBegin);
KESTRUNE_EVENT(GuidePointClick);
KESTRUNE_EVENT(BattleResult, bool /*victory*/);
KESTRUNE_EVENT(ShowVideoRewardDlg);
KESTRUNE_EVENT(BossAddSigil, EntityRef /*boss*/, int32_t /*sigil bits*/);
KESTRUNE_EVENT(SigilSkill, int32_t /*sigil skill id*/, int32_t /*location index*/, glm::vec3 /*position*/,
               float /*value*/);
KESTRUNE_EVENT(SigilSkill_384, int32_t /*location index*/, glm::vec3 /*position*/, float /*value*/);

// Requests to and results of the store and advert services.
KESTRUNE_EVENT(Sdk_StoreAd_Show, eAdIndex, int32_t /*parameter*/);
KESTRUNE_EVENT(Sdk_StoreAd_Load);
KESTRUNE_EVENT(Sdk_StoreLoad_Result, int32_t /*code*/, std::string /*message*/);
KESTRUNE_EVENT(Sdk_StoreShow_Result, eAdIndex, eAdResultType, int32_t /*parameter 1*/,
               int32_t /*parameter 2*/);
KESTRUNE_EVENT(Sdk_TrackEvent, std::string /*event name*/, std::string /*properties as JSON*/);
KESTRUNE_EVENT(Sdk_SaveCloud, bool /*result*/);
KESTRUNE_EVENT(Sdk_LoadCloud, bool /*result*/);
KESTRUNE_EVENT(Sdk_UpdateStatistics, std::string /*statistic name*/, double /*value*/);
KESTRUNE_EVENT(Sdk_GetStatisticsOk, std::vector<RankItemInfo*> /*power list*/,
               std::vector<RankItemInfo*> /*infinite list*/, RankItemInfo* /*own power entry*/,
               RankItemInfo* /*own infinite entry*/);

// Window requests and notices.
KESTRUNE_EVENT(UI_GameStart);  // nothing raises or hears it
KESTRUNE_EVENT(UI_ExitWorld);
KESTRUNE_EVENT(UI_RestartWorld);
KESTRUNE_EVENT(UI_RestartWorld_OK);
KESTRUNE_EVENT(UI_PlayWorld, bool /*playing*/);
KESTRUNE_EVENT(UI_BackLookShip);
KESTRUNE_EVENT(UI_AttachTurretClick, int32_t /*slot index*/, int32_t /*turret table id*/);
KESTRUNE_EVENT(UI_AttachTurretDoubleClick, int32_t /*slot index*/, uint64_t /*turret instance id*/);
KESTRUNE_EVENT(UI_ShipPropertyClick, int32_t /*index*/);
KESTRUNE_EVENT(UI_StationItemReplace, int32_t /*slot index*/, ItemView);
KESTRUNE_EVENT(UI_SkillBattle, int32_t /*skill id*/, bool /*into battle*/);
KESTRUNE_EVENT(UI_SkillItemBattleDown, int32_t /*skill id*/);
KESTRUNE_EVENT(UI_AttachSkillSel, int32_t /*skill id*/);
KESTRUNE_EVENT(UI_SelSkill, int32_t /*skill id*/);
KESTRUNE_EVENT(UI_UnSelSkill, int32_t /*skill id*/);
KESTRUNE_EVENT(UI_LevelBtnClick, int32_t /*level id*/);
KESTRUNE_EVENT(UI_ReticlePos, glm::vec2 /*screen position*/);
KESTRUNE_EVENT(UI_RefreshTurretView, uint64_t /*turret or ship instance id*/);
KESTRUNE_EVENT(UI_RefreshTurretViewByIndex, int32_t /*view index*/);
KESTRUNE_EVENT(UI_RefreshMaterialView, uint64_t /*item id*/);
KESTRUNE_EVENT(UI_RefreshStarshineSandView, uint64_t /*item id*/);
KESTRUNE_EVENT(UI_MessageBoxClose);
KESTRUNE_EVENT(UI_BaseResChange);
KESTRUNE_EVENT(UI_SkillChange);  // nothing raises or hears it
KESTRUNE_EVENT(UI_UseSkill, int32_t /*skill id*/);
KESTRUNE_EVENT(UI_BtnPlay);
KESTRUNE_EVENT(UI_PowerChange);
KESTRUNE_EVENT(UI_BuffSelectClose);
KESTRUNE_EVENT(UI_RefreshClub);
KESTRUNE_EVENT(UI_RefreshClubWeapon);
KESTRUNE_EVENT(UI_AddLingqi, int32_t /*amount*/);
KESTRUNE_EVENT(UI_Login, bool /*success*/, int32_t /*code*/, std::string /*message*/);
KESTRUNE_EVENT(UI_LogOut);
KESTRUNE_EVENT(UI_ShowSkillTip);
KESTRUNE_EVENT(UI_TaskRefresh, TaskType);
KESTRUNE_EVENT(UI_AchievementRefresh, AchievementType);
KESTRUNE_EVENT(UI_AddSkill_706);
KESTRUNE_EVENT(UI_AutoSkillSelect, int32_t /*skill id*/);
KESTRUNE_EVENT(UI_InfiniteSettlement);
KESTRUNE_EVENT(UI_LootTenEnd);
KESTRUNE_EVENT(UI_TurretCompoundEffect);
KESTRUNE_EVENT(UI_ShowBossBlood, EntityRef /*boss*/, float /*maximum hit points*/, std::string /*name*/,
               bool /*show*/);
KESTRUNE_EVENT(UI_PrivacyOk);
KESTRUNE_EVENT(UI_RefreshDeviceView, uint64_t /*item id*/);
KESTRUNE_EVENT(UI_RefreshDeviceViewByIndex, int32_t /*view index*/);
KESTRUNE_EVENT(UI_RefreshEquipView, uint64_t /*item id*/);
KESTRUNE_EVENT(UI_RefreshEquipViewByIndex, int32_t /*view index*/);
KESTRUNE_EVENT(UI_RefreshMagicView, uint64_t /*item id*/);
KESTRUNE_EVENT(UI_RefreshMagicViewByIndex, int32_t /*view index*/);
KESTRUNE_EVENT(UI_AddStationDevice, int32_t /*slot index*/, uint64_t /*device id*/);
KESTRUNE_EVENT(UI_RemoveStationDevice, uint64_t /*device id*/);
KESTRUNE_EVENT(UI_ChangeStationDevice);
KESTRUNE_EVENT(UI_ShowStationAdditionProp);
KESTRUNE_EVENT(UI_ChangeEquip);
KESTRUNE_EVENT(UI_ChangeSpaceShip);
KESTRUNE_EVENT(UI_RefreshMineField, int32_t /*chapter id*/);
KESTRUNE_EVENT(UI_Boold, uint64_t /*entity id*/, scene::Node* /*anchor*/, float /*vertical offset*/,
               bool /*show*/);
KESTRUNE_EVENT(UI_BooldHp, uint64_t /*entity id*/, float /*hit points*/);
KESTRUNE_EVENT(UI_StationUpgrade);
KESTRUNE_EVENT(UI_SettingChanged, eUISetting, bool /*on*/);
KESTRUNE_EVENT(UI_StoreShake);
KESTRUNE_EVENT(UI_RelicSettlement, int32_t /*settlement kind*/);
KESTRUNE_EVENT(UI_MainShowDiamond, bool /*show*/);
KESTRUNE_EVENT(UI_ResetMineField, int32_t /*chapter id*/);
KESTRUNE_EVENT(UI_ResRefresh);
KESTRUNE_EVENT(UI_SpaceShipRefit, int32_t /*ship quality*/);
KESTRUNE_EVENT(UI_DeviceItemSelect, int32_t /*selected index*/);
KESTRUNE_EVENT(UI_EquipItemSelect);  // nothing raises or hears it
KESTRUNE_EVENT(UI_MagicItemSelect, int32_t /*selected index*/);
KESTRUNE_EVENT(UI_ChangeMagicItem);
KESTRUNE_EVENT(UI_AddMagicItem, int32_t /*slot index*/, uint64_t /*item id*/);
KESTRUNE_EVENT(UI_UnloadMagicItem, uint64_t /*item id*/);
KESTRUNE_EVENT(UI_OneKeyInsight);
KESTRUNE_EVENT(UI_OneKeyTask, int32_t /*task id*/);
KESTRUNE_EVENT(UI_OneKeyAchievement, int32_t /*achievement id*/);
KESTRUNE_EVENT(UI_BossSigilSkill, EntityRef /*boss*/, eSigil);
KESTRUNE_EVENT(UI_NexusAddForce, uint64_t /*entity id*/, float /*value*/);
KESTRUNE_EVENT(UI_GemPropertyClick, int32_t /*gem slot*/);
KESTRUNE_EVENT(UI_GemChange);

// Model notice.
KESTRUNE_EVENT(Mod_ShipChangeShield, uint64_t /*ship id*/, float /*shield value*/);

// Camera, force-field, reticle and binding notices.
KESTRUNE_EVENT(ChangeVirtualCamera, eCameraType, uint64_t /*look-at entity id*/,
               scene::Node* /*follow target*/, scene::Node* /*look-at target*/, glm::vec3 /*follow offset*/);
KESTRUNE_EVENT(ShowForceField, uint64_t /*parent entity id*/, bool /*show*/);
KESTRUNE_EVENT(ImpregrableForceField, uint64_t /*entity id*/, float /*duration*/);
KESTRUNE_EVENT(AllImpregrableForceField, float /*duration*/);
KESTRUNE_EVENT(ImpregrableUsing, uint64_t /*entity id*/, bool /*in use*/);
KESTRUNE_EVENT(RecticleTargetPosition, EntityRef /*reticle*/, glm::vec3 /*target position*/);
KESTRUNE_EVENT(RecticleStation, bool /*controlled*/);
KESTRUNE_EVENT(EtoCRecticlePosition, EntityRef /*reticle*/, glm::vec3 /*position*/);
KESTRUNE_EVENT(BindingEntity, uint64_t /*weapon entity id*/, EntityRef /*bound simulation entity*/);

// Results of the simulation.
KESTRUNE_EVENT(Ecs_UseSkill, int32_t /*skill id*/, glm::vec3 /*position*/);
KESTRUNE_EVENT(Ecs_ForceFieldFlicker, uint64_t /*entity id*/, float /*value*/, bool /*flicker*/);
KESTRUNE_EVENT(EcS_ForceFieldDestroy, uint64_t /*entity id*/);
KESTRUNE_EVENT(Ecs_Statistics, int32_t /*location index*/, float /*damage*/, float /*effective damage*/);
KESTRUNE_EVENT(Ecs_StatisticsCredit, int32_t /*weapon id*/, float /*amount*/, int32_t /*slot or -1*/);
KESTRUNE_EVENT(Ecs_SeachResult, int32_t /*number found*/);

// Formation use.
KESTRUNE_EVENT(Use_ZhenFa, int32_t /*formation slot index*/);

}  // namespace kestrune::EventDefine

// Events of one battle object's own table.
namespace kestrune::EntityEvent {

KESTRUNE_EVENT(State_Input, eSInputType, std::any /*user data*/);
KESTRUNE_EVENT(Select, bool /*selected*/);
KESTRUNE_EVENT(LookAtTurret);
KESTRUNE_EVENT(DoubleSelect);
KESTRUNE_EVENT(Hurt, int32_t /*amount*/);
KESTRUNE_EVENT(RecticleShip, bool /*controlled*/);
KESTRUNE_EVENT(RecticleTurret, bool /*controlled*/);
KESTRUNE_EVENT(RecticlePosition, EntityRef /*reticle*/, glm::vec3 /*position*/);
KESTRUNE_EVENT(TurretEnable, bool /*enabled*/);
KESTRUNE_EVENT(EntityRemove);
KESTRUNE_EVENT(CraftSeaching, bool /*searching*/);
KESTRUNE_EVENT(Dead);
KESTRUNE_EVENT(CardChange, const RandCardData* /*card*/);

}  // namespace kestrune::EntityEvent
