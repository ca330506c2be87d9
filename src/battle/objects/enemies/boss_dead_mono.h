#pragma once
// The death of a boss, treasure, fortress or the player's craft, set on its template: three
// waves of explosions at the template's explosion points (one, two, three), then the hull
// dissolves and the object is removed.
//
//   <boss-dead points="Boom0 Boom1 …" min-scale="2" max-scale="4" speed="1" disappear="1.5"
//              burn="false" burn-scale="1" sound="true" destroy="true" mesh="Hull"/>
#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace kestrune {
class EntityBase;
}
namespace kestrune::render {
class ModelView;
}

namespace kestrune::battle {

class BossDeadMono : public scene::Component {
 public:
  // Template values.
  render::ModelView* m_meshRender = nullptr;
  float m_DisappearTime = 1;
  float m_MinBoomScale = 1, m_MaxBoomScale = 1;
  float m_SpeedScale = 1;
  float m_BurnScale = 1;
  bool m_bDestroy = true;
  bool m_bBurn = false;
  bool m_bSound = false;
  std::vector<scene::NodeRef> m_Trans;
  std::vector<std::string> pointNames, meshName;

  void Init(EntityBase* owner);
  void Dead();
  void Boom();
  glm::vec3 GetBoomPos();

  float m_CurTime = 0, m_BoomTime = 0;
  int m_BoomCount = 0;
  std::vector<scene::NodeRef> m_ListTran;
  bool m_bDead = false;

 protected:
  void OnStart() override;
  void Update(float dt) override;

 private:
  void FindParts();
  EntityBase* m_Owner = nullptr;
  uint64_t ownerId_ = 0;
  bool found_ = false;
};

}  // namespace kestrune::battle
