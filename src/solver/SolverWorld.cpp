#include "solver/SolverWorld.h"

#include <algorithm>

#include "engine/Templates.h"
#include "platform/PageMemory.h"
#include "play/PlayableLevel.h"
#include "solver/SolverRun.h"

namespace jelly {

template <class T, class Fn>
T SolverWorld::Out(Fn&& make) {
  std::optional<T> inside;
  {
    const WorldArena::Scope scope(*arena_);
    inside.emplace(make());
  }
  // Copied with the arena closed, so the copy is on the heap; the arena's copy is given back
  // to the arena on return.
  return T(*inside);
}

namespace {

constexpr std::string_view kAddressSpace = " where the address space is limited (ulimit -v)";
// What each thread besides the first takes of the address space apart from its world: its stack
// and the C library's heap for it (8 and 64 MiB on 64-bit Linux).
constexpr std::size_t kPerThread = std::size_t{72} << 20;
// The least a world's share may be: a sample level's world holds under 2 MiB.
constexpr std::size_t kLeastShare = std::size_t{4} << 20;

}  // namespace

SolverWorld::SolverWorld(std::unique_ptr<WorldArena> arena, Budget budget)
    : arena_(std::move(arena)), budget_(std::move(budget)) {}

SolverWorld::Budget SolverWorld::Share(std::size_t worlds, std::size_t told) {
  if (told != 0) {
    return {told, " by the search's options"};
  }
  const std::optional<std::size_t> left = PageMemory::AddressSpaceLeft();
  if (!left) {
    return {};
  }
  worlds = std::max<std::size_t>(worlds, 1);
  const std::size_t threads = (worlds - 1) * kPerThread;
  const std::size_t share =
      std::max(*left > threads ? (*left - threads) / 2 / worlds : 0, kLeastShare);
  if (share >= WorldArena::kCapacity) {
    return {};
  }
  return {share, std::string(kAddressSpace)};
}

std::unique_ptr<SolverWorld> SolverWorld::Create(std::string_view levelText, std::string& error,
                                                 const LevelChallenges* stage) {
  return Create(levelText, error, stage, Budget());
}

std::unique_ptr<SolverWorld> SolverWorld::Create(std::string_view levelText, std::string& error,
                                                 const LevelChallenges* stage,
                                                 const Budget& budget) {
  WorldArena::Refusal refusal{};
  std::unique_ptr<WorldArena> arena = WorldArena::Create(budget.bytes, &refusal);
  if (!arena) {
    error = refusal == WorldArena::Refusal::NoAddressSpace
                ? "the address space is too limited (ulimit -v) for another search world"
                : "no more than " + std::to_string(WorldArena::kMaxArenas) +
                      " search worlds can run at once";
    return nullptr;
  }
  std::unique_ptr<SolverWorld> world(new SolverWorld(std::move(arena), budget));
  try {
    world->Build(levelText, stage);
  } catch (const WorldArena::Full&) {
    error = "the level needs more than the " + world->Limit();
    return nullptr;
  } catch (const std::bad_alloc&) {
    error = "the memory ran out while the level was built";
    return nullptr;
  }
  if (!world->failed_.empty()) {
    error = world->failed_;
    return nullptr;
  }
  return world;
}

std::string SolverWorld::Limit() const {
  // An arena smaller than its budget is one the address space had no more room for.
  return std::to_string(arena_->capacity() >> 20) + " MiB a search world may hold" +
         (arena_->capacity() < budget_.bytes ? std::string(kAddressSpace) : budget_.why);
}

void SolverWorld::Build(std::string_view levelText, const LevelChallenges* stage) {
  // The templates and their looks are built first and frozen: the world only reads them, and
  // leaving them out keeps the images and their loading small. Built inside the arena, they
  // keep anything in it from pointing outside.
  const Templates* templates = Out<const Templates*>([] {
    auto* built = new Templates();
    PlayableLevel::RegisterTemplates(*built);
    return built;
  });
  arena_->Freeze();
  failed_ = Out<std::string>([&] {
    run_ = new SolverRun();
    std::string why;
    return run_->Load(levelText, why, templates, stage) ? std::string() : why;
  });
  if (failed_.empty()) {
    arena_->SetBase();
  }
}

void SolverWorld::Fresh() {
  arena_->LoadBase();
}

void SolverWorld::Load(const WorldArena::Image& image) {
  arena_->Load(image);
}

WorldArena::Image SolverWorld::Save() const {
  return arena_->Save();
}

void SolverWorld::Apply(const std::string& action) {
  auto found = scripts_.find(action);
  if (found == scripts_.end()) {
    std::string error;
    std::optional<HeadlessScript> script = HeadlessScript::Parse(action, error);
    found = scripts_.emplace(action, script.value_or(HeadlessScript())).first;
  }
  const WorldArena::Scope scope(*arena_);
  run_->Apply(found->second);
}

bool SolverWorld::AwaitSwipe() {
  const WorldArena::Scope scope(*arena_);
  return run_->AwaitSwipe();
}

std::string SolverWorld::Key() {
  return Out<std::string>([&] { return run_->Key(); });
}

std::vector<std::string> SolverWorld::Actions() {
  return Out<std::vector<std::string>>([&] { return run_->Actions(); });
}

bool SolverWorld::Won() {
  const WorldArena::Scope scope(*arena_);
  return run_->Won();
}

int SolverWorld::Moves() {
  return Info().movementsCount;
}

bool SolverWorld::Accepts(
    const std::function<bool(const LevelInfo&, const SnowMeshCreator*)>& test) {
  const WorldArena::Scope scope(*arena_);
  return test(run_->Info(), run_->Snow());
}

LevelInfo SolverWorld::Info() {
  const WorldArena::Scope scope(*arena_);
  return run_->Info();
}

}  // namespace jelly
