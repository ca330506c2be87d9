#pragma once
// Service structs: plain structs of functions that one layer hands another. Each lists its
// members once, in a static `Members(visit)` that calls visit(name, &S::member) for every
// member; a member that is itself such a struct is walked in turn. From that one list the
// game fills what a caller left unset and the wiring check names every empty function.
#include <cstddef>
#include <string>
#include <type_traits>

namespace kestrune {

namespace detail {
struct AnyMember {
  template <class P>
  void operator()(const char*, P) const {}
};
}  // namespace detail

template <class S>
concept ServiceStruct = requires {
  S::Members(detail::AnyMember{});
};

// Calls f(name, set) for every function of `s`; nested members are named "outer.inner".
template <ServiceStruct S, class F>
void ForEachService(const S& s, const F& f, const std::string& prefix = {}) {
  S::Members([&](const char* name, auto member) {
    const auto& m = s.*member;
    if constexpr (ServiceStruct<std::remove_cvref_t<decltype(m)>>)
      ForEachService(m, f, prefix + name + ".");
    else
      f(prefix + name, static_cast<bool>(m));
  });
}

// Every function of `s` still empty takes the one of `defaults`.
template <ServiceStruct S>
void FillUnset(S& s, const S& defaults) {
  S::Members([&](const char*, auto member) {
    auto& m = s.*member;
    if constexpr (ServiceStruct<std::remove_cvref_t<decltype(m)>>)
      FillUnset(m, defaults.*member);
    else if (!m)
      m = defaults.*member;
  });
}

// Whether `Members` names every member: the listed members fill the struct's whole size
// (its members are functions and nested service structs, so there is no padding).
template <ServiceStruct S>
bool ListsEveryMember() {
  size_t bytes = 0;
  bool nested = true;
  S::Members([&](const char*, auto member) {
    using M = std::remove_cvref_t<decltype(std::declval<S&>().*member)>;
    bytes += sizeof(M);
    if constexpr (ServiceStruct<M>) nested = nested && ListsEveryMember<M>();
  });
  return nested && bytes == sizeof(S);
}

}  // namespace kestrune
