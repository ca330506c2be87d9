// What one buff row does: it sets the dynamic part of one stat, chosen by the row's type.
// Level rows carry cumulative values, so each replaces what the line's earlier levels set.
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/battle/dynamic_model.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

// The values are the type numbers of the table rows, and their order counts: AddBuff treats the
// span from SkillAttack to SkillCritical as the types that need a skill.
enum BuffType : int32_t {
  SkillAttack = 2,
  SkillDamageRange = 3,
  SkillCoolTime = 4,
  SkillLifeTime = 5,
  SkillAttackNum = 6,
  SkillHurtNum = 7,
  ShieldDefense = 8,
  ShieldRecover = 9,
  TurretAttack = 10,
  TurretCoolTime = 11,
  TurretCritical = 12,
  TimeHurtProb = 13,
  TimeStop = 14,
  TornadoFission = 15,
  SkillCritical = 16,
  LingQiRecover = 17,
  EnergyGain = 18,
  MetalGain = 19,
};

constexpr int32_t kSwordslash = static_cast<int32_t>(eSkillType::Swordslash);
constexpr int32_t kImpregnable = static_cast<int32_t>(eSkillType::Impregnable);
constexpr int32_t kEnergyBurn = static_cast<int32_t>(eSkillType::EnergyBurn);
constexpr int32_t kTimeField = static_cast<int32_t>(eSkillType::TimeField);
constexpr int32_t kTornado = static_cast<int32_t>(eSkillType::Tornado);

// p × x / 100, the usual share of a stat's base.
void Percent(ItemProperty& prop, float x) { prop.SetDynamicVal(prop.PrimeVal() * x / 100.0f); }
// x × p / −100: a cut of the base.
void Cut(ItemProperty& prop, float x) { prop.SetDynamicVal(x * prop.PrimeVal() / -100.0f); }

}  // namespace

void DynamicModel::AddBuff(int32_t basebuffid, int32_t buffid) {
  const auto& row = ctx_.tables->TbDynamicPropertyData().Get(buffid);
  float x = row.Param1.x;
  float y = row.Param1.y;
  int32_t type = row.Type;
  // Lines up to 4999 belong to a skill, named by the line's base row. For higher lines the skill
  // stays null and the skill id 0.
  SkillView skill = basebuffid <= 4999 ? skills_.GetSkillItem(SkillOfLine(basebuffid)) : nullptr;
  int32_t skillId = skill ? skill->SkillId() : 0;
  // The error logs name the buff row, some also the skill's item type.
  auto fail = [&](const char* what) { log::Error("{}{}", what, buffid); };
  auto failTyped = [&](const char* what) {
    const auto* item = ctx_.tables->TbItemData().GetOrDefault(skillId);
    log::Error("{}{}{}", item ? item->Type : 0, what, buffid);
  };
  // The cases of this span write through `skill` without testing it again, so a missing skill has
  // to end the call here, before any stat changes.
  if (type >= SkillAttack && type <= SkillCritical && !skill) {
    log::Error("AddBuff no skill for buffid={}", buffid);
    return;
  }
  switch (type) {
    case SkillAttack:
      // For this skill x is stored as it is, in the first parameter. For the others it is a
      // percentage: an attack base of 200 with x = 30 gets a dynamic part of 60.
      if (skillId == kImpregnable) {
        skill->m_Param1[0].SetDynamicVal(x);
      } else {
        Percent(skill->m_Attack, x);
      }
      break;
    case SkillDamageRange:
      Percent(skill->m_Param1[0], x);
      break;
    case SkillCoolTime:
      Cut(skill->m_CoolTime, x);
      // A cut of 100 makes the dynamic part the exact negative of the base. The error is only
      // logged; the new value stays set.
      if (skill->m_CoolTime.FinalVal() <= 0) fail("AddBuff SkillCoolTime Error buffid=");
      break;
    case SkillLifeTime:
      Percent(skill->m_LifeTime, x);
      break;
    case SkillAttackNum:
      // Each guard of this kind leaves before anything is written, so a row meant for another
      // skill changes nothing.
      if (skillId != kSwordslash) return fail("AddBuff SkillAttackNum Error buffid=");
      skill->m_Param1[1].SetDynamicVal(x);
      // The second parameter is the price in attack: a base of 200 with y = 25 gets a dynamic part
      // of −50.
      Cut(skill->m_Attack, y);
      break;
    case SkillHurtNum:
      if (skillId != kSwordslash) return fail("AddBuff SkillHurtNum Error buffid=");
      skill->m_Param1[2].SetDynamicVal(x);
      break;
    case ShieldDefense:
      if (skillId != kImpregnable) return failTyped("=AddBuff ShieldDefense Error buffid=");
      Percent(skill->m_Attack, x);
      // The flag is only ever raised here. It falls again in Reset, so it holds for the rest of
      // the battle.
      if (y >= 1) isAllShield_ = true;
      break;
    case ShieldRecover:
      if (skillId != kImpregnable) return fail("AddBuff ShieldRecover Error buffid=");
      // This type sets no stat but sends a single amount, a share of the station's shield value: x
      // = 30 with a shield of 500 sends 150.
      EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, station_.StationId,
                         x / 100.0f * static_cast<float>(station_.GetShield()), false);
      break;
    case TurretAttack:
      if (skillId != kEnergyBurn) return failTyped("=AddBuff TurretAttack Error buffid=");
      // The three types of this skill store x itself, not a percentage of the base.
      skill->m_Attack.SetDynamicVal(x);
      break;
    case TurretCoolTime:
      if (skillId != kEnergyBurn) return failTyped("=AddBuff TurretCoolTime Error buffid=");
      skill->m_Param1[0].SetDynamicVal(x);
      break;
    case TurretCritical:
      if (skillId != kEnergyBurn) return fail("AddBuff TurretCritical Error buffid=");
      skill->m_Param1[1].SetDynamicVal(x);
      break;
    case TimeHurtProb:
      if (skillId != kTimeField) return fail("AddBuff TimeHurtProb Error buffid=");
      // One percentage raises both parameters, each measured on its own base.
      Percent(skill->m_Param1[0], x);
      Percent(skill->m_Param1[1], x);
      break;
    case TimeStop:
      if (skillId != kTimeField) return fail("AddBuff TimeStop Error buffid=");
      // x is stored negated, and y shortens the skill's life time by a percentage of its base.
      skill->m_Param1[2].SetDynamicVal(-x);
      Cut(skill->m_LifeTime, y);
      break;
    case TornadoFission:
      if (skillId != kTornado) return fail("AddBuff TimeStop Error buffid=");
      skill->m_Param1[2].SetDynamicVal(x);
      Cut(skill->m_Attack, y);
      break;
    case SkillCritical:
      skill->m_CriticalStrike.SetDynamicVal(x);
      break;
    case LingQiRecover:
      // The role and station stats below take a fraction, so x = 25 is stored as 0.25. They need
      // no skill, which is why these types lie outside the guarded span.
      role_.fLingqiRecover.SetDynamicVal(x / 100.0f);
      break;
    case EnergyGain:
      station_.m_PercentEnergy.SetDynamicVal(x / 100.0f);
      break;
    case MetalGain:
      station_.m_PercentMetal.SetDynamicVal(x / 100.0f);
      break;
    default: {
      // The sigils: tens digit 2..6 names sigil kind 1..5, the units digit the effect.
      int32_t kind = type / 10 - 1;
      int32_t effect = type % 10;
      // Type 42 is kind 3 with effect 2; types 29 and 63 are refused. The lower bound of 20 keeps
      // the kind at 1 or more, so together with the size test the index below stays within the
      // list.
      if (type < 20 || type > 62 || effect > 2 || kind >= static_cast<int32_t>(sigilDatas.size())) {
        return fail("AddBuff Error buffid=");
      }
      SigilInfo& sigil = sigilDatas[static_cast<size_t>(kind)];
      if (effect == 0) {
        Percent(sigil.attackpercent, x);
      } else if (effect == 1) {
        // Effect 1 carries no number and just switches the sigil's own skill on. Effect 2
        // strengthens that skill, and is logged as an error if the sigil's trigger skill cannot be
        // found.
        sigil.bSkill = true;
      } else if (SigilSkillItemInfo* sigilSkill = skills_.GetSigilSkillItemInfo(sigil.triggerSkill)) {
        Percent(sigilSkill->m_AttackPercent, x);
      } else {
        fail("AddBuff Error buffid=");
      }
      break;
    }
  }
}

}  // namespace kestrune
