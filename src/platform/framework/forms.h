#pragma once
// Window forms in window groups. Opening a form hands out the next serial id at once and
// loads its template; once loaded (always after the opening call has returned, even when the
// instance comes from the pool) the helper binds a fresh logic object to an instance, which
// then gets OnInit and OnOpen. A group stacks its forms: the top one is revealed, those under
// it covered. Closing returns the instance to the pool; closing while loading cancels.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/completion.h"
#include "platform/async/scope.h"
#include "platform/async/signal.h"
#include "platform/framework/instance_loads.h"
#include "platform/framework/instance_pool.h"
#include "platform/scene/template.h"

namespace kestrune::framework {

class UiGroup;
class Forms;

// What a window derives from. The base behaviour of each hook is what the hook's comment
// says; overrides call it.
class FormLogic {
 public:
  virtual ~FormLogic() = default;
  int serial_id() const { return serial_id_; }
  scene::Node* node() const { return node_.get(); }
  UiGroup* group() const { return group_; }
  const std::string& asset() const { return asset_; }
  bool available() const { return available_; }
  bool visible() const { return visible_; }
  bool covered() const { return covered_; }
  bool paused() const { return paused_; }

  // Binds the instance; remembers its layer.
  virtual void OnInit(const std::any& user_data);
  virtual void OnRecycle() {}
  // Available and visible.
  virtual void OnOpen(const std::any& user_data);
  // Restores the layer, hides, not available.
  virtual void OnClose(bool shutdown, const std::any& user_data);
  // Hides an available, visible form / shows an available, hidden one.
  virtual void OnPause();
  virtual void OnResume();
  virtual void OnCover() {}
  virtual void OnReveal() {}
  virtual void OnRefocus(const std::any& user_data) {}
  virtual void OnUpdate(float elapsed, float real_elapsed) {}
  virtual void OnDepthChanged(int group_depth, int depth_in_group) {}
  // Activates or deactivates the instance.
  virtual void InternalSetVisible(bool visible);

 private:
  friend class Forms;
  friend class UiGroup;
  int serial_id_ = 0;
  std::string asset_;
  UiGroup* group_ = nullptr;
  scene::NodeRef node_;
  int original_layer_ = 0;
  int depth_in_group_ = -1;
  bool available_ = false, visible_ = false, covered_ = true, paused_ = false, pause_covered_ = false;
};

class UiGroup {
 public:
  const std::string& name() const { return name_; }
  int depth() const { return depth_; }
  void SetDepth(int depth);
  scene::Node& node() const { return *node_; }
  // Bottom first.
  const std::vector<std::shared_ptr<FormLogic>>& forms() const { return forms_; }
  // Covers, reveals, pauses and renumbers the forms after a change.
  void Refresh();

 private:
  friend class Forms;
  std::string name_;
  int depth_ = 0;
  scene::NodeRef node_;
  std::vector<std::shared_ptr<FormLogic>> forms_;
};

// Plugs the game into the window component: how instances are made, bound and released.
class FormHelper {
 public:
  virtual ~FormHelper() = default;
  virtual std::shared_ptr<scene::Node> Instantiate(const scene::Template& t) { return t.Instantiate(); }
  // The logic bound to the instance (placed under the group's node), or nullptr when the
  // instance cannot be a form.
  virtual std::shared_ptr<FormLogic> CreateForm(int serial_id, scene::Node& instance, UiGroup& group,
                                                const std::any& user_data) = 0;
  virtual void Release(const std::string& asset, std::shared_ptr<scene::Node> instance) {
    instance->DestroyNow();
  }
};

class Forms {
 public:
  // Groups are made under `root`; `helper` must outlive the component.
  Forms(scene::Node& root, FormHelper& helper);
  ~Forms();

  bool AddGroup(const std::string& name, int depth);
  UiGroup* GetGroup(const std::string& name) const;

  // The last serial id handed out; the next open gets this + 1.
  int serial() const { return serial_; }
  // Returns the form's serial id; the outcome comes through on_open_success or
  // on_open_failure. An unknown group throws.
  int Open(const std::string& asset, const std::string& group, int priority, bool pause_covered,
           std::any user_data = {});
  // Completes with the logic once open; never completes when the form is closed while
  // loading, and fails when the load fails.
  async::Completion<std::shared_ptr<FormLogic>> OpenAsync(const std::string& asset, const std::string& group,
                                                          int priority, bool pause_covered,
                                                          std::any user_data = {});
  // False when there is no form of that serial id, loaded or loading.
  bool Close(int serial_id, std::any user_data = {});
  void CloseAll();
  bool IsLoading(int serial_id) const { return loads_.Loading(static_cast<uint64_t>(serial_id)); }
  FormLogic* Get(int serial_id) const;
  // Brings an open form to the top of its group.
  void Refocus(int serial_id, std::any user_data = {});

  // Each frame, for the open forms that are not paused; also lets pooled instances expire.
  void Update(float elapsed, float real_elapsed);

  InstancePool& pool() { return pool_; }

  Signal<int /*serial*/, FormLogic*> on_open_success;
  Signal<int /*serial*/, const std::string& /*asset*/, const std::string& /*error*/, const std::any&>
      on_open_failure;

 private:
  struct Loading {
    std::string asset;
    UiGroup* group;
    bool pause_covered;
    std::any user_data;
    std::optional<async::Completion<std::shared_ptr<FormLogic>>> done;
  };
  void Finish(int serial_id, std::shared_ptr<scene::Node> node);
  void Fail(int serial_id, const std::string& error);

  scene::NodeRef root_;
  FormHelper& helper_;
  std::vector<std::unique_ptr<UiGroup>> groups_;
  std::map<int, Loading> loading_;
  std::map<int, std::shared_ptr<FormLogic>> open_;
  InstancePool pool_;
  InstanceLoads loads_;
  int serial_ = 0;
};

}  // namespace kestrune::framework
