#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace jelly::test {

// The ways a file that is there can fail to read on a player's device. Each makes `file`
// (an absolute path inside `files`) unreadable while it keeps its contents. Permissions stop
// nobody running as root, so that case is only listed for other users; the injected errors
// stand in for it and for what no test can make happen (an I/O error, no file handles left).
struct ReadFailure {
  std::string name;
  int error;  // injected errno, or 0 to take the read right away
};

inline std::vector<ReadFailure> ReadFailures() {
  std::vector<ReadFailure> failures{{"an I/O error", EIO}, {"no file handles left", EMFILE}};
  if (::geteuid() != 0) {
    failures.push_back({"no permission", 0});
  }
  return failures;
}

inline void MakeUnreadable(FileSystem& files, const std::filesystem::path& file,
                           const ReadFailure& failure) {
  if (failure.error == 0) {
    ::chmod(file.c_str(), 0);
    return;
  }
  files.SetReadFault([file, error = failure.error](const std::filesystem::path& path) {
    return path == file ? error : 0;
  });
}

}  // namespace jelly::test
