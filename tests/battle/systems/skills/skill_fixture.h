#pragma once
// A playing battle for the skills: the skill and formation handlers and systems, the enemy
// systems (which grow skill colliders on request) and the explosion system, converted templates
// for every skill effect, and the role's skills 301 to 310 with values a test sets. Nothing
// applies the records here; a test takes them each frame, as the result system would. With
// `whole_battle` every battle system runs instead, the result system with them.
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "archive/schema.h"
#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/skills.h"
#include "battle/bridge/handlers/requests.h"
#include "battle/bridge/handlers/skills.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/battle_systems.h"
#include "battle/systems/bullets/fields.h"
#include "battle/systems/enemies/enemy_systems.h"
#include "battle/systems/formations/formations.h"
#include "battle/systems/skills/skill_system.h"
#include "config/fields.h"
#include "config/table_reader.h"
#include "config/tables.h"
#include "core/entity/entity_base.h"
#include "model/role/skill_item_info.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle::testing_support {

// A scene object that only keeps its position.
class SceneObject : public EntityBase {};

struct SkillBattle : ::testing::Test {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  std::unique_ptr<cfg::Tables> tables;
  std::vector<GArch::ArchSkillItem> records;
  std::map<int, std::unique_ptr<SkillItemInfo>> skills;
  std::map<int, std::unique_ptr<SigilSkillItemInfo>> sigil_skills;
  std::map<int, int> casts;  // statistics slot -> casts counted
  ecs::Entity flagship;

  explicit SkillBattle(bool whole_battle = false) {
    BuildTables();
    BakeSpawnAuthoring(w, {w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{})}, {}, 321);
    ConvertTemplates(w, Templates());
    RegisterSkillHandlers(frame.commands(),
                          {[this](int id) { return skills.count(id) ? skills[id].get() : nullptr; },
                           [this](int slot) { ++casts[slot]; }});
    RegisterRequestHandlers(frame.commands(), [this] { return flagship; });
    if (whole_battle) {
      AddBattleSystems(frame);
    } else {
      enemies::AddEnemySystems(frame);
      AddFieldSystems(frame);
      AddSkillSystems(frame);
      AddFormationSystems(frame);
    }
    Post<ctoe_TagWorldPlayComp>().IsOn = true;
    Step();
  }

  // Skill effects are unit shapes on the bullet layer: a sphere for the rift, a box for the
  // blades and the moving formation, a capsule for the tornado and the sword area.
  static std::vector<TemplateObject> Templates() {
    std::vector<TemplateObject> list(31);
    auto shape = [&](int index, int layer) -> TemplateObject& {
      TemplateObject& t = list[size_t(index - 1000)];
      t.name = "effect" + std::to_string(index);
      t.layer = layer;
      return t;
    };
    shape(1001, 9).sphere = TemplateObject::Sphere{};
    shape(1010, 10).sphere = TemplateObject::Sphere{};
    shape(1011, 10).box = TemplateObject::Box{};
    shape(1012, 10).box = TemplateObject::Box{};
    shape(1018, 10).capsule = TemplateObject::Capsule{};
    shape(1019, 10).capsule = TemplateObject::Capsule{};
    shape(1030, 10).box = TemplateObject::Box{};
    return list;
  }

  void BuildTables() {
    std::vector<cfg::ItemData> items;
    std::vector<cfg::SkillData> skill_rows;
    std::vector<cfg::SigilSkillData> sigil_rows;
    for (int id = 300; id <= 310; ++id) {
      cfg::ItemData item;
      item.Id = id;
      item.Name = "技能";
      items.push_back(item);
      cfg::SkillData row;
      row.Id = id;
      skill_rows.push_back(row);
    }
    for (int id = 380; id <= 384; ++id) {
      cfg::ItemData item;
      item.Id = id;
      item.Name = "印记技能";
      items.push_back(item);
      cfg::SigilSkillData row;
      row.Id = id;
      sigil_rows.push_back(row);
    }
    std::map<std::string, std::vector<uint8_t>> files;
    cfg::ForEachTable([&]<class Row>() { files[cfg::TableFileName<Row>()] = Encode(std::vector<Row>{}); });
    files[cfg::TableFileName<cfg::ItemData>()] = Encode(items);
    files[cfg::TableFileName<cfg::SkillData>()] = Encode(skill_rows);
    files[cfg::TableFileName<cfg::SigilSkillData>()] = Encode(sigil_rows);
    tables =
        std::make_unique<cfg::Tables>([&](const std::string& f) { return cfg::TableReader(files.at(f)); });
    records.resize(11);
    for (int id = 300; id <= 310; ++id) {
      auto& rec = records[size_t(id - 300)];
      rec.set_skillid(id);
      rec.set_level(1);
      skills[id] = std::make_unique<SkillItemInfo>(*tables, &rec);
    }
    for (const auto& row : sigil_rows)
      sigil_skills[row.Id] = std::make_unique<SigilSkillItemInfo>(*tables, row);
  }
  template <class Row>
  static std::vector<uint8_t> Encode(const std::vector<Row>& rows) {
    cfg::TableWriter out;
    out.WriteCompactInt(int32_t(rows.size()));
    for (const auto& r : rows) cfg::WriteRow(out, r);
    return out.Take();
  }

  // The skill's final values: attack, critical chance, life time and its three parameters.
  SkillItemInfo& Skill(int id, float attack, float critical, float life, glm::vec3 params, int sigil = 0) {
    SkillItemInfo& s = *skills.at(id);
    s.m_Attack.SetPrimeVal(attack);
    s.m_CriticalStrike.SetPrimeVal(critical);
    s.m_LifeTime.SetPrimeVal(life);
    for (int i = 0; i < 3; ++i) s.m_Param1[size_t(i)].SetPrimeVal(params[i]);
    s.m_SigilByte = sigil;
    return s;
  }

  template <class T>
  T& Post() {
    T& c = queue.Acquire<T>();
    queue.CToECommand(c);
    return c;
  }
  // A skill cast of the command's kind at `at`.
  template <class T>
  T& Cast(int id, glm::vec3 at) {
    T& c = Post<T>();
    c.SkillId = id;
    c.pos = at;
    c.SkillInfo = skills.at(id).get();
    return c;
  }

  ecs::Entity Enemy(glm::vec3 at, float radius = 1.f, float hp = 1000) {
    ecs::LocalToWorld pose;
    pose.position = at;
    EnemyComp enemy;
    enemy.HP = hp;
    enemy.DefScale = 1;
    ecs::Entity e = w.Create(ecs::LocalTransform{at}, pose, enemy);
    w.Add(e, physics::PhysicsCollider{
                 physics::Collider::Sphere({}, radius, CollisionDef::CollisionFilterEnemy)});
    w.AddBuffer<EnemySigilBuff>(e);
    w.Add(e, HasSigilTag{});
    w.SetEnabled<HasSigilTag>(e, false);
    return e;
  }
  ecs::Entity Elite(glm::vec3 at) {
    ecs::Entity e = Enemy(at);
    w.Add(e, EnemyEliteComp{});
    return e;
  }
  void Move(ecs::Entity e, glm::vec3 to) { w.Get<ecs::LocalTransform>(e).position = to; }

  void Step(float dt = 0.02f) { frame.Update(dt); }
  // Takes the records of kind C made so far, as the result system does at the end of a frame.
  template <class C>
  std::vector<C> Take() {
    std::vector<C> out;
    auto q = w.Query<C>();
    for (ecs::Entity e : q.Entities()) {
      out.push_back(w.Get<C>(e));
      w.Destroy(e);
    }
    return out;
  }
  // One step, then the hits it made.
  std::vector<EntityHurtComp> StepHits(float dt = 0.02f) {
    Step(dt);
    return Take<EntityHurtComp>();
  }
  template <class C>
  size_t Count() {
    return w.Query<>().With<C>().Count();
  }
  template <class C>
  ecs::Entity Only() {
    auto all = w.Query<>().With<C>().Entities();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? ecs::Entity::Null() : all[0];
  }
};

}  // namespace kestrune::battle::testing_support
