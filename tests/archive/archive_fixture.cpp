/*
 * Gives each archive test a scratch folder, whole-file byte helpers and a sink that collects log
 * lines. The constructor creates the folder and swaps the sink in; the destructor restores the old
 * sink and deletes the folder.
 */
#include "archive_fixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace kestrune::archive::testing {

std::filesystem::path ScratchDir(const std::string& name) {
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              ("kestrune_archive_" + std::to_string(getpid()) + "_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened yields an empty string, just as an empty file does.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Encode(const GArch::ArchivesData& doc) {
  std::string bytes;
  doc.SerializeToString(&bytes);
  return bytes;
}

ArchiveTest::ArchiveTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  data_dir_ = ScratchDir(std::string(info->test_suite_name()) + "_" + info->name());
  old_sink_ = log::SetSink([this](log::Level, std::string_view m) { logs_.emplace_back(m); });
}

ArchiveTest::~ArchiveTest() {
  // The installed sink captures this, so it must not outlive logs_.
  log::SetSink(old_sink_);
  std::filesystem::remove_all(data_dir_);
}

bool ArchiveTest::Logged(const std::string& text) const {
  for (const std::string& line : logs_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kestrune::archive::testing
