#pragma once
// Runs blocking work (a name lookup, a socket, an HTTP transfer) on a thread of its own and
// hands the result to a callback on the main thread, through the loop that was current when
// the work started. The thread is detached: quitting never waits for it, and a result that
// arrives after its loop was cleared is dropped.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/async/loop.h"

namespace kestrune::net {

template <class T>
void RunOffThread(std::function<T()> work, std::function<void(T)> done) {
  struct Shared {
    std::mutex mutex;
    std::optional<T> result;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, work = std::move(work)] {
    T value = work();
    std::lock_guard lock(shared->mutex);
    shared->result.emplace(std::move(value));
  }).detach();

  // Looks for the result once a frame until it is there.
  struct Poll {
    async::Loop* loop;
    std::shared_ptr<Shared> shared;
    std::function<void(T)> done;
    void operator()() {
      std::optional<T> value;
      {
        std::lock_guard lock(shared->mutex);
        value.swap(shared->result);
      }
      if (value)
        done(std::move(*value));
      else
        loop->Post(*this);
    }
  };
  async::Loop& loop = async::Current();
  loop.Post(Poll{&loop, std::move(shared), std::move(done)});
}

}  // namespace kestrune::net
