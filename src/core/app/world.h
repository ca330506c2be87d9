#pragma once
// The game-mode controller of one scene ("world"), as the application's phases see it: created
// from its scene type when a scene is entered, updated every frame, and dropped when the next
// world replaces it. The world kinds live with the battle objects and register here at start-up.
#include <functional>
#include <map>
#include <memory>

namespace kestrune {

class World {
 public:
  virtual ~World() = default;
  // Runs the kind's own set-up after construction, when virtual calls reach the kind.
  void Start() {
    Init();
    AddListener();
  }
  // Playing and not leaving: battle objects and battle windows work only then.
  virtual bool IsRun() const = 0;
  // The hub world.
  virtual bool IsMain() const { return false; }
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
  // Lets go of what the world made (its battle objects, windows and listeners), as on leaving it.
  virtual void Destroy() {}

 protected:
  virtual void Init() {}
  virtual void AddListener() {}
};

// World kinds by scene type (eSceneType's value).
class WorldKinds {
 public:
  using Factory = std::function<std::unique_ptr<World>()>;
  static WorldKinds& Instance() {
    static WorldKinds kinds;
    return kinds;
  }
  template <class T>
  void Register(int sceneType) {
    factories_[sceneType] = [] { return std::make_unique<T>(); };
  }
  // A started world of the type, or null when no kind is registered for it.
  std::unique_ptr<World> Create(int sceneType) const {
    auto it = factories_.find(sceneType);
    if (it == factories_.end()) return nullptr;
    auto world = it->second();
    world->Start();
    return world;
  }

 private:
  std::map<int, Factory> factories_;
};

}  // namespace kestrune
