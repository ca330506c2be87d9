/*
 * Turns a formation slot into a visible battle object and a command for the simulation.
 * CreateZhenfa looks the slot up, makes the object by item id and shows it, while Init looks the
 * slot up again to set prefab and life. Both OnInit methods place the object and end with
 * UseZhenfa, which posts the attack. ShiXiang sends a pointer to its own component, ZhuXian fills
 * one inside the command.
 */
#include "battle/objects/skills/formations.h"

#include "battle/bridge/command_help.h"
#include "battle/objects/effects/object_makers.h"
#include "battle/objects/entities/entity_factory.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "model/hub/game_model.h"

namespace kestrune::battle {

// Indexes run through the role's slots, then the station's. With three slots a side, 3 becomes the
// station's slot 0 and is served, while 1 or 4 yields null.
std::shared_ptr<ZhenFaItemInfo> ZhenfaBase::SlotFormation(int index) {
  auto& models = GameApp::Models();
  const bool role = index < GameDef::m_MaxMagicZhenFaNum;
  // Each side has one formation, in its first slot.
  const int slot = role ? index : index - GameDef::m_MaxMagicZhenFaNum;
  const auto& formation = role ? models.role.ZhenFa() : models.station.ZhenFa();
  if (slot != 0 || !formation) return nullptr;
  int id = static_cast<int>(role ? eZhenfaType::ZhuXian : eZhenfaType::ShiXiang);
  return std::make_shared<ZhenFaItemInfo>(models.Context(), id, formation->first, formation->second);
}

void ZhenfaBase::Init() {
  SkillObject::Init();
  ZhenfaInfo = SlotFormation(ConfigId);
  if (!ZhenfaInfo) {
    log::Error("formation slot {} is empty", ConfigId);
    return;
  }
  // The lookup above needed the slot index. From here on the item id takes its place, and SoundOf
  // relies on that to find the formation's sound.
  ConfigId = ZhenfaInfo->m_ItemData().Id;
  Use(std::string(GameDef::SkillPrefabPath), ZhenfaInfo->Data().Prefab, ZhenfaInfo->m_LifeTime.FinalVal());
}

void ZhenfaBase::Clear() {
  SkillObject::Clear();
  ZhenfaInfo.reset();
}

void ShiXiangZhen::Init() {
  ZhenfaBase::Init();
  // The simulation reads the shared component until its own life ends; the object outlives it.
  if (ZhenfaInfo) m_CompLife->SetDefaultlife(ZhenfaInfo->m_LifeTime.FinalVal() + 0.5f);
}

// UseZhenfa gave out the address of Comp, so the old life and the pointer to this object are wiped
// here before any reuse.
void ShiXiangZhen::Clear() {
  ZhenfaBase::Clear();
  Comp.LifeTime = 0;
  Comp.EntityObj = nullptr;
}

void ShiXiangZhen::OnInit(const std::any& userData) {
  ZhenfaBase::OnInit(userData);
  // Comes after the base call, so the fixed place wins over a point passed as user data.
  SetPosition(Place);
  UseZhenfa();
}

void ShiXiangZhen::UseZhenfa() {
  Comp = {};
  Comp.ZhenfaId = ZhenfaInfo->m_ArchItem().itemdataid();
  // The cast drops the fraction: an attack of 149.9 is sent as 149.
  Comp.Attack = static_cast<int>(ZhenfaInfo->m_Attack.FinalVal());
  Comp.LifeTime = ZhenfaInfo->m_LifeTime.FinalVal();
  Comp.Speed = Speed;
  Comp.EntityObj = this;
  auto& c = CommandHelp::Instance().Acquire<ctoe_UseShiXiangZhen>();
  c.shiXiangZhenComp = &Comp;
  CommandHelp::Instance().CToECommand(c);
}

void ZhuXianZhen::OnInit(const std::any& userData) {
  ZhenfaBase::OnInit(userData);
  SetRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0)));
  SetPosition(Place);
  if (scene::Node* node = SceneNode()) {
    // Each maker is optional; the prefab may carry some and lack others.
    if (auto* simple = node->Get<SimpleObjectMake>()) simple->Begin();
    if (auto* ring = node->Get<MultiCircleObjectMake>()) ring->Begin();
    if (auto* delayed = node->Get<DelayObjectMake>()) delayed->Begin();
  }
  UseZhenfa();
}

void ZhuXianZhen::OnHide(bool shutdown, const std::any& userData) {
  // The makers hang their copies under the formation; a pooled one starts empty.
  if (scene::Node* node = SceneNode()) {
    auto children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Destroy();
  }
  ZhenfaBase::OnHide(shutdown, userData);
}

void ZhuXianZhen::UseZhenfa() {
  auto& c = CommandHelp::Instance().Acquire<ctoe_UseZhuXianZhen>();
  c.zhuXianZhenComp = {};
  c.zhuXianZhenComp.ZhenfaId = ZhenfaInfo->m_ArchItem().itemdataid();
  c.zhuXianZhenComp.Attack = static_cast<int>(ZhenfaInfo->m_Attack.FinalVal());
  CommandHelp::Instance().CToECommand(c);
}

ZhenfaBase* CreateZhenfa(int index) {
  auto formation = ZhenfaBase::SlotFormation(index);
  if (!formation) return nullptr;
  auto object = EntityFactory::GetZhenfa(formation->m_ArchItem().itemdataid());
  if (!object) return nullptr;
  // The slot index goes in with the object, not the item id, because Init resolves the slot from
  // it.
  EntityBase* raw = EntityExtension::SetEntity(std::move(object), index);
  if (!raw) return nullptr;
  EntityExtension::Show(*raw);
  return dynamic_cast<ZhenfaBase*>(raw);
}

}  // namespace kestrune::battle
