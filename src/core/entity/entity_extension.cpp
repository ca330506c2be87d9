/*
 * Owns the live battle objects in static maps and ties them to the entity component by id. Create
 * takes an object from its factory, registers it and asks for it to be shown; when the instance
 * loads, CustomEntityHelper looks up the same id and hands the object over, and the show signals
 * settle a wait left by ShowAsync. RemoveEntity only queues; LateRemoveEntity hides before it
 * releases, because the component merely borrows the object.
 */
#include "core/entity/entity_extension.h"

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/host/log.h"

namespace kestrune {

std::shared_ptr<framework::EntityLogic> CustomEntityHelper::CreateEntity(uint64_t id, scene::Node& instance,
                                                                         framework::EntityGroup& group,
                                                                         const std::any&) {
  EntityBase* object = EntityExtension::GetEntity(id);
  if (!object) {
    log::Error("Entity instance is invalid.");
    return nullptr;
  }
  instance.SetParent(&group.node());
  // The registry owns the object; the entity component only borrows it while it is shown.
  return std::shared_ptr<framework::EntityLogic>(object, [](framework::EntityLogic*) {});
}

void EntityExtension::Use(framework::Entities* entities) {
  entities_ = entities;
  // The old connections go first, so a component that is replaced or let go of no longer settles
  // waits here.
  show_success_.Disconnect();
  show_failure_.Disconnect();
  if (!entities) return;
  show_success_ = entities->on_show_success.Connect([](uint64_t id, framework::EntityLogic* logic) {
    auto it = s_EntityTcs.find(id);
    if (it == s_EntityTcs.end()) return;
    auto done = it->second;
    // Erased before completion, so code resumed by it can await the same id again without being
    // refused.
    s_EntityTcs.erase(it);
    done.Set(dynamic_cast<EntityBase*>(logic));
  });
  show_failure_ = entities->on_show_failure.Connect(
      [](uint64_t id, const std::string&, const std::string& error, const std::any&) {
        auto it = s_EntityTcs.find(id);
        if (it == s_EntityTcs.end()) return;
        auto done = it->second;
        s_EntityTcs.erase(it);
        log::Error("{}", error);
        done.Fail(error);
      });
}

bool EntityExtension::RegisterKind(eEntityKind kind, int64_t type_id, Factory factory) {
  return kinds_.try_emplace({kind, type_id}, std::move(factory)).second;
}

std::unique_ptr<EntityBase> EntityExtension::Take(eEntityKind kind, int64_t type_id) {
  auto it = kinds_.find({kind, type_id});
  std::unique_ptr<EntityBase> object = it == kinds_.end() ? nullptr : it->second(type_id);
  if (!object) log::Error("no battle object of kind {} and type {}", static_cast<int>(kind), type_id);
  return object;
}

EntityBase* EntityExtension::SetEntity(std::unique_ptr<EntityBase> object, int32_t config_id) {
  // The id is set before Create so that Init and AddListener can already use it.
  object->Id = GenerateSerialId();
  object->Create(config_id);
  EntityBase* raw = object.get();
  // On a duplicate id AddEntity has already released the object, so raw must not be used.
  if (!AddEntity(std::move(object))) return nullptr;
  SetEntityGroup(raw->EntityGroup);
  return raw;
}

framework::EntityGroup* EntityExtension::SetEntityGroup(const std::string& name) {
  if (!entities_) return nullptr;
  if (auto* g = entities_->GetGroup(name)) return g;
  entities_->AddGroup(name, 60, 2000, 60, 0);
  return entities_->GetGroup(name);
}

void EntityExtension::Ready(EntityBase& object) { EventMgr::Dispatch(EventDefine::TurretInitOK, true, object.Id); }

void EntityExtension::Show(EntityBase& object, std::any user_data, const std::string& path,
                           const std::string& group) {
  if (!entities_) return log::Error("no entity component to show entity {}", object.Id);
  entities_->Show(object.Id, path.empty() ? object.PrefabPath : path, group.empty() ? object.EntityGroup : group,
                  0, std::move(user_data));
}

async::Completion<EntityBase*> EntityExtension::ShowAsync(EntityBase& object, std::any user_data) {
  async::Completion<EntityBase*> done;
  // The entry is made before Show, so an answer raised inside Show still finds it. A second wait
  // on the same id leaves the first untouched and gets a completion that has already failed.
  if (!s_EntityTcs.try_emplace(object.Id, done).second) {
    done.Fail("entity " + std::to_string(object.Id) + " is awaited already");
    return done;
  }
  Show(object, std::move(user_data));
  return done;
}

EntityBase* EntityExtension::Create(eEntityKind kind, int64_t type_id, int32_t config_id, bool ready,
                                    std::any user_data) {
  auto object = Take(kind, type_id);
  if (!object) return nullptr;
  EntityBase* raw = SetEntity(std::move(object), config_id);
  if (!raw) return nullptr;
  // Listeners run while the object is registered but not yet shown, so a transform they set is
  // kept until OnInit.
  if (ready) Ready(*raw);
  Show(*raw, std::move(user_data));
  return raw;
}

bool EntityExtension::AddEntity(std::unique_ptr<EntityBase> object) {
  uint64_t id = object->Id;
  // Can happen when SetSerialId moves the counter back: set to 10000 while object 10000 lives, the
  // next object is released and its creator gets null.
  if (m_DicEntity.count(id)) {
    log::Warn("AddEntity Key Warning={}", id);
    Release(std::move(object));
    return false;
  }
  // Must precede the move below, which leaves object null.
  if (object->IsEnemy()) m_DicEnemy[id] = object.get();
  m_DicEntity[id] = std::move(object);
  return true;
}

EntityBase* EntityExtension::GetEntity(uint64_t id) {
  auto it = m_DicEntity.find(id);
  return it == m_DicEntity.end() ? nullptr : it->second.get();
}

void EntityExtension::Release(std::unique_ptr<EntityBase> object) { EntityBase::Pool().Release(std::move(object)); }

void EntityExtension::LateRemoveEntity() {
  // The loop works from its own list, so a RemoveEntity call made during a release cannot change
  // what it walks.
  m_LaterListRemove.insert(m_LaterListRemove.end(), m_ListRemove.begin(), m_ListRemove.end());
  m_ListRemove.clear();
  for (size_t i = 0; i < m_LaterListRemove.size(); ++i) {
    uint64_t id = m_LaterListRemove[i];
    auto it = m_DicEntity.find(id);
    if (it == m_DicEntity.end()) {
      // An id queued twice ends here the second time, its object being gone already.
      log::Warn("RemoveEntity Key Warning={}", id);
      continue;
    }
    // A load in progress is hidden too; its instance would otherwise arrive with no object
    // registered under the id.
    if (entities_ && (entities_->Has(id) || entities_->IsLoading(id))) entities_->Hide(id);
    // Unregistered before the release, so a lookup of this id during its cleanup gets null.
    auto object = std::move(it->second);
    m_DicEntity.erase(it);
    m_DicEnemy.erase(id);
    Release(std::move(object));
  }
  m_LaterListRemove.clear();
  m_ListRemove.clear();
}

void EntityExtension::RemoveAllEntity() {
  if (entities_) entities_->HideAll();
  auto all = std::move(m_DicEntity);
  m_DicEntity.clear();
  for (auto& [id, object] : all) Release(std::move(object));
}

void EntityExtension::ClearWorld() {
  RemoveAllEntity();
  // An object registered while the others were being released is destroyed here rather than
  // pooled.
  m_DicEntity.clear();
  m_DicEnemy.clear();
  m_ListRemove.clear();
}

}  // namespace kestrune
