#include "platform/PageMemory.h"

#if __has_include(<sys/mman.h>) && !defined(__EMSCRIPTEN__)
#define JELLY_PAGE_PROTECTION 1
#include <sys/mman.h>
#include <unistd.h>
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

#endif

}  // namespace jelly
