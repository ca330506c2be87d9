#pragma once
// The game's log. Every message goes through here so that tests and the script driver can
// count errors: a logged error fails a scripted run.
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace kestrune::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);

// Called for every message at or above Warn; used by tests and the driver. Returns the
// previous sink.
using Sink = std::function<void(Level, std::string_view)>;
Sink SetSink(Sink sink);

// Errors logged since start or the last reset.
int ErrorCount();
void ResetErrorCount();

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace kestrune::log
