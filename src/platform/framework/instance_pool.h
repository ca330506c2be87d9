#pragma once
// Template instances kept for reuse after their form or entity closed, by asset path. An
// instance waits, inactive, under the pool's node; it is released (through the owner's
// callback) once it has waited `expire_seconds` or when the pool is over `capacity`.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace kestrune::framework {

class InstancePool {
 public:
  using Release = std::function<void(const std::string& asset, std::shared_ptr<scene::Node> instance)>;

  InstancePool(scene::Node& parking, Release release) : parking_(&parking), release_(std::move(release)) {}
  float expire_seconds = 60;
  size_t capacity = 16;

  bool Has(const std::string& asset) const;
  // Takes a waiting instance of that asset (still inactive), or nullptr.
  std::shared_ptr<scene::Node> Take(const std::string& asset);
  void Put(const std::string& asset, std::shared_ptr<scene::Node> instance);
  // Releases the instances that have waited long enough.
  void Update(float real_elapsed);
  void ReleaseAll();
  size_t Count() const;

 private:
  struct Waiting {
    std::shared_ptr<scene::Node> node;
    float waited = 0;
  };
  scene::NodeRef parking_;
  Release release_;
  std::map<std::string, std::vector<Waiting>> waiting_;
};

}  // namespace kestrune::framework
