/*
 * Defines the shared constants as inline constexpr, so the source files that include them use one
 * object each, with IsDebug the one value that can change at run time. Several numbers depend on
 * each other: turret slots and statistics slots are laid out as consecutive blocks whose sizes
 * must agree with the row, column and ship limits. The quality arrays are parallel, so one item
 * quality picks matching entries for colour, hex text and name. The lookup functions at the end
 * handle values out of range, which direct indexing of the arrays does not.
 */
#pragma once
// The game's fixed numbers, asset paths, colours, name tables and analytics names, read by
// every layer. Balancing data lives in the config tables, not here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kestrune::GameDef {

// A plain global without synchronisation, so it has to be set before other threads read it.
inline bool IsDebug = false;  // the development shortcuts; set by --debug
inline constexpr int32_t ArchivesVerion = 9;
inline constexpr std::string_view GameVerion = "2.0.1";
inline constexpr std::string_view QuorvalePrivacy = "QuorvalePrivacy";
// Together with the height this is a portrait layout, 9 to 16.
inline constexpr int32_t ScreenWidth = 1080;
inline constexpr int32_t ScreenHight = 1920;

// Limits and counts.
inline constexpr int32_t ChapterLevelNum = 5;
inline constexpr int32_t m_MaxRoleLevel = 199;
// Rows times columns must equal m_MaxStationTurreNum, 3 * 8 = 24, which is written out separately
// and does not follow a change here.
inline constexpr int32_t m_MaxTurretRow = 3;
inline constexpr int32_t m_MaxTurretColumn = 8;
inline constexpr int32_t m_MaxStationTurreNum = 24;  // slots 0..23; ships' slots follow, 4 a ship
// The 24 station slots plus 8 ships of 4 turrets, 24 + 32. Counting ships and turrets from 0, the
// last turret of ship 7 has slot 24 + 7 * 4 + 3 = 55, the highest index.
inline constexpr int32_t m_MaxTurreNum = 56;
// Four rows of two columns give the 8 of m_MaxShipNum. That number also sizes
// m_StatisticsSlotCount, so a change to the grid has to reach both.
inline constexpr int32_t m_MaxShipRow = 4;
inline constexpr int32_t m_MaxShipColumn = 2;
inline constexpr int32_t m_MaxShipNum = 8;
// Also the stride from ship to ship in the turret slots and in the built-in statistics block.
// Raising it to 5 would need m_MaxTurreNum to be 24 + 8 * 5 = 64.
inline constexpr int32_t m_MaxShipTurretNum = 4;
inline constexpr int32_t m_MaxShipPropertyNum = 4;
inline constexpr int32_t m_MaxShipOriginalTurretNum = 8;
inline constexpr int32_t m_MaxDeviceNum = 6;
inline constexpr int32_t m_MaxEquipNum = 6;
// A ship's added-property id at or above this refers to the additive-property row (id - offset).
inline constexpr int32_t m_ShipPropertyOffset = 1'000'000;
inline constexpr int32_t m_MaxBattleSkillNum = 6;
inline constexpr int32_t m_MaxBattleAssistNum = 3;
inline constexpr int32_t m_MaxBattleSigilNum = 5;
// A skill's statistics slot is skill id - 301 + this.
inline constexpr uint8_t m_StatisticsSkillOffset = 65;
// Bounds the skill slots from above: skill 301 has slot 65 and skill 311 slot 75, the last one.
// Skill 312 would give 76, the first slot of the built-in turrets, so more skills need a larger
// number here.
inline constexpr uint8_t m_StatisticsNum = 76;
// A ship's built-in turrets count in a block of their own after those slots, four a ship, so
// that they never share a slot with the turrets mounted on a ship.
inline constexpr int32_t m_StatisticsBuiltInOffset = m_StatisticsNum;
// 76 + 8 * 4 = 108 slots, with the built-in turrets in 76..107. An array of statistics needs this
// size, not m_StatisticsNum, to hold both blocks.
inline constexpr int32_t m_StatisticsSlotCount = m_StatisticsNum + m_MaxShipNum * m_MaxShipTurretNum;
inline constexpr int32_t m_ClubSellCount = 18;
inline constexpr int32_t m_SingInNum = 15;
inline constexpr int32_t m_ItemStarOffset = 10'000'000;
inline constexpr int32_t m_ItemPropertyOffset = 100'000;
inline constexpr int32_t m_ClubMarkCount = 20;
inline constexpr int32_t m_MineNum = 5;
inline constexpr int32_t m_RelicNum = 3;
inline constexpr int32_t m_AdsNum = 5;
// Needs 64 bits: the cap is above the int32_t maximum of 2,147,483,647, so sums compared with it
// must be 64-bit too.
inline constexpr int64_t m_MaxNum = 5'000'000'000;  // cap of energy and metal
inline constexpr int32_t m_PropCount = 7;
inline constexpr glm::vec3 m_SpaceCraftBron{100.0f, 0.0f, 100.0f};
inline constexpr int32_t m_SellCardNum = 6;
inline constexpr int32_t m_CardAssistNum = 9;
inline constexpr int32_t m_CardTurretNum = 6;
inline constexpr int32_t m_RelicLv = 10;
inline constexpr int32_t m_OilNum = 4;
inline constexpr int32_t m_MaxLevelDropNum = 30;
inline constexpr int32_t m_MaxMagicZhenFaNum = 3;
inline constexpr int32_t m_MaxShipZhenFaNum = 3;
inline constexpr int32_t m_MaxTurretLabNum = 4;

// Folders to which a row's template name is appended.
inline constexpr std::string_view TurretPrefabPath = "Assets/Res/HotRes/Weapons/Turret/";
// The folders end in a slash, so the name is appended directly. A string_view has no operator+, so
// the full path has to be built in a std::string.
inline constexpr std::string_view SpaceShipPrefabPath = "Assets/Res/HotRes/Weapons/SpaceShips/";
inline constexpr std::string_view BulletPrefabPath = "Assets/Res/HotRes/Weapons/Bullet/";
inline constexpr std::string_view SkillPrefabPath = "Assets/Res/HotRes/Weapons/Skill/";
inline constexpr std::string_view SigilSkillPrefabPath = "Assets/Res/HotRes/Weapons/SigilSkill/";
inline constexpr std::string_view ItemRootPath = "Assets/Res/HotRes/UI/Sprite/Sp_Item/";
inline constexpr std::string_view ATOPath = "Assets/Res/HotRes/ATO/";

// Object templates.
inline constexpr std::string_view ItemPrefab = "Assets/Res/HotRes/UI/CommonPrefab/ItemPrefab1";
// Unlike the folders above, the object templates are whole paths, with no name left to append and
// no file extension.
inline constexpr std::string_view ItemPrefab2 = "Assets/Res/HotRes/UI/CommonPrefab/ItemPrefab2";
inline constexpr std::string_view RewardItemPrefab = "Assets/Res/HotRes/UI/CommonPrefab/RewardItemPrefab";
inline constexpr std::string_view TurretItemPrefab = "Assets/Res/HotRes/UI/CommonPrefab/TurretItemPrefab";
inline constexpr std::string_view SpaceShipItemPrefab =
    "Assets/Res/HotRes/UI/WinPrefab/UI_Station/SpaceShipItemPrefab";
inline constexpr std::string_view StationListItemPrefab =
    "Assets/Res/HotRes/UI/WinPrefab/UI_Station/StationListItem";
inline constexpr std::string_view SkillListItemPrefab =
    "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/SkillListItem";
inline constexpr std::string_view SkillItemPrefab = "Assets/Res/HotRes/UI/CommonPrefab/SkillItemPrefab";
inline constexpr std::string_view DamageNumPrefab = "Assets/Res/HotRes/UI/CommonPrefab/DamageNum";
inline constexpr std::string_view DropItemPrefab = "Assets/Res/HotRes/UI/CommonPrefab/DropItem";
inline constexpr std::string_view UIBloodPrefab = "Assets/Res/HotRes/UI/CommonPrefab/SliderBlood";
inline constexpr std::string_view ButLevelPrefab = "Assets/Res/HotRes/UI/WinPrefab/UI_Battlefield/ButLevel";
inline constexpr std::string_view MessageTipsPrefab = "Assets/Res/HotRes/UI/WinPrefab/UI_Message/MessageTips";
inline constexpr std::string_view MessageBoxPrefab = "Assets/Res/HotRes/UI/WinPrefab/UI_Message/MessageBox";
// Spells out the folder of BulletPrefabPath again, as the other bullet effects below do, and the
// muzzle and flare effects repeat TurretPrefabPath. Moving either folder means changing these
// literals as well.
inline constexpr std::string_view BulletRayPrefab = "Assets/Res/HotRes/Weapons/Bullet/RailGun/Bullet_Ray";
inline constexpr std::string_view BoomPrefab = "Assets/Res/HotRes/Weapons/Bullet/Common/Explosion_001";
inline constexpr std::string_view GuideWin = "Assets/Res/HotRes/UI/WinPrefab/UI_Guide/GuideWin";
inline constexpr std::string_view EvolveWin = "Assets/Res/HotRes/UI/WinPrefab/UI_Evolve/EvolveWin";
inline constexpr std::string_view LaserBullet = "Assets/Res/HotRes/Weapons/Bullet/Laser/Laser1";
inline constexpr std::string_view Laserflare =
    "Assets/Res/HotRes/Weapons/Turret/Laser/plasma_beam_flare_blue";
inline constexpr std::string_view Lasermuzzle =
    "Assets/Res/HotRes/Weapons/Turret/Laser/plasma_beam_muzzle_blue";
inline constexpr std::string_view PhalanxBullet = "Assets/Res/HotRes/Weapons/Bullet/Phalanx/SparksEffect";
inline constexpr std::string_view Phalanxmuzzle =
    "Assets/Res/HotRes/Weapons/Turret/Phalanx/PhalanxMuzzleflash";
inline constexpr std::string_view RayMuzzle = "Assets/Res/HotRes/Weapons/Turret/Ray/seeker_bolt_muzzle";
inline constexpr std::string_view Explosion_003 = "Assets/Res/HotRes/Weapons/Bullet/Explosion/Explosion_003";
inline constexpr std::string_view RankListItemPrefab = "Assets/Res/HotRes/UI/WinPrefab/UI_Rank/RankListItem";
inline constexpr std::string_view ZhenFaItemPrefab =
    "Assets/Res/HotRes/UI/WinPrefab/UI_BattlefieldHud/ZhenFaItem";

// Colours (red, green, blue, alpha).
inline constexpr glm::vec4 TogTextCol{0.608f, 0.878f, 1.0f, 1.0f};
inline constexpr glm::vec4 TogTextDisCol{0.294f, 0.46f, 0.54f, 1.0f};
inline constexpr glm::vec4 DisableColorGray{0.4f, 0.4f, 0.4f, 1.0f};
inline constexpr glm::vec4 ColImgGray{0.5f, 0.5f, 0.5f, 1.0f};
// Black with no alpha, so a fade from here to BlackAlpha changes alpha alone. Starting from
// AlphaZero, which is white, would pass through grey.
inline constexpr glm::vec4 BlackAlphaZero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr glm::vec4 BlackAlpha{0.0f, 0.0f, 0.0f, 0.78f};
inline constexpr glm::vec4 AlphaZero{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr glm::vec4 TextRed{0.84f, 0.025f, 0.025f, 1.0f};
inline constexpr glm::vec4 IconColor{0.785f, 0.863f, 1.0f, 1.0f};
// Not pure white but a slightly blue tint; ColorQuality uses glm::vec4(1.0f) where it needs full
// white.
inline constexpr glm::vec4 ColorWhite{0.827f, 0.859f, 0.941f, 1.0f};
// Components are the 0..255 channel divided by 255: 0.059 * 255 is about 15, or 0x0f, the red part
// of #0f9680 in StrColorQuality.
inline constexpr glm::vec4 ColorGreen{0.059f, 0.588f, 0.502f, 1.0f};
inline constexpr glm::vec4 ColorBlue{0.1451f, 0.588f, 0.863f, 1.0f};
inline constexpr glm::vec4 ColorPurple{0.553f, 0.29f, 0.855f, 1.0f};
inline constexpr glm::vec4 ColorOrange{0.878f, 0.333f, 0.086f, 1.0f};
inline constexpr glm::vec4 ColorRed{0.898f, 0.1255f, 0.31f, 1.0f};
inline constexpr glm::vec4 ColorGold{0.8157f, 0.5725f, 0.0f, 1.0f};

// By item quality 0..7; 7 is the quality of nothing in particular.
inline constexpr std::array<glm::vec4, 8> ColorQuality{ColorWhite,  ColorGreen, ColorBlue, ColorPurple,
                                                       ColorOrange, ColorRed,   ColorGold, glm::vec4(1.0f)};
// The same index as ColorQuality, as hex text. Entries 1..6 match those colours to within
// rounding, but 0 and 7 are a darker grey than their vectors, so neither array can be generated
// from the other.
inline constexpr std::array<std::string_view, 8> StrColorQuality{"#A0A7BA", "#0f9680", "#2595DC", "#8D4ADA",
                                                                 "#E05416", "#E5204f", "#D09200", "#A0A7BA"};
// Entry 7 repeats the name of entry 0, so a name cannot be turned back into a single quality. A
// new quality needs an entry in all three arrays and in the sprite name lists of GetItemBg and
// GetItemFrameBg.
inline constexpr std::array<std::string_view, 8> StrQuality{"普通", "精良", "卓越", "完美",
                                                            "传说", "绝世", "至尊", "普通"};

// The first entry starts with a zero-width non-joiner.
inline constexpr std::array<std::string_view, 4> StrStar{"\u200C凡器", "中品凡器", "上品凡器", "极品凡器"};
inline constexpr std::array<std::string_view, 4> StrRealm{"练气", "筑基", "金丹", "元婴"};
// Entry 0 is the word that each StrStar entry ends with. It does not compare equal to StrStar[0],
// which has the invisible character in front.
inline constexpr std::array<std::string_view, 4> StrWeaponRealm{"凡器", "法器", "宝器", "灵器"};
// Entry 0 is a visible word for "none", not empty text, so code that hides a missing label must
// test the index and not the string. Labels proper are 1..9.
inline constexpr std::array<std::string_view, 10> StrTurretLabel{"无",   "动能", "速射", "单体", "导弹",
                                                                 "爆破", "范围", "光束", "控制", "持续"};

// Analytics event names.
inline constexpr std::string_view TrackEvent_PlayLevel = "#PlayLevel";
inline constexpr std::string_view TrackEvent_Ad = "#Ad";
inline constexpr std::string_view TrackEvent_Ad_OK = "#Ad_OK";
inline constexpr std::string_view TrackEvent_Ad_Error = "#Ad_Error";
inline constexpr std::string_view TrackEvent_Ad_Skip = "#Ad_Skip";
inline constexpr std::string_view TrackEvent_PracticeSkill = "#PracticeSkill";
// This text and the next contain the TrackEvent_ prefix, unlike #UseDiamond, so event names cannot
// be derived from the constants' names by one rule.
inline constexpr std::string_view TrackEvent_BuyItem = "#TrackEvent_BuyItem";
inline constexpr std::string_view TrackEvent_DrawBox = "#TrackEvent_DrawBox";
inline constexpr std::string_view TrackEvent_UseDiamond = "#UseDiamond";

// Analytics properties: a one-member JSON object whose value is a string, without spaces.
std::string GetPlayLevelInfo(int32_t levelid);
std::string GetAdInfo(int32_t adType, int32_t state);
// Two numbers share one string with a slash between them: skill 301 at level 2 gives "301/2",
// which a reader of the data has to split.
std::string GetPracticeSkillInfo(int32_t skillid, int32_t skillLevel);
std::string GetBuyItemInfo(int32_t itemid);
// Takes 64 bits, unlike the ids, so an amount above the int32_t range is written whole.
std::string GetUserDiamondInfo(int64_t value);
std::string GetDrawBoxInfo(int32_t BoxType);

// Lookups by quality, star, state and rank. Unknown values give the empty text.
const glm::vec4& GetQualityColor(int32_t itemQuality);
// The result is a bare sprite name without a folder.
std::string_view GetItemBg(int32_t itemQuality);
std::string_view GetItemFrameBg(int32_t itemQuality);
std::string_view GetItemStar(int32_t starnum);
std::string_view GetItemState(int32_t itemstate);
std::string_view GetRankIcon(int32_t rankindex);

}  // namespace kestrune::GameDef
