#pragma once
// Plays a parsed script against the running game, only through pointer and key input, on the
// game's simulated clock. A step fails when its condition is not met in time, when the game
// logs an error, or when the game quits with steps still to go. The public moves are also what
// the campaign player uses: it sees the shown tree and acts by taps, waiting and the clock.
#include <cstdint>
#include <memory>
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

// One shown node as a person sees it: where it sits, the text it shows, and for a control its
// centre in canvas units and whether it takes taps now.
struct ShownNode {
  std::string path;  // from its window down, as scripts name it
  std::string name;
  std::string text;
  int depth = 0;
  bool control = false;
  bool enabled = false;
  glm::vec2 centre{};
  float text_height = 0;        // drawn glyph height in canvas units
  scene::Node* node = nullptr;  // valid until the next frame
};

// The game as scripts play it: offline, on a simulated clock, drawn into an offscreen context
// only for shots; nullptr with the reason when it cannot start.
std::unique_ptr<launcher::App> OpenScriptedGame(launcher::Settings settings, std::string* why);

class Runner {
 public:
  Runner(launcher::App& app, uint64_t seed, std::ostream& out);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;
  // False with the failing line's number and reason.
  bool Run(const std::vector<Command>& script, ScriptError& error);

  // What a step throws when it cannot be done.
  struct Failure {
    std::string what;
  };
  // The shown nodes of the open windows, bottom window first, in tree order.
  std::vector<ShownNode> Snapshot() const;
  // Whether the node is shown, and the text it shows ("" when hidden or textless).
  bool Shown(const std::string& path) const;
  std::string TextAt(const std::string& path) const;
  // Taps the shown control at that path; false when it is missing, hidden, disabled or covered.
  bool TryTap(const std::string& path);
  bool TryTap(const ShownNode& shown) { return TryTap(shown.node); }
  // As TryTap, but fails saying why.
  void Tap(const std::string& path);
  void TapAt(glm::vec2 p);
  // Presses at `from`, moves to `to` over that time and lets go.
  void Drag(glm::vec2 from, glm::vec2 to, double seconds);
  // Steps frames for that much game time, failing on a logged error or a quit.
  void Pass(double seconds);
  // Steps until `done` holds or the time runs out.
  bool Until(double seconds, const std::function<bool()>& done);
  void Skip(double seconds);
  // One move of the tutorial's player: false when nothing asks for one.
  bool FollowMove();
  void SetVideoOutcome(const std::string& outcome);
  // Takes a buff card when the buff window offers some and `prefer-buffs` named what to take.
  void PickBuff();
  bool RefreshesLeft();

 private:
  void Do(const Command& c);
  void CheckLog();
  void Frames(int count);

  scene::Node* Find(const std::string& path) const;
  // The first shown node of that name below `root` with a shown label of that text.
  scene::Node* FindNth(scene::Node& root, const std::string& name, int& left) const;
  scene::Node* FindShowing(scene::Node& root, const std::string& name, const std::string& text,
                           bool exact) const;
  // The first shown node of that name below `root` with a shown picture whose sprite name holds
  // `sprite`.
  scene::Node* FindPicturing(scene::Node& root, const std::string& name, const std::string& sprite) const;
  void LayOut() const;
  void Expect(const std::string& path, const std::string& text);
  void Collect(scene::Node& node, const std::string& path, int depth, std::vector<ShownNode>& out) const;
  // The drawn height of a label's glyphs in canvas units, every scale and shrink applied.
  float TextHeight(widgets::Label& label) const;
  // Fails naming every shown text drawn smaller than `height`.
  void TextAtLeast(float height);
  void Monkey(int count);
  std::optional<glm::vec3> ObjectAt(const std::string& group) const;
  void SteerTo(const Command& c);
  // Plays along with the tutorial until `window` is shown.
  void Follow(const std::string& window, double seconds);
  // Taps the node when it takes the tap itself; false otherwise.
  bool TryTap(scene::Node* node);

  launcher::App& app_;
  math::Random random_;
  std::ostream& out_;
  log::Sink previous_sink_;
  std::string last_error_;
  int errors_seen_ = 0;
  int cast_wait_ = 0;
  std::vector<std::string> buff_words_;  // what `prefer-buffs` asks for, in order
  bool picking_ = false;
  std::string asked_count_;  // the buff window's draw count when a paid draw was last asked for
};

}  // namespace kestrune::drive
