/*
 * Keeps idle instances in one list per asset, newest at the back. Put appends and Take pops from
 * the back, so the front of a list is its longest waiting entry, which is all that Put's eviction
 * looks at. Entries leave the lists before the release callback gets them.
 */
#include "platform/framework/instance_pool.h"

namespace kestrune::framework {

bool InstancePool::Has(const std::string& asset) const {
  auto it = waiting_.find(asset);
  return it != waiting_.end() && !it->second.empty();
}

std::shared_ptr<scene::Node> InstancePool::Take(const std::string& asset) {
  auto it = waiting_.find(asset);
  // Instances destroyed while waiting are dropped on the way, so this can return nullptr although
  // Has said true; callers need a fallback.
  while (it != waiting_.end() && !it->second.empty()) {
    auto node = std::move(it->second.back().node);
    it->second.pop_back();
    if (!node->destroyed()) return node;
  }
  return nullptr;
}

void InstancePool::Put(const std::string& asset, std::shared_ptr<scene::Node> instance) {
  instance->SetActive(false);
  if (scene::Node* parking = parking_.get()) instance->SetParent(parking);
  waiting_[asset].push_back({std::move(instance), 0});
  // At a capacity of 16 the 17th instance evicts one. Comparing the fronts is enough to find the
  // longest wait.
  if (Count() > capacity) {
    // The one that waited longest goes.
    auto oldest = waiting_.end();
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
      if (!it->second.empty() &&
          (oldest == waiting_.end() || it->second.front().waited > oldest->second.front().waited))
        oldest = it;
    auto node = std::move(oldest->second.front().node);
    oldest->second.erase(oldest->second.begin());
    release_(oldest->first, std::move(node));
  }
}

void InstancePool::Update(float real_elapsed) {
  // Releasing waits until the walk is over, so a callback that puts an instance back cannot
  // disturb the lists being iterated.
  std::vector<std::pair<std::string, std::shared_ptr<scene::Node>>> expired;
  for (auto& [asset, list] : waiting_) {
    for (auto& w : list) w.waited += real_elapsed;
    std::erase_if(list, [&](Waiting& w) {
      if (w.waited < expire_seconds) return false;
      expired.emplace_back(asset, std::move(w.node));
      return true;
    });
  }
  for (auto& [asset, node] : expired) release_(asset, std::move(node));
}

void InstancePool::ReleaseAll() {
  auto all = std::move(waiting_);
  waiting_.clear();
  for (auto& [asset, list] : all)
    for (auto& w : list) release_(asset, std::move(w.node));
}

size_t InstancePool::Count() const {
  size_t n = 0;
  for (auto& [asset, list] : waiting_) n += list.size();
  return n;
}

}  // namespace kestrune::framework
