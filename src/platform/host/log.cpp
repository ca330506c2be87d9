/*
 * Sends each message to spdlog, counts errors and hands warnings and errors to one replaceable
 * sink.
 */
#include "platform/host/log.h"

#include <atomic>
#include <mutex>

#include <spdlog/spdlog.h>

namespace kestrune::log {
namespace {
std::mutex g_mutex;
Sink g_sink;
std::atomic<int> g_errors{0};
}  // namespace

void Write(Level level, std::string_view message) {
  switch (level) {
    case Level::Debug:
      spdlog::debug("{}", message);
      break;
    case Level::Info:
      spdlog::info("{}", message);
      break;
    case Level::Warn:
      spdlog::warn("{}", message);
      break;
    case Level::Error:
      g_errors.fetch_add(1);
      spdlog::error("{}", message);
      break;
  }
  if (level >= Level::Warn) {
    Sink sink;
    {
      // The sink is copied under the lock and called after it is released, so it may itself call
      // Write or SetSink without deadlocking on g_mutex.
      std::lock_guard lock(g_mutex);
      sink = g_sink;
    }
    if (sink) sink(level, message);
  }
}

Sink SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(sink, g_sink);
  return sink;
}

int ErrorCount() { return g_errors.load(); }
void ResetErrorCount() { g_errors.store(0); }

}  // namespace kestrune::log
