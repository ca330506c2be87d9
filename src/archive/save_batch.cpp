#include "archive/save_batch.h"

#include <algorithm>

namespace kestrune::archive {

SaveBatch::~SaveBatch() {
  if (--depth_ > 0) return;
  // A put-off save may itself ask for saves (a version record after the archive): those run
  // at once, since no batch is open any more.
  auto saves = std::exchange(pending_, {});
  for (auto& [key, save] : saves) save();
}

bool SaveBatch::Defer(const void* key, std::function<void()> save) {
  if (depth_ == 0) return false;
  auto same = [key](const auto& p) { return p.first == key; };
  if (std::none_of(pending_.begin(), pending_.end(), same)) pending_.emplace_back(key, std::move(save));
  return true;
}

}  // namespace kestrune::archive
