/*
 * Ties entity kinds and ids to the classes that serve them, and installs the makers of the skill
 * and reticle managers. It has to run before the first skill, sigil skill or formation is created
 * by id.
 */
#include "battle/objects/skills/skill_registry.h"

#include "battle/objects/input/reticle_manager.h"
#include "battle/objects/skills/formations.h"
#include "battle/objects/skills/sigil_skills.h"
#include "battle/objects/skills/skill_manager.h"
#include "battle/objects/skills/skills.h"
#include "battle/objects/worlds/world_battle_base.h"
#include "core/entity/entity_extension.h"

namespace kestrune::battle {

namespace {
// The class is fixed at compile time, so the lambda captures nothing and ignores its argument.
template <class T>
void Kind(eEntityKind kind, int id) {
  EntityExtension::RegisterKind(kind, id, [](int64_t) { return EntityExtension::Take<T>(); });
}
}  // namespace

void RegisterSkillObjects() {
  using K = eEntityKind;
  // A new id here also needs a case in SoundOf if it should be heard, and must lie within
  // IsBattleSkill's range to be cast in battle.
  Kind<EnergizeSkill>(K::Skill, 300);
  Kind<TheForceBurstSkill>(K::Skill, 301);
  Kind<SwordslashSkill>(K::Skill, 302);
  Kind<CrushingSkill>(K::Skill, 303);
  Kind<ImpregnableSkill>(K::Skill, 304);
  Kind<EnergyBurnSkill>(K::Skill, 305);
  Kind<DivisionSkill>(K::Skill, 306);
  Kind<SpaceRiftSkill>(K::Skill, 307);
  Kind<TimeFieldSkill>(K::Skill, 308);
  Kind<TornadoSkill>(K::Skill, 309);
  Kind<SwordAOESkill>(K::Skill, 310);
  // One class serves all three; Init tells them apart by looking up their data under the config
  // id.
  for (int id : {380, 381, 383}) Kind<SigilSkillBlast>(K::SigilSkill, id);
  Kind<SigilSkill_382>(K::SigilSkill, 382);
  Kind<SigilSkill_384>(K::SigilSkill, 384);
  Kind<ZhuXianZhen>(K::Zhenfa, static_cast<int>(eZhenfaType::ZhuXian));
  Kind<ShiXiangZhen>(K::Zhenfa, static_cast<int>(eZhenfaType::ShiXiang));
  RegisterSkillScripts();
  // Each call of a maker builds a new manager, owned by the caller.
  BattleHelpers::Makers().skills = [] { return std::make_unique<SkillManager>(); };
  BattleHelpers::Makers().reticle = [] { return std::make_unique<ReticleManager>(); };
}

}  // namespace kestrune::battle
