#pragma once
// A typed event id. Each id declares its argument list once, so a raiser and a listener that
// disagree do not compile:
//
//   inline constexpr Event<int /*scene type*/, int /*level id*/> SceneChange{"SceneChange"};
//
// Two argument lists under one id text are two declarations; a raise reaches only the
// listeners of its own declaration.
namespace kestrune {

template <class... Args>
struct Event {
  const char* id;
  constexpr explicit Event(const char* text) : id(text) {}
};

}  // namespace kestrune
