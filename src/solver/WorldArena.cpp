#include "solver/WorldArena.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "platform/PageMemory.h"

#if __has_include(<sanitizer/asan_interface.h>)
// Free blocks are poisoned for AddressSanitizer, so a world that uses memory it gave back stops
// there; elsewhere the marks are no-ops.
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(at, bytes) ((void)(at), (void)(bytes))
#define ASAN_UNPOISON_MEMORY_REGION(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace jelly {

namespace {

// Block sizes: multiples of 16 bytes up to 4 KiB, of 4 KiB up to 1 MiB, and larger ones kept
// on one list of their own.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kSmallLimit = 4096;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kMediumLimit = std::size_t{1} << 20;
constexpr std::size_t kClasses = kSmallLimit / kGranule + kMediumLimit / kPage + 1;
constexpr std::size_t kHugeClass = kClasses - 1;
// Memory is made usable in steps of this much as the arena grows.
constexpr std::size_t kCommitStep = std::size_t{1} << 20;

// Written just before every pointer handed out. A free block keeps its size and the offset of
// the next free block of its class in its first two words instead.
struct Prefix {
  std::uint64_t blockSize;
  std::uint64_t shift;  // from the block's start to the pointer
};
static_assert(sizeof(Prefix) == kGranule);

#if defined(__SANITIZE_ADDRESS__)
#define JELLY_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JELLY_POISONS 1
#endif
#endif
#ifndef JELLY_POISONS
#define JELLY_POISONS 0
#endif

// What follows the first two words of a free block belongs to no one.
void PoisonFree(char* block, std::size_t blockSize) {
  ASAN_POISON_MEMORY_REGION(block + sizeof(Prefix), blockSize - sizeof(Prefix));
}

std::uint64_t* NextFree(char* block) {
  return reinterpret_cast<std::uint64_t*>(block + sizeof(std::uint64_t));
}

std::size_t RoundUp(std::size_t value, std::size_t step) {
  return (value + step - 1) / step * step;
}

std::size_t BlockSize(std::size_t size, std::size_t align) {
  const std::size_t need = size + sizeof(Prefix) + (align > kGranule ? align : 0);
  if (need <= kSmallLimit) {
    return RoundUp(std::max(need, kGranule * 2), kGranule);
  }
  return RoundUp(need, kPage);
}

std::size_t ClassOf(std::size_t blockSize) {
  if (blockSize <= kSmallLimit) {
    return blockSize / kGranule - 1;
  }
  if (blockSize <= kMediumLimit) {
    return kSmallLimit / kGranule + blockSize / kPage - 1;
  }
  return kHugeClass;
}

// Each arena takes its own span of address space when it is made, as large as the system
// allows up to kCapacity: a search reserves only for the worlds it builds.
constexpr std::size_t kSmallestCapacity = std::size_t{1} << 24;
// Where each slot's arena lies, for telling arena memory apart; null while the slot is free.
// Every span ever reserved lies within [gLowest, gHighest), so a heap block is told apart by
// two comparisons mostly.
std::atomic<char*> gBases[WorldArena::kMaxArenas];
std::atomic<std::size_t> gCapacities[WorldArena::kMaxArenas];
std::atomic<std::uintptr_t> gLowest{UINTPTR_MAX};
std::atomic<std::uintptr_t> gHighest{0};
std::atomic<std::size_t> gSlotsSeen{0};
std::mutex gSlotsMutex;
std::uint64_t gSlotsUsed = 0;
static_assert(WorldArena::kMaxArenas <= 64);

thread_local WorldArena* tCurrent = nullptr;

// Each arena's shared counters on a cache line of their own: the threads write them all the
// time, and arenas sharing a line would make every thread wait for the others.
template <class T>
struct alignas(64) OwnLine : std::atomic<T> {};

// Counts, per arena, the times its memory may have been written apart from saving and loading
// images: each scope opened on it and each block given back. A load with none since the last
// save or load knows what the memory holds, and puts back only the words that differ.
OwnLine<std::uint64_t> gTouches[WorldArena::kMaxArenas];

void CountWrite(std::size_t slot) {
  gTouches[slot].fetch_add(1, std::memory_order_relaxed);
}

// The thread that last opened a scope on each arena: only it may give the arena's blocks back,
// since the arena's bookkeeping has no lock.
OwnLine<std::thread::id> gOwners[WorldArena::kMaxArenas];

// Calls fn(offset, count, words) for each run of given words of an image.
template <class Fn>
void ForEachRun(const std::vector<std::uint64_t>& words, Fn&& fn) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < words.size();) {
    at += words[k];
    const std::size_t given = words[k + 1];
    fn(at, given, words.data() + k + 2);
    at += given;
    k += 2 + given;
  }
}

// The first word from `i` on, before `end`, where `a` and `b` differ, or `end`. Most of a world's
// memory is as it was, so whole lines of words are told apart at once, in wide registers.
std::size_t FirstDifference(const std::uint64_t* a, const std::uint64_t* b, std::size_t i,
                            std::size_t end) {
  constexpr std::size_t kLine = 16;
  for (; i + kLine <= end; i += kLine) {
    std::uint64_t differs = 0;
    for (std::size_t k = 0; k < kLine; ++k) {
      differs |= a[i + k] ^ b[i + k];
    }
    if (differs != 0) {
      break;
    }
  }
  while (i < end && a[i] == b[i]) {
    ++i;
  }
  return i;
}

[[noreturn]] void Fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace

// The arena's bookkeeping, kept in the arena so an image carries it with the blocks. The
// arena's first word gives its offset: it starts just after that word and moves to the start
// of the living part when the arena is frozen.
struct WorldArena::Header {
  std::uint64_t top;
  // Blocks below this offset are never handed out again.
  std::uint64_t frozen;
  // Offsets of the first free block of each size class, 0 for none.
  std::uint64_t free[kClasses];
};

namespace {

constexpr std::size_t kFirstHeader = kGranule;

WorldArena::Header& HeaderAt(char* base) {
  std::uint64_t offset = 0;
  std::memcpy(&offset, base, sizeof(offset));
  return *reinterpret_cast<WorldArena::Header*>(base + offset);
}

}  // namespace

const bool WorldArena::kPoisons = JELLY_POISONS;

WorldArena::Scope::Scope(WorldArena& arena) : previous_(tCurrent) {
  tCurrent = &arena;
  CountWrite(arena.slot_);
  gOwners[arena.slot_].store(std::this_thread::get_id(), std::memory_order_relaxed);
}

WorldArena::Scope::~Scope() {
  tCurrent = previous_;
}

const char* WorldArena::Full::what() const noexcept {
  return "world arena: full";
}

std::unique_ptr<WorldArena> WorldArena::Create(std::size_t most, Refusal* refusal) {
  const std::lock_guard lock(gSlotsMutex);
  std::size_t slot = 0;
  while (slot < kMaxArenas && (gSlotsUsed & (std::uint64_t{1} << slot)) != 0) {
    ++slot;
  }
  if (slot == kMaxArenas) {
    if (refusal != nullptr) {
      *refusal = Refusal::AllInUse;
    }
    return nullptr;
  }
  // Where the address space is limited (ulimit -v), a smaller arena is taken instead, down to
  // the least a world needs (or what was asked, when less).
  const std::size_t page = PageMemory::PageSize();
  const std::size_t asked = RoundUp(std::max(std::min(most, kCapacity), kCommitStep), page);
  const std::size_t least = std::min(asked, kSmallestCapacity);
  for (std::size_t capacity = asked;; capacity = std::max(RoundUp(capacity / 2, page), least)) {
    if (char* base = PageMemory::Reserve(capacity)) {
      gSlotsUsed |= std::uint64_t{1} << slot;
      return std::unique_ptr<WorldArena>(new WorldArena(slot, base, capacity));
    }
    if (capacity == least) {
      break;
    }
  }
  if (refusal != nullptr) {
    *refusal = Refusal::NoAddressSpace;
  }
  return nullptr;
}

WorldArena::WorldArena(std::size_t slot, char* base, std::size_t capacity)
    : slot_(slot), base_(base), capacity_(capacity) {
  const auto at = reinterpret_cast<std::uintptr_t>(base);
  for (std::uintptr_t low = gLowest.load(); at < low && !gLowest.compare_exchange_weak(low, at);) {
  }
  for (std::uintptr_t high = gHighest.load();
       at + capacity > high && !gHighest.compare_exchange_weak(high, at + capacity);) {
  }
  gCapacities[slot].store(capacity);
  gBases[slot].store(base);
  for (std::size_t seen = gSlotsSeen.load();
       slot >= seen && !gSlotsSeen.compare_exchange_weak(seen, slot + 1);) {
  }
  Commit(kFirstHeader + sizeof(Header));
  const std::uint64_t offset = kFirstHeader;
  std::memcpy(base_, &offset, sizeof(offset));
  std::memset(base_ + kFirstHeader, 0, sizeof(Header));
  header().top = RoundUp(kFirstHeader + sizeof(Header), kGranule);
}

WorldArena::~WorldArena() {
  // What the arena held is given back whole: its objects are never destroyed one by one.
  ASAN_UNPOISON_MEMORY_REGION(base_, committed_);
  gBases[slot_].store(nullptr);
  PageMemory::Release(base_, capacity_);
  const std::lock_guard lock(gSlotsMutex);
  gSlotsUsed &= ~(std::uint64_t{1} << slot_);
}

WorldArena::Header& WorldArena::header() const {
  return HeaderAt(base_);
}

std::size_t WorldArena::used() const {
  return header().top - header().frozen;
}

void WorldArena::Freeze() {
  // The living part starts on a page of its own, so every frozen page can be made read-only:
  // a world that writes to its templates then stops at once instead of drifting from its
  // images.
  const std::uint64_t at = RoundUp(header().top, PageMemory::PageSize());
  if (!TryCommit(at + sizeof(Header))) {
    throw Full();
  }
  auto* moved = reinterpret_cast<Header*>(base_ + at);
  std::memset(moved, 0, sizeof(Header));
  moved->top = RoundUp(at + sizeof(Header), kGranule);
  moved->frozen = at;
  std::memcpy(base_, &at, sizeof(at));
  PageMemory::Protect(base_, at);
}

bool WorldArena::TryCommit(std::size_t top) {
  if (top <= committed_) {
    return true;
  }
  const std::size_t want = std::min(RoundUp(top, kCommitStep), capacity_);
  if (top > capacity_ || !PageMemory::Commit(base_ + committed_, want - committed_)) {
    return false;
  }
  committed_ = want;
  return true;
}

void WorldArena::Commit(std::size_t top) {
  if (!TryCommit(top)) {
    Fail("world arena: memory cannot be committed");
  }
}

void* WorldArena::Take(std::size_t size, std::size_t align) {
  const std::size_t blockSize = BlockSize(size, align);
  const std::size_t cls = ClassOf(blockSize);
  Header& h = header();
  std::uint64_t* link = &h.free[cls];
  // Huge blocks are taken first fit; the others are all of their class's size.
  while (*link != 0 && cls == kHugeClass &&
         reinterpret_cast<Prefix*>(base_ + *link)->blockSize < blockSize) {
    link = NextFree(base_ + *link);
  }
  char* block = nullptr;
  std::size_t have = blockSize;
  if (*link != 0) {
    block = base_ + *link;
    have = reinterpret_cast<Prefix*>(block)->blockSize;
    *link = *NextFree(block);
  } else {
    const std::size_t start = h.top;
    if (!TryCommit(start + blockSize)) {
      return nullptr;
    }
    h.top = start + blockSize;
    block = base_ + start;
    PoisonFree(block, blockSize);
  }
  char* p = block + sizeof(Prefix);
  if (align > kGranule) {
    p = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(p), align));
  }
  // What the block has past the size asked for stays poisoned.
  ASAN_UNPOISON_MEMORY_REGION(p - sizeof(Prefix), size + sizeof(Prefix));
  const Prefix prefix{have, static_cast<std::uint64_t>(p - block)};
  std::memcpy(p - sizeof(Prefix), &prefix, sizeof(Prefix));
  return p;
}

void WorldArena::Give(std::size_t slot, char* base, void* pointer) {
  char* p = static_cast<char*>(pointer);
  Prefix prefix;
  std::memcpy(&prefix, p - sizeof(Prefix), sizeof(Prefix));
  char* block = p - prefix.shift;
  Header& h = HeaderAt(base);
  assert(gOwners[slot].load(std::memory_order_relaxed) == std::this_thread::get_id() &&
         "a world arena's block is given back by a thread that does not own the arena");
  CountWrite(slot);
  const auto offset = static_cast<std::uint64_t>(block - base);
  // Frozen memory stays as it is, and is never handed out again.
  if (offset < h.frozen) {
    ASAN_POISON_MEMORY_REGION(p, prefix.blockSize - prefix.shift);
    return;
  }
  std::uint64_t& head = h.free[ClassOf(prefix.blockSize)];
  std::memcpy(block, &prefix.blockSize, sizeof(std::uint64_t));
  *NextFree(block) = head;
  head = offset;
  PoisonFree(block, prefix.blockSize);
}

bool WorldArena::Routing() {
  return tCurrent != nullptr;
}

void* WorldArena::Allocate(std::size_t size, std::size_t align) {
  return tCurrent != nullptr ? tCurrent->Take(size, align) : nullptr;
}

bool WorldArena::Free(void* p) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  if (at < gLowest.load(std::memory_order_relaxed) ||
      at >= gHighest.load(std::memory_order_relaxed)) {
    return false;
  }
  // Mostly a block of the arena the thread has open, found without looking at the others.
  if (tCurrent != nullptr &&
      at - reinterpret_cast<std::uintptr_t>(tCurrent->base_) < tCurrent->capacity_) {
    Give(tCurrent->slot_, tCurrent->base_, p);
    return true;
  }
  const std::size_t slots = gSlotsSeen.load(std::memory_order_acquire);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    char* const base = gBases[slot].load(std::memory_order_acquire);
    const auto from = reinterpret_cast<std::uintptr_t>(base);
    if (base != nullptr && at >= from &&
        at - from < gCapacities[slot].load(std::memory_order_relaxed)) {
      // The arena object itself is not needed: its header sits at the start of its span.
      Give(slot, base, p);
      return true;
    }
  }
  return false;
}

std::uint64_t* WorldArena::Living() const {
  return reinterpret_cast<std::uint64_t*>(base_ + header().frozen);
}

void WorldArena::SetBase() {
  Unpoison();
  const std::size_t words = used() / sizeof(std::uint64_t);
  baseImage_.assign(Living(), Living() + words);
  Repoison();
  Holds(Image());
}

void WorldArena::Unpoison() const {
  if (kPoisons) {
    ASAN_UNPOISON_MEMORY_REGION(Living(), committed_ - header().frozen);
  }
}

void WorldArena::Repoison() const {
  if (!kPoisons) {
    return;
  }
  const Header& h = header();
  ASAN_POISON_MEMORY_REGION(base_ + h.top, committed_ - h.top);
  for (const std::uint64_t first : h.free) {
    for (std::uint64_t at = first; at != 0; at = *NextFree(base_ + at)) {
      PoisonFree(base_ + at, reinterpret_cast<const Prefix*>(base_ + at)->blockSize);
    }
  }
}

void WorldArena::Holds(const Image& image) const {
  differs_.clear();
  ForEachRun(image.words_, [&](std::size_t at, std::size_t given, const std::uint64_t*) {
    differs_.emplace_back(at, given);
  });
  touchesKnown_ = gTouches[slot_].load(std::memory_order_relaxed);
}

WorldArena::Image WorldArena::Save() const {
  // Images hold the free blocks too.
  Unpoison();
  const std::uint64_t* now = Living();
  const std::uint64_t* base = baseImage_.data();
  const std::size_t words = used() / sizeof(std::uint64_t);
  const std::size_t shared = std::min(words, baseImage_.size());
  // The runs are gathered in a buffer the arena keeps, so that the image is allocated once, at
  // its size.
  std::vector<std::uint64_t>& out = scratch_;
  out.clear();
  std::size_t i = 0;
  while (i < words) {
    const std::size_t keepFrom = i;
    i = FirstDifference(now, base, i, shared);
    const std::size_t giveFrom = i;
    // A run of given words ends at the next two words the base has too.
    while (i < words && !(i + 1 < shared && now[i] == base[i] && now[i + 1] == base[i + 1])) {
      ++i;
    }
    out.push_back(giveFrom - keepFrom);
    out.push_back(i - giveFrom);
    out.insert(out.end(), now + giveFrom, now + i);
  }
  Image image;
  image.top_ = header().top;
  image.words_.assign(out.begin(), out.end());
  Repoison();
  Holds(image);
  return image;
}

void WorldArena::LoadBase() {
  Load(Image());
}

void WorldArena::Load(const Image& image) {
  Commit(image.top_);
  Unpoison();
  std::uint64_t* now = Living();
  if (touchesKnown_ == gTouches[slot_].load(std::memory_order_relaxed)) {
    // The memory holds a known image: only where it differs from the base goes back first.
    for (const auto& [at, given] : differs_) {
      if (at < baseImage_.size()) {
        const std::size_t end = std::min(at + given, baseImage_.size());
        std::copy(baseImage_.begin() + at, baseImage_.begin() + end, now + at);
      }
    }
  } else {
    std::copy(baseImage_.begin(), baseImage_.end(), now);
  }
  ForEachRun(image.words_, [&](std::size_t at, std::size_t given, const std::uint64_t* words) {
    std::copy(words, words + given, now + at);
  });
  // The blocks free in the image are the free ones now.
  Repoison();
  Holds(image);
}

}  // namespace jelly

// Every allocation goes through the arena of a thread that has one open, and to the heap
// otherwise; every release goes back to where its block came from.
namespace {

void* NewBlock(std::size_t size, std::size_t align, bool nothrow) {
  if (jelly::WorldArena::Routing()) {
    // A full arena fails like a full heap: a world must never reach outside its arena.
    void* p = jelly::WorldArena::Allocate(size, align);
    if (p == nullptr && !nothrow) {
      throw jelly::WorldArena::Full();
    }
    return p;
  }
  for (;;) {
    void* p = align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__
                  ? std::malloc(std::max<std::size_t>(size, 1))
                  : std::aligned_alloc(
                        align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
    if (p != nullptr) {
      return p;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      if (nothrow) {
        return nullptr;
      }
      throw std::bad_alloc();
    }
    handler();
  }
}

void DeleteBlock(void* p) noexcept {
  if (p != nullptr && !jelly::WorldArena::Free(p)) {
    std::free(p);
  }
}

constexpr std::size_t kDefaultAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

}  // namespace

#if JELLY_WRAP_STATIC_GUARDS
// A function's static built for the first time while a world runs would otherwise take its
// memory from the world's arena: a later load would hand that memory out again under it, and
// the static would outlive the arena. The linker routes the guards around every such first
// build here (--wrap), and the static is built on the heap. Statics that build statics nest.
namespace {

constexpr int kStaticDepth = 32;
thread_local jelly::WorldArena* tAside[kStaticDepth];
thread_local int tAsideCount = 0;

void Restore() {
  if (tAsideCount == 0) {
    std::fputs("world arena: a static's guard was released that was never taken\n", stderr);
    std::abort();
  }
  jelly::tCurrent = tAside[--tAsideCount];
}

}  // namespace

extern "C" {

int __real___cxa_guard_acquire(std::uint64_t* guard);
void __real___cxa_guard_release(std::uint64_t* guard);
void __real___cxa_guard_abort(std::uint64_t* guard);

int __wrap___cxa_guard_acquire(std::uint64_t* guard) {
  const int build = __real___cxa_guard_acquire(guard);
  if (build != 0) {
    if (tAsideCount == kStaticDepth) {
      std::fputs("world arena: statics nest too deep\n", stderr);
      std::abort();
    }
    tAside[tAsideCount++] = jelly::tCurrent;
    jelly::tCurrent = nullptr;
  }
  return build;
}

void __wrap___cxa_guard_release(std::uint64_t* guard) {
  Restore();
  __real___cxa_guard_release(guard);
}

void __wrap___cxa_guard_abort(std::uint64_t* guard) {
  Restore();
  __real___cxa_guard_abort(guard);
}
}
#endif

void* operator new(std::size_t size) {
  return NewBlock(size, kDefaultAlign, false);
}
void* operator new[](std::size_t size) {
  return NewBlock(size, kDefaultAlign, false);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NewBlock(size, kDefaultAlign, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return NewBlock(size, kDefaultAlign, true);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return NewBlock(size, static_cast<std::size_t>(align), false);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return NewBlock(size, static_cast<std::size_t>(align), false);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return NewBlock(size, static_cast<std::size_t>(align), true);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return NewBlock(size, static_cast<std::size_t>(align), true);
}
void operator delete(void* p) noexcept {
  DeleteBlock(p);
}
void operator delete[](void* p) noexcept {
  DeleteBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
  DeleteBlock(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  DeleteBlock(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  DeleteBlock(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  DeleteBlock(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  DeleteBlock(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  DeleteBlock(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  DeleteBlock(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  DeleteBlock(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  DeleteBlock(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  DeleteBlock(p);
}
