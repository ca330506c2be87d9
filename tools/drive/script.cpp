/*
 * Reads a script line by line, looks each verb up in one table of shapes and checks the line's
 * words against what the shape asks for. Only the form is checked: a path or an outcome word
 * passes as it stands. Parsing stops at the first bad line, and `out` then still holds the
 * commands read before it.
 */
#include "drive/script.h"

#include <charconv>
#include <map>
#include <sstream>

namespace kestrune::drive {
namespace {

// How many words a command takes before an optional trailing text; `numbers` of them, counted
// from `first_number`, must be numbers.
struct Shape {
  int words;
  int optional;  // further optional words
  bool text;     // the rest of the line is one text
  // Index into the arguments, the verb not counted: 2 in `steer-to` is the word after MOVER and
  // the target.
  int first_number;
  int numbers;
  const char* usage;
};

const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = {
      {"wait", {1, 0, false, 0, 1, "wait SECONDS"}},
      {"wait-for", {1, 1, false, 1, 1, "wait-for WINDOW[/NODE] [SECONDS]"}},
      {"wait-gone", {1, 1, false, 1, 1, "wait-gone WINDOW[/NODE] [SECONDS]"}},
      {"tap", {1, 0, false, 0, 0, "tap WINDOW/NODE"}},
      {"tap-if", {1, 0, false, 0, 0, "tap-if WINDOW/NODE"}},
      {"tap-at", {2, 0, false, 0, 2, "tap-at X Y"}},
      {"drag", {5, 0, false, 0, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
      {"press", {2, 0, false, 0, 2, "press X Y"}},
      {"release", {2, 0, false, 0, 2, "release X Y"}},
      {"type", {0, 0, true, 0, 0, "type TEXT"}},
      {"expect", {1, 0, true, 0, 0, "expect WINDOW/NODE TEXT"}},
      {"tree", {0, 0, false, 0, 0, "tree"}},
      {"events", {0, 0, false, 0, 0, "events"}},
      {"effects", {0, 0, false, 0, 0, "effects"}},
      {"text-at-least", {1, 0, false, 0, 1, "text-at-least HEIGHT"}},
      {"shot", {1, 0, false, 0, 0, "shot FILE.png"}},
      {"skip", {1, 0, false, 0, 1, "skip SECONDS"}},
      {"follow", {1, 1, false, 1, 1, "follow WINDOW [SECONDS]"}},
      {"steer-to", {2, 1, false, 2, 1, "steer-to MOVER TARGET|X,Z [SECONDS]"}},
      {"monkey", {1, 0, false, 0, 1, "monkey COUNT"}},
      {"video", {1, 0, false, 0, 0, "video watched|skipped|unloaded|broken"}},
      {"prefer-buffs", {1, 8, false, 0, 0, "prefer-buffs WORD..."}},
  };
  return shapes;
}

// The whole word must be used up, so "3s" fails; "-1" fails the sign test and "+1" fails because
// from_chars takes no plus.
bool IsNumber(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

std::string Trim(std::string s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

bool ParseScript(std::istream& in, std::vector<Command>& out, ScriptError& error) {
  std::string text;
  int line = 0;
  auto fail = [&](std::string what) {
    error = {line, std::move(what)};
    return false;
  };
  while (std::getline(in, text)) {
    ++line;
    text = Trim(text);
    // A '#' further along a line is an ordinary character, so a note after `tap A/B` is an
    // unexpected word.
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    Command c;
    c.line = line;
    words >> c.verb;
    auto shape = Shapes().find(c.verb);
    if (shape == Shapes().end()) return fail("unknown command '" + c.verb + "'");
    const Shape& s = shape->second;
    // The count is tested before the read, so no word beyond the limit is consumed: `expect A/B
    // Two words` takes A/B and leaves "Two words" for the text.
    for (std::string w; static_cast<int>(c.args.size()) < s.words + s.optional && words >> w;)
      c.args.push_back(w);
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    if (s.text) {
      if (rest.empty()) return fail(c.verb + " needs a text");
      c.args.push_back(rest);
    } else if (!rest.empty()) {
      return fail("unexpected '" + rest + "'; expected: " + s.usage);
    }
    if (static_cast<int>(c.args.size()) < s.words + (s.text ? 1 : 0))
      return fail(std::string("expected: ") + s.usage);
    // The size bound lets an optional number be left out: `wait-for A` has one argument and checks
    // none, `wait-for A 5` checks the "5".
    for (int i = s.first_number; i < s.first_number + s.numbers && i < static_cast<int>(c.args.size()); ++i)
      if (!IsNumber(c.args[i])) return fail(c.verb + ": '" + c.args[i] + "' is not a number");
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace kestrune::drive
