#pragma once
// Pooled screen overlays (damage numbers, hit-point bars, drop icons). An overlay kind derives
// from CustomUIBase; a CustomUIPool keeps the idle overlays of one kind hidden for reuse
// instead of making and destroying a node per number.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/template.h"

namespace kestrune {

class CustomUIBase {
 public:
  virtual ~CustomUIBase() = default;
  scene::NodeRef m_UIObj;

  // Makes the overlay's node from the template under the root; nothing without a template.
  virtual void Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab);
  virtual void Show(bool show);
  virtual void Destroy();
  virtual void OnSpawn() {}
  virtual void OnRecycle() {}
};

// The preloaded template of that path, or null (with an error naming it).
std::shared_ptr<const scene::Template> OverlayTemplate(const std::string& path);

template <class T>
class CustomUIPool {
 public:
  static constexpr size_t kInitialCapacity = 200;
  static constexpr size_t kMaxIdle = 1000;

  CustomUIPool(scene::Node* root, const std::string& path) : TransRoot(root), TempObj(OverlayTemplate(path)) {
    idle_.reserve(kInitialCapacity);
  }
  ~CustomUIPool() { Destroy(); }
  CustomUIPool(const CustomUIPool&) = delete;
  CustomUIPool& operator=(const CustomUIPool&) = delete;

  // An idle overlay, or a new one; shown. Null after Destroy.
  T* Spawn() {
    if (destroyed_) return nullptr;
    std::unique_ptr<T> item;
    if (!idle_.empty()) {
      item = std::move(idle_.back());
      idle_.pop_back();
    } else {
      item = std::make_unique<T>();
      item->Init(TransRoot.get(), TempObj);
    }
    item->OnSpawn();
    item->Show(true);
    T* raw = item.get();
    busy_.push_back(std::move(item));
    return raw;
  }

  // Hides the overlay and keeps it idle, or destroys it when 1000 are idle already. An overlay
  // that is not in use from this pool is ignored.
  void Recycle(T* overlay) {
    auto it = std::find_if(busy_.begin(), busy_.end(), [overlay](auto& p) { return p.get() == overlay; });
    if (it == busy_.end()) return;
    std::unique_ptr<T> item = std::move(*it);
    busy_.erase(it);
    item->OnRecycle();
    item->Show(false);
    if (destroyed_ || idle_.size() >= kMaxIdle)
      item->Destroy();
    else
      idle_.push_back(std::move(item));
  }

  // Destroys the idle overlays; those in use stay until recycled.
  void Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& item : idle_) item->Destroy();
    idle_.clear();
  }

  size_t IdleCount() const { return idle_.size(); }
  size_t BusyCount() const { return busy_.size(); }

  scene::NodeRef TransRoot;
  std::shared_ptr<const scene::Template> TempObj;

 private:
  std::vector<std::unique_ptr<T>> idle_, busy_;
  bool destroyed_ = false;
};

}  // namespace kestrune
