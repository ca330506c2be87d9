#pragma once
// The registry and factory of live battle objects. It hands out ids (10000 first, never
// reused in a run), registers every object by id (enemies also apart), asks the entity
// component to show them, and removes the queued ones in one pass at the end of each world
// update. Each kind of object is made by a factory registered by kind and type id, filled by
// the battle layer.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/entity/entity_base.h"
#include "core/registry/hook.h"
#include "platform/async/completion.h"
#include "platform/framework/entities.h"

namespace kestrune {

// Binds each loaded instance to the object registered under its id.
class CustomEntityHelper : public framework::EntityHelper {
 public:
  std::shared_ptr<framework::EntityLogic> CreateEntity(uint64_t id, scene::Node& instance,
                                                       framework::EntityGroup& group,
                                                       const std::any& user_data) override;
};

// The kinds a factory is registered under.
enum class eEntityKind : int {
  Turret,
  EnTurret,
  Bullet,
  Skill,
  SigilSkill,
  Zhenfa,
  SpaceShip,
  ForceField,
  Boss,
  Treasure,
  Fortress,
  Other
};

class EntityExtension {
 public:
  using Factory = std::function<std::unique_ptr<EntityBase>(int64_t type_id)>;

  // The entity component the frame works with (null to let go of it).
  static void Use(framework::Entities* entities);
  static framework::Entities* entities() { return entities_; }
  // Whether a battle world runs; battle objects update their components only then.
  static inline Hook<bool()> WorldRun{"EntityExtension::WorldRun"};
  static bool IsWorldRun() { return WorldRun && WorldRun(); }

  static uint64_t SerialId() { return s_SerialId; }
  static void SetSerialId(uint64_t id) { s_SerialId = id; }
  static uint64_t GenerateSerialId() { return s_SerialId++; }
  static const std::map<uint64_t, std::unique_ptr<EntityBase>>& DicEntity() { return m_DicEntity; }
  static const std::map<uint64_t, EntityBase*>& DicEnemy() { return m_DicEnemy; }

  // A second registration of a kind and id keeps the first and reports false.
  static bool RegisterKind(eEntityKind kind, int64_t type_id, Factory factory);
  static void ClearKinds() { kinds_.clear(); }
  // From the kind's factory; null (and an error naming it) when none is registered or it
  // makes nothing.
  static std::unique_ptr<EntityBase> Take(eEntityKind kind, int64_t type_id);
  // A pooled object of class T.
  template <class T>
  static std::unique_ptr<T> Take() {
    return EntityBase::Pool().Acquire<T>();
  }

  // The shared steps of creation: new id, Create, register, ensure the group. Returns the
  // registered object, or null when the id was taken.
  static EntityBase* SetEntity(std::unique_ptr<EntityBase> object, int32_t config_id);
  static framework::EntityGroup* SetEntityGroup(const std::string& name);
  // Raises TurretInitOK (true, id).
  static void Ready(EntityBase& object);
  // Asks for the object's template in its group, or for `path` in `group` when given.
  static void Show(EntityBase& object, std::any user_data = {}, const std::string& path = {},
                   const std::string& group = {});
  // Completes with the object once shown; fails when its template cannot be loaded or the id
  // is awaited already.
  static async::Completion<EntityBase*> ShowAsync(EntityBase& object, std::any user_data = {});

  // Take, SetEntity, optional Ready, Show: the creators that need nothing but a type id.
  static EntityBase* Create(eEntityKind kind, int64_t type_id, int32_t config_id, bool ready = false,
                            std::any user_data = {});
  static EntityBase* CreateBullet(int type) { return Create(eEntityKind::Bullet, type, type); }
  static EntityBase* CreateSkill(int type, std::any user_data = {}) {
    return Create(eEntityKind::Skill, type, type, false, std::move(user_data));
  }
  static EntityBase* CreateSigilSkill(int type, std::any user_data = {}) {
    return Create(eEntityKind::SigilSkill, type, type, false, std::move(user_data));
  }
  static EntityBase* CreateForceField(int type) { return Create(eEntityKind::ForceField, type, type); }
  static EntityBase* CreateTreasure(int config_id) {
    return Create(eEntityKind::Treasure, config_id, config_id);
  }

  static bool AddEntity(std::unique_ptr<EntityBase> object);
  static EntityBase* GetEntity(uint64_t id);
  // Queues the removal for the next pass.
  static void RemoveEntity(uint64_t id) { m_ListRemove.push_back(id); }
  // Hides, unregisters and releases the queued objects. Removals asked for meanwhile (by the
  // components of the objects released) are dropped.
  static void LateRemoveEntity();
  static void RemoveAllEntity();
  static void ClearWorld();
  static const std::vector<uint64_t>& PendingRemovals() { return m_ListRemove; }

 private:
  static void Release(std::unique_ptr<EntityBase> object);

  static inline framework::Entities* entities_ = nullptr;
  static inline Connection show_success_, show_failure_;
  static inline uint64_t s_SerialId = 10000;
  static inline std::map<uint64_t, std::unique_ptr<EntityBase>> m_DicEntity;
  static inline std::map<uint64_t, EntityBase*> m_DicEnemy;
  static inline std::vector<uint64_t> m_ListRemove, m_LaterListRemove;
  static inline std::map<std::pair<eEntityKind, int64_t>, Factory> kinds_;
  static inline std::map<uint64_t, async::Completion<EntityBase*>> s_EntityTcs;
};

}  // namespace kestrune
