/*
 * Makes an effect in one call: Create fills in group and template before the object is registered,
 * then sets its life and shows it.
 */
#include "battle/objects/entities/timed_effect.h"

#include "battle/objects/entities/battle_components.h"
#include "core/entity/entity_extension.h"

namespace kestrune::battle {

void TimedEffect::Init() {
  EntityBase::Init();
  bForceRun = true;
  AddComponent<CompLife>();
}

EntityBase* TimedEffect::Create(const std::string& path, const std::string& group, float life) {
  auto object = EntityExtension::Take<TimedEffect>();
  object->EntityGroup = group;
  object->PrefabPath = path;
  EntityBase* raw = EntityExtension::SetEntity(std::move(object), 0);
  if (!raw) return nullptr;
  // CompLife comes from Init, so this relies on Init having run during SetEntity.
  raw->GetComponent<CompLife>()->SetDefaultlife(life);
  EntityExtension::Show(*raw);
  return raw;
}

}  // namespace kestrune::battle
