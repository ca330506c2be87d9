#pragma once
// While it lives, this process can open no more files: every descriptor up to the limit is
// taken. A write that must create a file then fails, even for root, as on a broken disk.
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kestrune::testing_support {

class NoFreeFiles {
 public:
  NoFreeFiles() {
    const int lowest = dup(0);  // every descriptor below it is in use
    close(lowest);
    getrlimit(RLIMIT_NOFILE, &old_);
    rlimit none = old_;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  }
  ~NoFreeFiles() { setrlimit(RLIMIT_NOFILE, &old_); }
  NoFreeFiles(const NoFreeFiles&) = delete;
  NoFreeFiles& operator=(const NoFreeFiles&) = delete;

 private:
  rlimit old_{};
};

}  // namespace kestrune::testing_support
