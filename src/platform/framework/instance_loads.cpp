#include "platform/framework/instance_loads.h"

#include "platform/host/log.h"
#include "platform/scene/template_assets.h"

namespace kestrune::framework {

void InstanceLoads::Start(uint64_t key, const std::string& asset, InstancePool& pool, Make make, Ready ready,
                          Failed failed) {
  auto& scope = scopes_[key];
  scope = std::make_unique<Scope>();  // a second start under one key replaces the first
  scope->Run(Run(key, asset, &pool, std::move(make), std::move(ready), std::move(failed)));
}

Task<> InstanceLoads::Run(uint64_t key, std::string asset, InstancePool* pool, Make make, Ready ready,
                          Failed failed) {
  std::shared_ptr<const scene::Template> t;
  std::string error;
  try {
    if (pool->Has(asset))
      co_await async::NextFrame{};
    else
      t = co_await scene::LoadTemplate(asset);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Finished: the scope goes now, the routine once it has returned.
  scopes_.erase(key);
  if (!error.empty()) co_return failed(error);
  std::shared_ptr<scene::Node> node;
  try {
    node = pool->Take(asset);  // another load may have taken the waiting one meanwhile
    if (!node) {
      if (!t) t = assets::Current().Get<scene::Template>(asset);
      node = make(*t);
    }
  } catch (const std::exception& e) {
    log::Error("{}", e.what());
    co_return failed(e.what());
  }
  ready(std::move(node));
}

}  // namespace kestrune::framework
