/*
 * Creates a sigil skill's visual and applies its effect in the same call. CastSigilSkill makes the
 * object, Init fetches the item view by config id, and UseSkill then posts a command, dispatches
 * an event or does nothing, depending on the class.
 */
#include "battle/objects/skills/sigil_skills.h"

#include "battle/bridge/command_help.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"

namespace kestrune::battle {

void SigilSkillBase::Init() {
  SkillObject::Init();
  sigilSkillInfo = GameApp::Models().skills.GetSigilSkillItemInfo(ConfigId);
  if (!sigilSkillInfo) {
    log::Error("sigil skill {}: no such sigil skill", ConfigId);
    return;
  }
  Use(std::string(GameDef::SigilSkillPrefabPath), sigilSkillInfo->m_SigilSkillData().Prefab,
      sigilSkillInfo->m_LifeTime.FinalVal());
}

// The item view is only pointed at, not owned, so it is dropped without being freed.
void SigilSkillBase::Clear() {
  SkillObject::Clear();
  sigilSkillInfo = nullptr;
}

void SigilSkillBlast::UseSkill(int, glm::vec3 pos, float value) {
  auto& c = CommandHelp::Instance().Acquire<ctoe_UseSigilSkill>();
  c.sigilSkillItemInfo = sigilSkillInfo;
  c.pos = pos;
  // Amount takes a percentage of the incoming value: 150 percent of 200 gives 300.
  c.value = Amount(value);
  CommandHelp::Instance().CToECommand(c);
}

void SigilSkill_384::UseSkill(int LocationIndex, glm::vec3 pos, float value) {
  EventMgr::Dispatch(EventDefine::SigilSkill_384, ToolsUtils::GetLocation_x(LocationIndex), pos,
                     Amount(value));
}

SigilSkillBase* CastSigilSkill(int id, int location, glm::vec3 point, float value) {
  auto* skill = dynamic_cast<SigilSkillBase*>(EntityExtension::CreateSigilSkill(id, point));
  // Amount reads sigilSkillInfo unchecked, so an object whose lookup failed is returned without
  // being used.
  if (skill && skill->sigilSkillInfo) skill->UseSkill(location, point, value);
  return skill;
}

}  // namespace kestrune::battle
