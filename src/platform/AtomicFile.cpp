#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace jelly {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Without syncing the folder, a power cut right after the rename may still bring back the old
// directory entry.
bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents, Log& log,
                     const AtomicWriteFault& fault) {
  const auto injected = [&](AtomicWriteStep step) { return fault && fault(step); };
  const auto fail = [&](std::string_view what) {
    const int error = errno;
    log.Error("Could not write " + path.string() + ": " + std::string(what) +
              (error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string()));
    return false;
  };

  errno = 0;
  std::string tempName = path.string() + std::string(kTempFileMark) + "XXXXXX";
  const int fd = injected(AtomicWriteStep::CreateTemp) ? -1 : ::mkstemp(tempName.data());
  if (fd < 0) {
    return fail("cannot create a temporary file");
  }
  // mkstemp creates the file private to its owner; saves are ordinary user files.
  ::fchmod(fd, 0644);

  const auto discard = [&](std::string_view what) {
    const int error = errno;
    ::close(fd);
    ::unlink(tempName.c_str());
    errno = error;
    return fail(what);
  };

  const std::string_view firstHalf = contents.substr(0, contents.size() / 2);
  if (!WriteAll(fd, firstHalf) || injected(AtomicWriteStep::PartialWrite) ||
      !WriteAll(fd, contents.substr(firstHalf.size()))) {
    return discard("writing the temporary file failed");
  }
  if (injected(AtomicWriteStep::Sync) || ::fsync(fd) != 0) {
    return discard("syncing the temporary file failed");
  }
  if (::close(fd) != 0) {
    ::unlink(tempName.c_str());
    return fail("closing the temporary file failed");
  }
  if (injected(AtomicWriteStep::Rename) || ::rename(tempName.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempName.c_str());
    errno = error;
    return fail("replacing the old file failed");
  }
  // The new contents are in place by now; a folder that refuses to sync only weakens durability.
  if (!SyncFolder(path.has_parent_path() ? path.parent_path() : ".")) {
    log.Warning("Could not sync the folder of " + path.string());
  }
  return true;
}

}  // namespace jelly
