#pragma once

#include <cstddef>
#include <optional>

namespace jelly {

// Address space taken whole and made usable piece by piece, with pages that can be made
// read-only. Where the platform has no virtual memory (the web build), a reservation is plain
// memory, usable at once, and pages cannot be protected.
class PageMemory {
 public:
  // True when Protect really guards pages.
  static const bool kProtects;

  static std::size_t PageSize();
  // `bytes` of address space, not yet usable; nullptr when none is left.
  static char* Reserve(std::size_t bytes);
  // Makes [at, at + bytes) readable and writable; false when the system refuses.
  static bool Commit(char* at, std::size_t bytes);
  // Makes [at, at + bytes) read-only; `at` and `bytes` are whole pages.
  static void Protect(char* at, std::size_t bytes);
  // The address space still free under the process's limit (ulimit -v); nullopt where there is
  // no such limit.
  static std::optional<std::size_t> AddressSpaceLeft();
  // Gives back a whole reservation of `bytes`.
  static void Release(char* at, std::size_t bytes);
};

}  // namespace jelly
