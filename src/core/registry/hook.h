#pragma once
// A function that a lower layer calls and the running game fills in, held in a global (mostly
// a class's static member). Each one enters itself in one list under its name, so the check of
// the launcher's wiring finds every hook, those added later too, without a list kept by hand.
// A hook left empty means its feature is off.
#include <functional>
#include <vector>

namespace kestrune {

struct HookEntry {
  const char* name;
  bool (*set)(const void* hook);
  const void* hook;
};

// Every hook of the program, in the order they were made.
std::vector<HookEntry>& GlobalHooks();

template <class Sig>
class Hook : public std::function<Sig> {
 public:
  explicit Hook(const char* name) {
    GlobalHooks().push_back({name, [](const void* h) { return bool(*static_cast<const Hook*>(h)); }, this});
  }
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;
  using std::function<Sig>::operator=;
};

}  // namespace kestrune
