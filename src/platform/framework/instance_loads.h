#pragma once
// Loads of template instances for forms and entities, by key (a serial or entity id). An
// instance comes from the pool when one waits there, else from the loaded template; either
// way it arrives on a later turn of the loop, never inside Start. Cancelling drops the load
// and nothing arrives.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/async/scope.h"
#include "platform/framework/instance_pool.h"
#include "platform/scene/template.h"

namespace kestrune::framework {

class InstanceLoads {
 public:
  using Make = std::function<std::shared_ptr<scene::Node>(const scene::Template&)>;
  using Ready = std::function<void(std::shared_ptr<scene::Node>)>;
  using Failed = std::function<void(const std::string& error)>;

  void Start(uint64_t key, const std::string& asset, InstancePool& pool, Make make, Ready ready,
             Failed failed);
  bool Cancel(uint64_t key) { return scopes_.erase(key) > 0; }
  void CancelAll() { scopes_.clear(); }
  bool Loading(uint64_t key) const { return scopes_.count(key) > 0; }
  size_t Count() const { return scopes_.size(); }

 private:
  Task<> Run(uint64_t key, std::string asset, InstancePool* pool, Make make, Ready ready, Failed failed);
  std::map<uint64_t, std::unique_ptr<Scope>> scopes_;
};

}  // namespace kestrune::framework
