/*
 * Checks SVG path data in one pass from left to right, without building any geometry. The outer
 * loop reads a command letter, looks up how many numbers it takes and moves a cursor over them,
 * repeating while more numbers follow. The first mistake ends the pass with a message; an empty
 * string means the data is well-formed.
 */
#include "platform/render/svg_path.h"

#include <cctype>

#include <fmt/format.h>

namespace kestrune::render {
namespace {

// How many numbers one use of a command takes; -1 for a letter that is no command.
int Arguments(char command) {
  switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'Z':
      return 0;
    case 'H':
    case 'V':
      return 1;
    case 'M':
    case 'L':
    case 'T':
      return 2;
    case 'S':
    case 'Q':
      return 4;
    case 'C':
      return 6;
    case 'A':
      return 7;
    default:
      return -1;
  }
}

struct Scanner {
  std::string_view d;
  size_t i = 0;

  bool Digit() const { return i < d.size() && std::isdigit(static_cast<unsigned char>(d[i])); }
  void Blank() {
    while (i < d.size() && std::isspace(static_cast<unsigned char>(d[i]))) ++i;
  }
  // Between numbers: blanks with at most one comma among them.
  void Space(bool comma) {
    Blank();
    if (comma && i < d.size() && d[i] == ',') ++i, Blank();
  }
  // Looks only at the first character: a lone "-" passes here and is then refused by Number.
  bool StartsNumber() const { return i < d.size() && (Digit() || d[i] == '+' || d[i] == '-' || d[i] == '.'); }
  // "-1.5e3", ".5"; "1.5.5" is two numbers and "1-2" too.
  bool Number() {
    const size_t start = i;
    if (i < d.size() && (d[i] == '+' || d[i] == '-')) ++i;
    size_t digits = 0;
    for (; Digit(); ++i) ++digits;
    if (i < d.size() && d[i] == '.')
      for (++i; Digit(); ++i) ++digits;
    // A sign or point without a digit is no number; the cursor goes back so that the message
    // points at where it began.
    if (digits == 0) {
      i = start;
      return false;
    }
    if (i < d.size() && (d[i] == 'e' || d[i] == 'E')) {
      // An e with no digits behind it is no exponent: "3e+" reads as 3 and the cursor returns to
      // the e.
      const size_t e = i++;
      if (i < d.size() && (d[i] == '+' || d[i] == '-')) ++i;
      if (!Digit()) i = e;
      while (Digit()) ++i;
    }
    return true;
  }
  // An arc's flags are single digits and may stand without a separator: "a1 1 0 011 1".
  bool Flag() {
    if (i < d.size() && (d[i] == '0' || d[i] == '1')) return ++i, true;
    return false;
  }
  std::string Found() const {
    return i < d.size() ? fmt::format("\"{}\"", d.substr(i, 8)) : std::string("the end");
  }
};

}  // namespace

std::string PathDataError(std::string_view d) {
  Scanner s{d};
  s.Space(false);
  if (s.i == d.size()) return "the path data is empty";
  if (d[s.i] != 'M' && d[s.i] != 'm') return "path data starts with M or m, found " + s.Found();
  while (s.i < d.size()) {
    const char command = d[s.i];
    const int count = Arguments(command);
    if (count < 0)
      return fmt::format("path data at character {}: expected a command (M L H V C S Q T A Z), found {}",
                         s.i + 1, s.Found());
    ++s.i;
    s.Space(false);
    if (count == 0) continue;
    // Numbers may repeat without the letter, but in whole groups: "L1 2 3 4" is two lines, while
    // "L1 2 3" starts a second group and fails for want of a fourth number.
    do {
      for (int k = 0; k < count; ++k) {
        const bool flag = (command == 'A' || command == 'a') && (k == 3 || k == 4);
        if (!(flag ? s.Flag() : s.Number()))
          return fmt::format("path data at character {}: \"{}\" takes {} numbers{}, found {}", s.i + 1,
                             command, count, count == 7 ? " (the 4th and 5th a flag, 0 or 1)" : "",
                             s.Found());
        s.Space(true);
      }
    } while (s.StartsNumber());
  }
  return {};
}

}  // namespace kestrune::render
