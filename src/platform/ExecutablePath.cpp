/*
 * Asks Linux for the running program by reading the /proc/self/exe link, with failure reported as
 * nullopt.
 */
#include "platform/ExecutablePath.h"

namespace jelly {

std::optional<std::filesystem::path> ExecutablePath() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) {
    return std::nullopt;
  }
  return self;
}

}  // namespace jelly
