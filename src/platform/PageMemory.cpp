/*
 * Hands out address space in two variants chosen at compile time. With mmap available, Reserve
 * maps a span with no access, Commit opens pieces of it for reading and writing, Protect later
 * drops finished pages to read-only, and Release unmaps the whole. Without it, the span is heap
 * memory usable from the start, so Commit and Protect have nothing to do.
 */
#include "platform/PageMemory.h"

#if __has_include(<sys/mman.h>) && !defined(__EMSCRIPTEN__)
#define JELLY_PAGE_PROTECTION 1
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#else
#define JELLY_PAGE_PROTECTION 0
#include <cstdlib>
#endif

namespace jelly {

#if JELLY_PAGE_PROTECTION

const bool PageMemory::kProtects = true;

std::size_t PageMemory::PageSize() {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

char* PageMemory::Reserve(std::size_t bytes) {
  // PROT_NONE makes a touch before Commit fault, and MAP_NORESERVE asks the system not to set swap
  // aside for the whole span.
  void* span = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return span == MAP_FAILED ? nullptr : static_cast<char*>(span);
}

bool PageMemory::Commit(char* at, std::size_t bytes) {
  return mprotect(at, bytes, PROT_READ | PROT_WRITE) == 0;
}

void PageMemory::Protect(char* at, std::size_t bytes) {
  mprotect(at, bytes, PROT_READ);
}

void PageMemory::Release(char* at, std::size_t bytes) {
  munmap(at, bytes);
}

std::optional<std::size_t> PageMemory::AddressSpaceLeft() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  // What the process has mapped already, in pages; where the system does not say, all of the
  // limit is taken as left.
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const std::size_t used = pages * PageSize();
  const auto most = static_cast<std::size_t>(limit.rlim_cur);
  // A limit can be lowered below what is already mapped; without this test the unsigned
  // subtraction would wrap to a huge value.
  return most > used ? most - used : 0;
}

#else

const bool PageMemory::kProtects = false;

std::size_t PageMemory::PageSize() {
  return 65536;
}

char* PageMemory::Reserve(std::size_t bytes) {
  return static_cast<char*>(std::aligned_alloc(PageSize(), bytes));
}

bool PageMemory::Commit(char*, std::size_t) {
  return true;
}

void PageMemory::Protect(char*, std::size_t) {}

void PageMemory::Release(char* at, std::size_t) {
  std::free(at);
}

std::optional<std::size_t> PageMemory::AddressSpaceLeft() {
  return std::nullopt;
}

#endif

}  // namespace jelly
