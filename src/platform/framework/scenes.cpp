/*
 * Loads each scene in its own routine, held by a scope in loading_, and keeps the roots of
 * finished ones in loaded_. A successful load moves the name from the first map to the second.
 * Refusals and unload results are posted to the loop, so their signals fire after the call has
 * returned.
 */
#include "platform/framework/scenes.h"

#include <fmt/format.h>

#include "platform/host/log.h"
#include "platform/scene/template_assets.h"

namespace kestrune::framework {

// Cancels running loads while everything they use still exists; loaded_, declared later, would
// otherwise be destroyed before loading_.
Scenes::~Scenes() { loading_.clear(); }

void Scenes::Load(const std::string& name, std::any user_data) {
  if (IsLoaded(name) || IsLoading(name)) {
    std::string error = fmt::format("scene '{}' is {} already", name, IsLoaded(name) ? "loaded" : "loading");
    async::Current().Post(
        scope_.Bind([this, name, error, user_data] { on_load_failure.Emit(name, error, user_data); }));
    return;
  }
  auto& scope = loading_[name];
  scope = std::make_unique<Scope>();
  scope->Run(Run(name, std::move(user_data)));
}

Task<> Scenes::Run(std::string name, std::any user_data) {
  std::string error;
  std::shared_ptr<scene::Node> root;
  try {
    // Puts even the first progress signal after Load has returned. A good load reports 0, 0.5 once
    // the template is there, then 1.
    co_await async::NextFrame{};
    on_load_update.Emit(name, 0.f, user_data);
    auto t = co_await scene::LoadTemplate(folder_ + name);
    on_load_update.Emit(name, 0.5f, user_data);
    root = t->Instantiate();
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Erased before any outcome is emitted, so a failure handler can call Load for the same name
  // again without being refused.
  loading_.erase(name);  // the routine goes once it has returned
  if (!error.empty()) {
    log::Error("Load scene '{}' failed: {}", name, error);
    co_return on_load_failure.Emit(name, error, user_data);
  }
  loaded_[name] = stage_.Add(root);
  on_load_update.Emit(name, 1.f, user_data);
  on_load_success.Emit(name, user_data);
}

void Scenes::Unload(const std::string& name, std::any user_data) {
  // Erasing the scope cancels the load: neither load outcome follows, only on_unload_success.
  bool was_loading = loading_.erase(name) > 0;
  auto it = loaded_.find(name);
  if (!was_loading && it == loaded_.end()) {
    std::string error = fmt::format("scene '{}' is not loaded", name);
    async::Current().Post(
        scope_.Bind([this, name, error, user_data] { on_unload_failure.Emit(name, error, user_data); }));
    return;
  }
  if (it != loaded_.end()) {
    // The root may have been destroyed elsewhere; the entry still goes and the unload still
    // succeeds.
    if (scene::Node* root = it->second.get()) root->Destroy();
    loaded_.erase(it);
  }
  async::Current().Post(scope_.Bind([this, name, user_data] { on_unload_success.Emit(name, user_data); }));
}

std::vector<std::string> Scenes::Loaded() const {
  std::vector<std::string> names;
  for (auto& [name, ref] : loaded_) names.push_back(name);
  return names;
}

scene::Node* Scenes::Root(const std::string& name) const {
  auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second.get();
}

}  // namespace kestrune::framework
