#pragma once
// Groups the saves of one player action into a single write. While a batch is open, a save
// asked for is put off; when the outermost batch closes, each put-off save runs once. A
// purchase and the tutorial step that asked for it are then on disk together or not at all,
// so a restart between them can neither repeat the purchase nor lose the step. Main thread only.
#include <functional>
#include <utility>
#include <vector>

namespace kestrune::archive {

class SaveBatch {
 public:
  SaveBatch() { ++depth_; }
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  // True when a batch is open: `save` then runs when it closes, once for each `key`.
  static bool Defer(const void* key, std::function<void()> save);

 private:
  static inline int depth_ = 0;
  static inline std::vector<std::pair<const void*, std::function<void()>>> pending_;
};

}  // namespace kestrune::archive
