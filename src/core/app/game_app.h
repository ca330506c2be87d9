#pragma once
// The game's static root: every part of the game reaches the framework's components and the
// application's managers through these accessors. The launcher fills them once at start-up
// (and a test with the pieces it needs) and empties them at shut-down; reading one that is not
// there throws an error naming it.
#include <stdexcept>
#include <string>

namespace kestrune {

namespace host {
class Host;
}
namespace framework {
class Entities;
class Forms;
class Procedures;
class Scenes;
class Sounds;
}  // namespace framework
namespace assets {
class Store;
}
namespace scene {
class Stage;
}
namespace cfg {
class ConfigManager;
}
namespace archive {
class ArchivesMgr;
}
class TimerComponent;
class CameraManager;
class PreLoadResManager;
class SdkManager;
class GuideManager;
class GameModel;
class World;

// Everything the accessors hand out; null members are absent.
struct GameAppParts {
  host::Host* base = nullptr;  // frame clock, game speed, input, prefs, random
  framework::Entities* entity = nullptr;
  framework::Procedures* procedure = nullptr;
  assets::Store* resource = nullptr;
  framework::Scenes* scene = nullptr;
  framework::Sounds* sound = nullptr;
  framework::Forms* ui = nullptr;
  kestrune::scene::Stage* stage = nullptr;  // the 3D scene of the battles
  TimerComponent* timer = nullptr;
  cfg::ConfigManager* config = nullptr;
  kestrune::CameraManager* camera = nullptr;
  kestrune::GuideManager* guide = nullptr;
  PreLoadResManager* preload = nullptr;
  SdkManager* sdk = nullptr;
  archive::ArchivesMgr* archives = nullptr;
  GameModel* models = nullptr;
};

class GameApp {
 public:
  using Parts = GameAppParts;

  static void Install(const Parts& parts) { parts_ = parts; }
  static void Clear() {
    parts_ = {};
    world_ = nullptr;
    OAID.clear();
  }
  static const Parts& Installed() { return parts_; }

  static host::Host& Base() { return Get(parts_.base, "Base"); }
  static framework::Entities& Entity() { return Get(parts_.entity, "Entity"); }
  static framework::Procedures& Procedure() { return Get(parts_.procedure, "Procedure"); }
  static assets::Store& Resource() { return Get(parts_.resource, "Resource"); }
  static framework::Scenes& Scene() { return Get(parts_.scene, "Scene"); }
  static framework::Sounds& Sound() { return Get(parts_.sound, "Sound"); }
  static framework::Forms& UI() { return Get(parts_.ui, "UI"); }
  static kestrune::scene::Stage& Stage() { return Get(parts_.stage, "Stage"); }
  static TimerComponent& Timer() { return Get(parts_.timer, "Timer"); }
  static cfg::ConfigManager& Config() { return Get(parts_.config, "Config"); }
  static kestrune::CameraManager& CameraManager() { return Get(parts_.camera, "CameraManager"); }
  static kestrune::GuideManager& GuideManager() { return Get(parts_.guide, "GuideManager"); }
  static PreLoadResManager& PreResMgr() { return Get(parts_.preload, "PreResMgr"); }
  static SdkManager& SdkMgr() { return Get(parts_.sdk, "SdkMgr"); }
  static archive::ArchivesMgr& Archives() { return Get(parts_.archives, "Archives"); }
  static GameModel& Models() { return Get(parts_.models, "Models"); }

  // The device advertising identifier; empty until the advertising-id helper sets it.
  static inline std::string OAID;

  // The world of the current scene while the world phase is current, else null.
  static World* CurWorld() { return world_; }
  static void SetCurWorld(World* world) { world_ = world; }
  // A world is current, playing and not leaving.
  static bool IsWorldRun();
  // The current world is the hub.
  static bool IsWorldMain();

 private:
  template <class T>
  static T& Get(T* p, const char* name) {
    if (!p) throw std::logic_error(std::string("GameApp::") + name + " is not installed");
    return *p;
  }
  static inline Parts parts_;
  static inline World* world_ = nullptr;
};

}  // namespace kestrune
