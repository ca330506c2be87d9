#pragma once
// A scratch data folder, an in-memory preference store and a log catcher for archive tests.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/archives_mgr.h"
#include "platform/host/log.h"
#include "platform/host/prefs.h"

namespace kestrune::archive::testing {

std::filesystem::path ScratchDir(const std::string& name);
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string Encode(const GArch::ArchivesData& doc);

class ArchiveTest : public ::testing::Test {
 protected:
  ArchiveTest();
  ~ArchiveTest() override;

  ArchivesMgr MakeMgr() {
    return ArchivesMgr(data_dir_, prefs_, [this] { return object_id_; });
  }
  ArchivePaths Paths() const { return MakeArchivePaths(data_dir_, object_id_); }
  // True when some warning or error logged since the test began contains `text`.
  bool Logged(const std::string& text) const;

  std::filesystem::path data_dir_;
  host::Prefs prefs_;
  std::string object_id_ = "user42";
  std::vector<std::string> logs_;

 private:
  log::Sink old_sink_;
};

}  // namespace kestrune::archive::testing
