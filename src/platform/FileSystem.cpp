#include "platform/FileSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/AtomicFile.h"

namespace jelly {

namespace {

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
  const auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

}  // namespace

FileSystem::FileSystem(std::filesystem::path root) {
  std::error_code error;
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
  if (relative.find('\0') != std::string_view::npos) {
    return refuse("it contains a NUL character");
  }
  const std::filesystem::path path(relative);
  if (path.is_absolute() || path.has_root_path()) {
    return refuse("absolute paths are not allowed");
  }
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
  if (!std::filesystem::is_directory(*path, error)) {
    log.Error("Could not create the folder " + path->string() + ": " + error.message());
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
  if (error) {
    log.Error("Could not list the folder " + path->string() + ": " + error.message());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> FileSystem::ReadText(std::string_view relative, Log& log) const {
  const auto path = Resolve(relative, log);
  std::error_code error;
  if (!path || !std::filesystem::exists(*path, error)) {
    return std::nullopt;
  }
  if (std::filesystem::is_directory(*path, error)) {
    log.Error("Could not read " + path->string() + ": it is a folder");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) {
    log.Error("Could not read the file " + path->string());
    return std::nullopt;
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(std::string_view relative,
                                                               Log& log) const {
  auto text = ReadText(relative, log);
  if (!text) {
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool FileSystem::WriteText(std::string_view relative, std::string_view text, Log& log) const {
  const auto path = Resolve(relative, log);
  return path && WriteFileAtomic(*path, text, log);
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
  if (*path == root_) {
    log.Error("Refused to delete the data folder itself");
    return false;
  }
  std::error_code error;
  std::filesystem::remove(*path, error);
  if (error) {
    log.Error("Could not delete " + path->string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace jelly
