// kestrune-xmlformat [--check] FILE...: formats content XML in place, or with --check names
// each file that is not formatted, with its first line that differs, and fails.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "xmlformat/xml_format.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where the two texts differ, counted from 1.
int FirstDifference(const std::string& a, const std::string& b) {
  int line = 1;
  for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) line += a[i] == '\n';
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  int bad = 0;
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    if (path == "--check") {
      check = true;
      continue;
    }
    try {
      std::string text = Read(path);
      std::string formatted = kestrune::xmlformat::Format(text, path);
      if (formatted == text) continue;
      if (check) {
        std::cerr << path << ":" << FirstDifference(text, formatted) << ": not formatted (make format)\n";
        ++bad;
      } else {
        std::ofstream(path, std::ios::binary) << formatted;
      }
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      ++bad;
    }
  }
  return bad ? 1 : 0;
}
