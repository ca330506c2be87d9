#pragma once
// Scene loading and unloading. A scene is a template under the scenes folder, instantiated as
// a root of the stage. Loads report progress and end in success or failure, always after the
// requesting call has returned; unloading a scene that is still loading cancels the load.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/scope.h"
#include "platform/async/signal.h"
#include "platform/scene/node.h"

namespace kestrune::framework {

class Scenes {
 public:
  explicit Scenes(scene::Stage& stage, std::string folder = "Scenes/")
      : stage_(stage), folder_(std::move(folder)) {}
  ~Scenes();

  // A scene that is loaded or loading already fails (through on_load_failure).
  void Load(const std::string& name, std::any user_data = {});
  void Unload(const std::string& name, std::any user_data = {});
  bool IsLoaded(const std::string& name) const { return loaded_.count(name) > 0; }
  bool IsLoading(const std::string& name) const { return loading_.count(name) > 0; }
  std::vector<std::string> Loaded() const;
  scene::Node* Root(const std::string& name) const;

  Signal<const std::string&, float /*0..1*/, const std::any&> on_load_update;
  Signal<const std::string&, const std::any&> on_load_success;
  Signal<const std::string&, const std::string& /*error*/, const std::any&> on_load_failure;
  Signal<const std::string&, const std::any&> on_unload_success;
  Signal<const std::string&, const std::string& /*error*/, const std::any&> on_unload_failure;

 private:
  Task<> Run(std::string name, std::any user_data);

  scene::Stage& stage_;
  std::string folder_;
  std::map<std::string, std::unique_ptr<Scope>> loading_;
  std::map<std::string, scene::NodeRef> loaded_;
  Scope scope_;  // posted notices
};

}  // namespace kestrune::framework
