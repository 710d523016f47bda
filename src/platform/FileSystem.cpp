/*
 * Reads, writes, lists and deletes files under one root folder. Each operation given a relative
 * path passes it through Resolve and works on the absolute path that comes back, so that check is
 * the one gate to the disk. Reads and writes are tied by the shared set of held paths: a failed
 * Read adds a path, a whole read or a Delete takes it out, and WriteText refuses a path in it.
 * ReadText, ReadBytes and WriteBytes are thin layers over Read and WriteText, so the hold covers
 * them too. SetAside uses the same pieces to rotate its copies.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/AtomicFile.h"

namespace jelly {

namespace {

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
  // Compares whole path components, not characters: with the root /data, /data/a is inside but
  // /database is not.
  const auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

}  // namespace

FileSystem::FileSystem(std::filesystem::path root) {
  std::error_code error;
  // Links in the root are followed here because Resolve follows them in its results; otherwise a
  // root reached through a link would seem to contain nothing. The folder need not exist yet.
  auto canonical = std::filesystem::weakly_canonical(root, error);
  root_ = error ? std::filesystem::absolute(root).lexically_normal() : canonical;
}

std::optional<std::filesystem::path> FileSystem::Resolve(std::string_view relative,
                                                         Log& log) const {
  const auto refuse = [&](std::string_view why) -> std::optional<std::filesystem::path> {
    std::string shown(relative);
    std::replace(shown.begin(), shown.end(), '\0', '?');
    log.Error("Refused file path \"" + shown + "\": " + std::string(why));
    return std::nullopt;
  };
  // Checked before any system call: those take C strings and would see only the part before the
  // NUL.
  if (relative.find('\0') != std::string_view::npos) {
    return refuse("it contains a NUL character");
  }
  const std::filesystem::path path(relative);
  if (path.is_absolute() || path.has_root_path()) {
    return refuse("absolute paths are not allowed");
  }
  // Only a whole component counts, so a name such as "a..b" passes.
  if (std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; })) {
    return refuse("\"..\" is not allowed");
  }
  // Links are followed so that one pointing out of the data folder is caught too.
  std::error_code error;
  auto resolved = std::filesystem::weakly_canonical(root_ / path, error);
  if (error) {
    return refuse(error.message());
  }
  if (!IsInside(resolved, root_)) {
    return refuse("it leads outside the data folder");
  }
  return resolved;
}

bool FileSystem::Exists(std::string_view relative, Log& log) const {
  const auto path = Resolve(relative, log);
  std::error_code error;
  return path && std::filesystem::exists(*path, error);
}

bool FileSystem::CreateFolder(std::string_view relative, Log& log) const {
  const auto path = Resolve(relative, log);
  if (!path) {
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(*path, error);
  // A separate error keeps the reason from create_directories for the message; whether the folder
  // stands decides the outcome.
  std::error_code probe;
  if (!std::filesystem::is_directory(*path, probe)) {
    // create_directories reports no error when a file already stands where the folder goes.
    const std::string why = error ? error.message() : "a file is in the way";
    log.Error("Could not create the folder " + path->string() + ": " + why);
    return false;
  }
  return true;
}

std::vector<std::string> FileSystem::ListFolder(std::string_view relative, Log& log) const {
  std::vector<std::string> names;
  const auto path = Resolve(relative, log);
  if (!path || !std::filesystem::exists(*path)) {
    return names;
  }
  std::error_code error;
  for (std::filesystem::directory_iterator it(*path, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // An error midway is logged, and the names gathered before it are still returned.
  if (error) {
    log.Error("Could not list the folder " + path->string() + ": " + error.message());
  }
  std::sort(names.begin(), names.end());
  return names;
}

FileSystem::ReadResult FileSystem::Read(std::string_view relative, Log& log) const {
  ReadResult result;
  const auto path = Resolve(relative, log);
  std::error_code error;
  if (!path || !std::filesystem::exists(*path, error)) {
    return result;
  }
  // Drops what was read so far, so that no caller takes part of a file for the whole, and holds
  // the path. The lock ends before the log call.
  const auto fail = [&](std::string why) {
    result.status = ReadResult::Status::Failed;
    result.error = std::move(why);
    result.text.clear();
    {
      const std::lock_guard lock(held_->mutex);
      held_->paths.insert(*path);
    }
    log.Error("Could not read the file " + path->string() + ": " + result.error);
    return result;
  };
  if (std::filesystem::is_directory(*path, error)) {
    return fail("it is a folder");
  }
  if (const int injected = readFault_ ? readFault_(*path) : 0) {
    return fail(std::strerror(injected));
  }
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      return result;  // gone since it was seen
    }
    return fail(std::strerror(errno));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the call before any byte came, so nothing is lost by asking again.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      // Saved because close may change errno before the message is made.
      const int readError = errno;
      ::close(fd);
      return fail(std::strerror(readError));
    }
    if (got == 0) {
      break;
    }
    result.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  result.status = ReadResult::Status::Read;
  // Whoever reads it now knows what it holds.
  const std::lock_guard lock(held_->mutex);
  held_->paths.erase(*path);
  return result;
}

std::optional<std::string> FileSystem::ReadText(std::string_view relative, Log& log) const {
  ReadResult result = Read(relative, log);
  if (result.status != ReadResult::Status::Read) {
    return std::nullopt;
  }
  return std::move(result.text);
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(std::string_view relative,
                                                               Log& log) const {
  auto text = ReadText(relative, log);
  if (!text) {
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

// Expects a path from Resolve: the set stores those, so different spellings of one file share a
// hold.
bool FileSystem::IsHeld(const std::filesystem::path& path) const {
  const std::lock_guard lock(held_->mutex);
  return held_->paths.contains(path);
}

bool FileSystem::WriteText(std::string_view relative, std::string_view text, Log& log) const {
  const auto path = Resolve(relative, log);
  if (path && IsHeld(*path)) {
    log.Error("Not writing " + path->string() +
              ": it could not be read in this run, and what it holds is kept");
    return false;
  }
  return path && WriteFileAtomic(*path, text, log);
}

bool FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        Log& log) const {
  std::error_code error;
  // On POSIX this replaces a file already at `to`, which is how the oldest copy falls off.
  std::filesystem::rename(from, to, error);
  if (error) {
    log.Error("Could not rename " + from.string() + " to " + to.string() + ": " + error.message());
  }
  return !error;
}

std::optional<std::string> FileSystem::SetAside(std::string_view relative,
                                                std::string_view contents, Log& log) const {
  const std::string newest = std::string(relative) + std::string(kDamagedSuffix);
  // For "x", age 0 is "x.damaged" and age 2 is "x.damaged.2". With three copies the loop below
  // moves age 1 to 2, then 0 to 1, which leaves the first name free for the new copy.
  const auto copy = [&newest](int age) {
    return age == 0 ? newest : newest + "." + std::to_string(age);
  };
  // Oldest first, each copy moves one place back; the oldest falls off.
  for (int age = kDamagedCopies - 2; age >= 0; --age) {
    const auto from = Resolve(copy(age), log);
    const auto to = Resolve(copy(age + 1), log);
    std::error_code error;
    // The rename would replace `to`, so a held file there stops the rotation before that step.
    if (!from || !to || IsHeld(*to)) {
      return std::nullopt;
    }
    if (!std::filesystem::exists(*from, error)) {
      // A gap is fine: with no earlier copies both steps are skipped and only the new copy is
      // written.
      continue;
    }
    // Only copies of ours move; anything else in their place stops the keeping.
    if (!std::filesystem::is_regular_file(*from, error)) {
      log.Error("Could not keep a copy of " + std::string(relative) + ": " + from->string() +
                " is not a file");
      return std::nullopt;
    }
    if (!Rename(*from, *to, log)) {
      return std::nullopt;
    }
  }
  if (!WriteText(newest, contents, log)) {
    return std::nullopt;
  }
  return newest;
}

bool FileSystem::WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes,
                            Log& log) const {
  return WriteText(
      relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), log);
}

bool FileSystem::Delete(std::string_view relative, Log& log) const {
  const auto path = Resolve(relative, log);
  if (!path) {
    return false;
  }
  // Resolve accepts "" and "." as the root, so an empty name would otherwise aim the removal at
  // it.
  if (*path == root_) {
    log.Error("Refused to delete the data folder itself");
    return false;
  }
  std::error_code error;
  // A path already gone sets no error and so counts as deleted.
  std::filesystem::remove(*path, error);
  if (error) {
    log.Error("Could not delete " + path->string() + ": " + error.message());
    return false;
  }
  // Nothing is left there to keep.
  const std::lock_guard lock(held_->mutex);
  held_->paths.erase(*path);
  return true;
}

}  // namespace jelly
