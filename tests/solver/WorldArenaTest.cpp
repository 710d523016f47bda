#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/PageMemory.h"
#include "solver/SolverRun.h"
#include "solver/SolverSamples.h"
#include "solver/SolverWorld.h"
#include "solver/WorldArena.h"

namespace jelly {
namespace {

// Long enough that every string owns a block of its own.
std::string Text(int seed, int i) {
  return "entry " + std::to_string(seed) + "/" + std::to_string(i) + " with some padding";
}

// The compiler may drop an allocation whose block it sees no use of (clang does, gcc mostly
// not): a pointer handed to an empty asm statement that may read all memory keeps every block a
// test counts.
void Keep(const void* p) {
  asm volatile("" : : "g"(p) : "memory");
}

// A small world: nodes, strings and a growing array, all owning blocks.
struct Stage {
  std::map<int, std::string> names;
  std::vector<int> numbers;
  bool operator==(const Stage&) const = default;
};

void Insert(Stage& stage, int seed, int from, int to) {
  for (int i = from; i < to; ++i) {
    stage.names[i] = Text(seed, i);
    stage.numbers.push_back(i * seed);
  }
}

class ArenaTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(arena_, nullptr); }

  // `fn` run with the arena open, so all it allocates is the arena's.
  template <class Fn>
  auto In(Fn&& fn) {
    const WorldArena::Scope scope(*arena_);
    return fn();
  }

  std::unique_ptr<WorldArena> arena_ = WorldArena::Create();
};

// --- Allocation --------------------------------------------------------------------------------

struct Request {
  std::size_t size;
  std::size_t align;
};

using WorldArenaAllocator = ArenaTest;

TEST_F(WorldArenaAllocator, BlocksOfEverySizeAreAlignedApartAndKeepTheirBytes) {
  const std::vector<Request> requests{
      {0, 16},        {1, 16},    {24, 16},    {100, 8},      {4000, 16},
      {4096, 16},     {5000, 16}, {70000, 16}, {1 << 20, 16}, {(1 << 20) + 1, 16},
      {3 << 20, 16},  {8, 64},    {200, 64},   {5000, 64},    {64, 4096},
      {2 << 20, 4096}};
  struct Block {
    std::byte* at;
    std::size_t size;
    std::byte fill;
  };
  std::vector<Block> blocks;
  blocks.reserve(requests.size() * 2);
  In([&] {
    // Twice each, so neighbours of one size class are met too.
    for (int round = 0; round < 2; ++round) {
      for (const Request& r : requests) {
        auto* at = static_cast<std::byte*>(WorldArena::Allocate(r.size, r.align));
        const auto fill = static_cast<std::byte>(blocks.size() + 1);
        if (at != nullptr) {
          std::memset(at, static_cast<int>(fill), r.size);
        }
        blocks.push_back({at, r.size, fill});
      }
    }
    return 0;
  });
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Request& r = requests[i % requests.size()];
    const Block& b = blocks[i];
    SCOPED_TRACE("size " + std::to_string(r.size) + " align " + std::to_string(r.align));
    ASSERT_NE(b.at, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % r.align, 0u);
    EXPECT_TRUE(std::all_of(b.at, b.at + b.size, [&](std::byte c) { return c == b.fill; }));
  }
  std::vector<Block> byPlace = blocks;
  std::sort(byPlace.begin(), byPlace.end(), [](auto& a, auto& b) { return a.at < b.at; });
  for (std::size_t i = 1; i < byPlace.size(); ++i) {
    EXPECT_LE(byPlace[i - 1].at + byPlace[i - 1].size, byPlace[i].at);
  }
  for (const Block& b : blocks) {
    EXPECT_TRUE(WorldArena::Free(b.at));
  }
}

TEST_F(WorldArenaAllocator, NewServesTheOpenArenaAndTheHeapOtherwise) {
  struct alignas(64) Wide {
    std::byte bytes[192];
  };
  const std::size_t before = arena_->used();
  std::unique_ptr<Wide> wide = In([] { return std::make_unique<Wide>(); });
  std::unique_ptr<Wide[]> wides = In([] { return std::make_unique<Wide[]>(1000); });
  std::unique_ptr<std::vector<int>> huge =
      In([] { return std::make_unique<std::vector<int>>(400000, 7); });
  for (const void* p : {static_cast<const void*>(wide.get()), static_cast<const void*>(wides.get()),
                        static_cast<const void*>(huge->data())}) {
    Keep(p);
  }
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wides.get()) % 64, 0u);
  EXPECT_GE(arena_->used() - before, sizeof(Wide) * 1001 + huge->size() * sizeof(int));

  // With no arena open, memory comes from the heap, and arenas neither hand it out nor take it.
  const std::size_t used = arena_->used();
  EXPECT_EQ(WorldArena::Allocate(16, 16), nullptr);
  const auto onHeap = std::make_unique<std::vector<int>>(100000, 1);
  EXPECT_FALSE(WorldArena::Free(onHeap.get()));
  EXPECT_FALSE(WorldArena::Free(onHeap->data()));
  EXPECT_EQ(arena_->used(), used);
}

TEST_F(WorldArenaAllocator, NestedScopesGiveTheOuterArenaBackWhenTheInnerCloses) {
  std::unique_ptr<WorldArena> inner = WorldArena::Create();
  ASSERT_NE(inner, nullptr);
  const std::size_t outerBefore = arena_->used();
  const std::size_t innerBefore = inner->used();
  In([&] {
    {
      const WorldArena::Scope scope(*inner);
      WorldArena::Allocate(1000, 16);
    }
    return WorldArena::Allocate(5000, 16);
  });
  EXPECT_GE(inner->used() - innerBefore, 1000u);
  EXPECT_LT(inner->used() - innerBefore, 5000u);
  EXPECT_GE(arena_->used() - outerBefore, 5000u);
}

// Maps, strings and a vector grown one by one: blocks of many small and medium classes.
void Churn(int seed) {
  Stage stage;
  Insert(stage, seed, 0, 3000);
  for (int i = 0; i < 3000; i += 2) {
    stage.names.erase(i);
  }
  std::vector<std::string> texts(500, Text(seed, 1));
  Keep(&stage);
  Keep(texts.data());
}

TEST_F(WorldArenaAllocator, FreedBlocksAreTakenAgain) {
  const std::size_t before = arena_->used();
  In([] {
    Churn(1);
    return 0;
  });
  const std::size_t used = arena_->used();
  EXPECT_GT(used, before + 3000 * sizeof(int));
  for (int seed = 2; seed < 5; ++seed) {
    In([&] {
      Churn(seed);
      return 0;
    });
    EXPECT_EQ(arena_->used(), used) << "round " << seed;
  }
}

TEST_F(WorldArenaAllocator, HugeBlocksAreTakenAgainOnceEverySizeWasSeen) {
  // A vector grown past 1 MiB leaves huge blocks of two sizes behind.
  const auto grow = [] {
    std::vector<int> numbers;
    for (int i = 0; i < 400000; ++i) {
      numbers.push_back(i);
    }
    Keep(numbers.data());
    return 0;
  };
  const std::size_t before = arena_->used();
  In(grow);
  In(grow);
  const std::size_t used = arena_->used();
  EXPECT_GT(used, before + (std::size_t{1} << 20));
  In(grow);
  In(grow);
  EXPECT_EQ(arena_->used(), used);
}

TEST_F(WorldArenaAllocator, BlockDeletedAfterItsScopeClosedGoesBackToItsArena) {
  const auto make = [] { return std::make_unique<std::vector<int>>(100, 1); };
  std::unique_ptr<std::vector<int>> numbers = In(make);
  const void* at = numbers->data();
  const std::size_t used = arena_->used();
  numbers.reset();
  numbers = In(make);
  EXPECT_EQ(numbers->data(), at);
  EXPECT_EQ(arena_->used(), used);
}

TEST_F(WorldArenaAllocator, FullArenaFailsLikeAFullHeapAndGoesOn) {
  const std::size_t all = arena_->capacity();
  EXPECT_THROW(In([all] {
                 auto full = std::make_unique<std::vector<char>>(all);
                 Keep(full->data());
                 return full;
               }),
               WorldArena::Full);
  EXPECT_EQ(In([all] { return new (std::nothrow) char[all]; }), nullptr);
  const std::size_t used = arena_->used();
  const auto numbers = In([] { return std::make_unique<std::vector<int>>(100, 1); });
  Keep(numbers->data());
  EXPECT_GT(arena_->used(), used);
}

TEST_F(WorldArenaAllocator, FrozenPagesAreReadOnlyWhereThePlatformGuardsPages) {
  if (!PageMemory::kProtects) {
    GTEST_SKIP() << "no page protection here";
  }
  int* frozen = In([] { return new int(5); });
  arena_->Freeze();
  EXPECT_EQ(*frozen, 5);
  EXPECT_DEATH(*static_cast<volatile int*>(frozen) = 6, "");
}

std::uint64_t Read(const std::uint64_t* p) {
  return *static_cast<const volatile std::uint64_t*>(p);
}

// A block given back, or one an image loaded has not yet made, is no one's: a sanitizer build
// stops at the first touch.
TEST_F(WorldArenaAllocator, TouchingAFreeBlockStopsASanitizerBuild) {
  if (!WorldArena::kPoisons) {
    GTEST_SKIP() << "not a sanitizer build";
  }
  arena_->SetBase();
  const auto make = [this] { return In([] { return new std::uint64_t[8]{1, 2, 3}; }); };
  std::uint64_t* freed = make();
  delete[] freed;
  EXPECT_DEATH(Read(freed + 1), "use-after-poison");
  const WorldArena::Image before = arena_->Save();
  std::uint64_t* unmade = make();
  EXPECT_EQ(unmade[1], 2u);
  arena_->Load(before);
  EXPECT_DEATH(Read(unmade + 1), "use-after-poison");
  // Loading the image with the block in it makes it usable again.
  const WorldArena::Image after = [&] {
    arena_->LoadBase();
    std::uint64_t* again = make();
    EXPECT_EQ(again, freed);
    return arena_->Save();
  }();
  arena_->LoadBase();
  arena_->Load(after);
  EXPECT_EQ(freed[2], 3u);
}

// Built the first time inside a world: a table the game keeps for good, and one whose first
// build fails.
const std::vector<int>& LazyTable() {
  static const std::vector<int> table(5000, 7);
  return table;
}

std::string Build(bool fail) {
  if (fail) {
    throw std::runtime_error("not yet");
  }
  return std::string(5000, 's');
}

const std::string& LazyText(bool fail) {
  static const std::string text = Build(fail);
  return text;
}

TEST_F(WorldArenaAllocator, StaticsFirstBuiltInsideAWorldLiveOnTheHeap) {
  const std::size_t used = arena_->used();
  const std::vector<int>* table = In([] { return &LazyTable(); });
  EXPECT_EQ(arena_->used(), used);
  // No arena takes the block back.
  EXPECT_FALSE(WorldArena::Free(const_cast<int*>(table->data())));
  // The world goes on allocating in its arena, after a static and after one that failed.
  In([] {
    EXPECT_THROW(LazyText(true), std::runtime_error);
    Keep(new char[5000]);
    return 0;
  });
  const std::size_t afterFailure = arena_->used();
  EXPECT_GE(afterFailure, used + 5000);
  const std::string* text = In([] { return &LazyText(false); });
  EXPECT_EQ(text->size(), 5000u);
  EXPECT_EQ(arena_->used(), afterFailure);
  EXPECT_FALSE(WorldArena::Free(const_cast<char*>(text->data())));
}

TEST(WorldArenaLimits, CreateRefusesOnlyWhenEveryArenaIsInUse) {
  std::vector<std::unique_ptr<WorldArena>> arenas;
  while (std::unique_ptr<WorldArena> arena = WorldArena::Create()) {
    arenas.push_back(std::move(arena));
  }
  EXPECT_EQ(arenas.size(), WorldArena::kMaxArenas);
  {
    const WorldArena::Scope scope(*arenas.back());
    WorldArena::Allocate(5000, 16);
  }
  arenas.pop_back();
  std::unique_ptr<WorldArena> again = WorldArena::Create();
  ASSERT_NE(again, nullptr);
  // A slot used before starts empty.
  EXPECT_EQ(again->used(), arenas.front()->used());
}

// --- Images ------------------------------------------------------------------------------------

// Builds a stage in `arena`, takes its base and an image between mutations, and checks that
// loading either puts back exactly what was there, bookkeeping included. The first fault found,
// or an empty text.
std::string RoundTrip(WorldArena& arena, int seed) {
  const auto in = [&](auto&& fn) {
    const WorldArena::Scope scope(arena);
    return fn();
  };
  std::unique_ptr<Stage> stage = in([&] {
    auto made = std::make_unique<Stage>();
    Insert(*made, seed, 0, 40);
    return made;
  });
  const Stage base = *stage;
  arena.SetBase();
  const std::size_t baseUsed = arena.used();

  in([&] {
    for (int i = 0; i < 40; i += 2) {
      stage->names.erase(i);
    }
    Insert(*stage, seed, 40, 80);
    stage->numbers.resize(5000, seed);
    return 0;
  });
  const Stage saved = *stage;
  const WorldArena::Image image = arena.Save();
  const std::size_t savedUsed = arena.used();
  // Where the next blocks went after the image: they go there again after it is loaded.
  const auto probe = [&] {
    return in([] {
      return std::make_pair(WorldArena::Allocate(40, 16), WorldArena::Allocate(9000, 16));
    });
  };
  const auto next = probe();

  in([&] {
    stage->names.clear();
    Insert(*stage, -seed, 0, 1000);
    stage->numbers.assign(400000, -seed);
    return 0;
  });
  arena.Load(image);
  if (!(*stage == saved)) {
    return "the image loaded gives other contents";
  }
  if (arena.used() != savedUsed || probe() != next) {
    return "the image loaded allocates elsewhere than after it was taken";
  }

  // Blocks taken after a load must not land on anything the image holds.
  Stage expected = saved;
  Insert(expected, seed, 100, 400);
  in([&] {
    Insert(*stage, seed, 100, 400);
    return 0;
  });
  if (!(*stage == expected)) {
    return "allocating after a load overwrote loaded contents";
  }

  arena.LoadBase();
  if (!(*stage == base) || arena.used() != baseUsed) {
    return "the base loaded gives other contents";
  }
  arena.Load(image);
  if (!(*stage == saved)) {
    return "an image loaded a second time gives other contents";
  }
  return "";
}

using WorldArenaImage = ArenaTest;

TEST_F(WorldArenaImage, LoadPutsBackTheSavedStageAndLoadBaseTheBase) {
  EXPECT_EQ(RoundTrip(*arena_, 3), "");
  // The arena goes on being usable after its stages were thrown away.
  EXPECT_EQ(RoundTrip(*arena_, 4), "");
}

TEST_F(WorldArenaImage, ImageHoldsOnlyWhatDiffersFromTheBase) {
  std::unique_ptr<Stage> stage = In([] {
    auto made = std::make_unique<Stage>();
    Insert(*made, 1, 0, 2000);
    return made;
  });
  arena_->SetBase();
  EXPECT_LT(arena_->Save().bytes(), 64u);
  In([&] {
    stage->names[1000] = Text(2, 1000);
    return 0;
  });
  EXPECT_LT(arena_->Save().bytes(), 4096u);
  EXPECT_LT(arena_->Save().bytes() * 10, arena_->used());
}

// Images are told apart from the base many words at a time: a change at any word, alone, next
// to another or in a long run, and a last word of the living memory that differs, must all come
// back on a load, and go again when the base is loaded.
TEST_F(WorldArenaImage, EveryChangedWordComesBackWhereverItLies) {
  static constexpr std::size_t kWords = 48;
  std::unique_ptr<std::vector<std::uint64_t>> words =
      In([] { return std::make_unique<std::vector<std::uint64_t>>(kWords, 7); });
  arena_->SetBase();
  const std::vector<std::uint64_t> base = *words;
  // Words changed from `at` on: one, two with an unchanged one between, a long run.
  const std::vector<std::vector<std::size_t>> changes{
      {0}, {0, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
  for (const std::vector<std::size_t>& change : changes) {
    for (std::size_t at = 0; at + change.back() < kWords; ++at) {
      std::vector<std::uint64_t> expected = base;
      for (const std::size_t k : change) {
        expected[at + k] = 1000 + at + k;
      }
      *words = expected;
      // The last block of the arena, taken after the base, lies past what the base holds.
      std::uint64_t* last = In([] { return new std::uint64_t(99); });
      const WorldArena::Image image = arena_->Save();
      arena_->LoadBase();
      ASSERT_EQ(*words, base) << "at " << at;
      arena_->Load(image);
      ASSERT_EQ(*words, expected) << "at " << at;
      ASSERT_EQ(*last, 99u);
      arena_->LoadBase();
    }
  }
}

TEST_F(WorldArenaImage, FrozenBlocksStayOutOfImagesAndAreNeverHandedOutAgain) {
  const auto make = [] { return std::make_unique<std::vector<int>>(100000, 5); };
  std::unique_ptr<std::vector<int>> frozen = In(make);
  arena_->Freeze();
  EXPECT_LT(arena_->used(), frozen->size() * sizeof(int));
  EXPECT_EQ(RoundTrip(*arena_, 5), "");
  EXPECT_EQ(*frozen, std::vector<int>(100000, 5));
  const void* at = frozen->data();
  frozen.reset();
  frozen = In(make);
  EXPECT_NE(frozen->data(), at);
}

TEST(WorldArenaThreads, TwoArenasOnTwoThreadsKeepTheirOwnStages) {
  std::vector<std::string> faults(2);
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&faults, t] {
      std::unique_ptr<WorldArena> arena = WorldArena::Create();
      if (!arena) {
        faults[t] = "no arena";
        return;
      }
      for (int round = 0; round < 20 && faults[t].empty(); ++round) {
        faults[t] = RoundTrip(*arena, 100 * t + round + 1);
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(faults, std::vector<std::string>(2));
}

// --- Restored stages ---------------------------------------------------------------------------

// What the search reads of a stage.
struct Seen {
  std::string key;
  std::vector<std::string> actions;
  int moves = 0;
  bool won = false;
};

template <class Run>
Seen Look(Run& run) {
  return {run.Key(), run.Actions(), run.Moves(), run.Won()};
}

Seen Replayed(const std::string& text, const std::vector<std::string>& path) {
  SolverRun run;
  std::string error;
  EXPECT_TRUE(run.Load(text, error)) << error;
  for (const std::string& action : path) {
    run.Apply(action);
  }
  return Look(run);
}

void ExpectSame(const Seen& replayed, const Seen& restored) {
  // Keys are binary: their bytes would only clutter the report.
  EXPECT_TRUE(restored.key == replayed.key) << "the keys differ";
  EXPECT_EQ(restored.actions, replayed.actions);
  EXPECT_EQ(restored.moves, replayed.moves);
  EXPECT_EQ(restored.won, replayed.won);
}

std::string Describe(const std::vector<std::string>& path) {
  std::string out = "[";
  for (const std::string& action : path) {
    out += (out.size() > 1 ? " | " : "") + action;
  }
  return out + "]";
}

class RestoredStage : public testing::TestWithParam<const char*> {};

// Stages reached breadth-first from the start are put back from their images, and every action
// they offer is played there and on a fresh run that replays the whole path: the two must agree.
TEST_P(RestoredStage, GivesTheSameFutureAsReplayingItsPath) {
  constexpr int kStages = 40;
  constexpr std::size_t kDepth = 8;
  const std::string text = test::SolverSamples::Text(GetParam());
  std::string error;
  std::unique_ptr<SolverWorld> world = SolverWorld::Create(text, error);
  ASSERT_NE(world, nullptr) << error;

  struct Open {
    std::vector<std::string> path;
    WorldArena::Image image;
    std::vector<std::string> actions;
  };
  std::deque<Open> open;
  open.push_back({{}, world->Save(), world->Actions()});
  std::set<std::string> known{world->Key()};
  for (int expanded = 0; expanded < kStages && !open.empty(); ++expanded) {
    const Open stage = std::move(open.front());
    open.pop_front();
    for (const std::string& action : stage.actions) {
      std::vector<std::string> path = stage.path;
      path.push_back(action);
      SCOPED_TRACE(std::string(GetParam()) + " after " + Describe(path));
      world->Load(stage.image);
      world->Apply(action);
      const Seen restored = Look(*world);
      ExpectSame(Replayed(text, path), restored);
      if (HasFailure()) {
        return;
      }
      if (!restored.won && path.size() < kDepth && known.insert(restored.key).second) {
        open.push_back({std::move(path), world->Save(), restored.actions});
      }
    }
  }
  SCOPED_TRACE(std::string(GetParam()) + " fresh after the search");
  world->Fresh();
  ExpectSame(Replayed(text, {}), Look(*world));
}

INSTANTIATE_TEST_SUITE_P(Samples, RestoredStage,
                         testing::Values("maze-six", "ice-hard", "elevator", "arrow", "laser",
                                         "desert-door", "coop", "teleport-hard", "spikes-wait",
                                         "sand", "stalactite", "stone-door"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace jelly
