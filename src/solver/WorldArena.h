#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace jelly {

// A region of memory a whole world lives in, so the world can be saved and put back by copying
// bytes: every allocation a thread makes while a Scope is open on it comes from the arena, and
// the arena keeps its own bookkeeping inside the region. An image taken between two actions and
// loaded later puts the world back exactly as it was, hidden state and all, with no rule of the
// game written twice.
//
// What lives in an arena must not point at memory outside it that changes or goes away, and
// nothing outside may keep arena memory across a Load. Each arena keeps its place in a span of
// its own, so an image loads only into the arena it was taken from.
class WorldArena {
 public:
  struct Header;
  // Most arenas at once, and the most memory each may hold where the address space allows.
  static constexpr std::size_t kMaxArenas = 64;
  static constexpr std::size_t kCapacity = std::size_t{1} << 28;
  // Why Create made no arena.
  enum class Refusal { AllInUse, NoAddressSpace };
  // What a world allocating past its arena's capacity throws.
  class Full : public std::bad_alloc {
   public:
    const char* what() const noexcept override;
  };
  // True when free blocks are poisoned for AddressSanitizer (in a sanitizer build): a world
  // that touches memory it gave back then stops there.
  static const bool kPoisons;

  // The state of an arena's memory: what differs from the arena's base image.
  class Image {
   public:
    std::size_t bytes() const { return words_.size() * sizeof(std::uint64_t); }

   private:
    friend class WorldArena;
    std::size_t top_ = 0;
    // Runs of (words kept from the base, words given, the given words...).
    std::vector<std::uint64_t> words_;
  };

  // Routes the calling thread's allocations to `arena` until it closes.
  class Scope {
   public:
    explicit Scope(WorldArena& arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    WorldArena* previous_;
  };

  // A fresh, empty arena of up to `most` bytes (at most kCapacity), less where the address space
  // is limited (ulimit -v); nullptr, with `refusal` set when given, when none can be made.
  static std::unique_ptr<WorldArena> Create(std::size_t most = kCapacity,
                                            Refusal* refusal = nullptr);
  ~WorldArena();
  WorldArena(const WorldArena&) = delete;
  WorldArena& operator=(const WorldArena&) = delete;

  // Memory in use since the arena was frozen, bookkeeping included.
  std::size_t used() const;
  // The most memory the arena may hold, frozen memory included.
  std::size_t capacity() const { return capacity_; }

  // What the arena holds now is set aside: it stays where it is, is never handed out again and
  // is left out of every image, so what the world does must not depend on it changing (a
  // world's templates, whose looks carry no use counts). Where the platform can, its pages
  // become read-only, so a write to it faults at once.
  // Throws Full when the arena has no room left for the living part's bookkeeping.
  void Freeze();
  // The present memory becomes the base every later image is told apart from.
  void SetBase();
  Image Save() const;
  // Puts back the memory as `image` was taken; every pointer into the arena then means what it
  // meant then.
  void Load(const Image& image);
  void LoadBase();

  // True while the calling thread has an arena open.
  static bool Routing();
  // The allocator behind the replaced global operator new and delete: a block of the arena the
  // calling thread has open, or nullptr when it has none or the arena is full (operator new
  // then throws Full).
  static void* Allocate(std::size_t size, std::size_t align);
  // True when `p` was handed out by an arena, which then takes it back.
  static bool Free(void* p);

 private:
  WorldArena(std::size_t slot, char* base, std::size_t capacity);
  Header& header() const;
  std::uint64_t* Living() const;
  void* Take(std::size_t size, std::size_t align);
  static void Give(std::size_t slot, char* base, void* p);
  // Makes the arena usable up to `top`; false when it would pass capacity() or the system
  // refuses. Commit fails hard instead, where the memory was in use before.
  bool TryCommit(std::size_t top);
  void Commit(std::size_t top);

  std::size_t slot_;
  char* base_;
  std::size_t capacity_;
  std::size_t committed_ = 0;
  std::vector<std::uint64_t> baseImage_;
  // The memory now holds `image`: where it differs from the base is noted, valid while nothing
  // touches the arena.
  void Holds(const Image& image) const;
  // Under AddressSanitizer: opens the living memory whole to the images, and marks again what
  // no one may touch (the free blocks, the memory past the top).
  void Unpoison() const;
  void Repoison() const;
  mutable std::vector<std::pair<std::size_t, std::size_t>> differs_;
  mutable std::vector<std::uint64_t> scratch_;
  mutable std::uint64_t touchesKnown_ = ~std::uint64_t{0};
};

}  // namespace jelly
