#pragma once
// Plays a parsed script against the running game, only through pointer and key input, on the
// game's simulated clock. A step fails when its condition is not met in time, when the game
// logs an error, or when the game quits with steps still to go.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drive/script.h"
#include "launcher/app.h"
#include "platform/host/log.h"
#include "platform/math/random.h"
#include "platform/widgets/text/label.h"

namespace kestrune::drive {

class Runner {
 public:
  Runner(launcher::App& app, uint64_t seed, std::ostream& out);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;
  // False with the failing line's number and reason.
  bool Run(const std::vector<Command>& script, ScriptError& error);

 private:
  struct Failure {
    std::string what;
  };
  void Do(const Command& c);
  // Steps frames for that much game time, failing on a logged error or a quit.
  void CheckLog();
  void Pass(double seconds);
  void Frames(int count);
  // Steps until `done` holds or the time runs out.
  bool Until(double seconds, const std::function<bool()>& done);

  scene::Node* Find(const std::string& path) const;
  // The first shown node of that name below `root` with a shown label of that text.
  scene::Node* FindShowing(scene::Node& root, const std::string& name, const std::string& text,
                           bool exact) const;
  bool Shown(const std::string& path) const;
  void LayOut() const;
  void Tap(const std::string& path);
  void TapAt(glm::vec2 p);
  void Drag(glm::vec2 from, glm::vec2 to, double seconds);
  void Expect(const std::string& path, const std::string& text);
  void Tree(const scene::Node& node, int depth);
  // The drawn height of a label's glyphs in canvas units, every scale and shrink applied.
  float TextHeight(widgets::Label& label) const;
  // Fails naming every shown text drawn smaller than `height`.
  void TextAtLeast(float height);
  void Monkey(int count);
  std::optional<glm::vec3> ObjectAt(const std::string& group) const;
  void SteerTo(const Command& c);
  void SetVideoOutcome(const std::string& outcome);
  // Plays along with the tutorial until `window` is shown.
  void Follow(const std::string& window, double seconds);
  // One move of the tutorial's player: false when nothing asks for one.
  bool FollowMove();
  // Taps the node when it takes the tap itself; false otherwise.
  bool TryTap(scene::Node* node);

  launcher::App& app_;
  math::Random random_;
  std::ostream& out_;
  log::Sink previous_sink_;
  std::string last_error_;
  int errors_seen_ = 0;
  int cast_wait_ = 0;
};

}  // namespace kestrune::drive
