/*
 * Plays stored level solutions live, each in a world separate from the game's. The constructor
 * collects the script files once; Load then takes the next one that parses, names a campaign level
 * and builds, and keeps only its swipes. Step is to be called once a frame with the frame's length
 * and the view's size: it queues a swipe when the stage is ready and then advances the clip's
 * world. Without a loaded clip, Step does nothing and the accessors give null or zero.
 */
#include "play/HouseClipStage.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "audio/AudioManagerExtended.h"
#include "audio/AudioServices.h"
#include "challenges/CampaignStage.h"
#include "core/InputManager.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/PlatformServices.h"
#include "play/HeadlessRun.h"
#include "play/HeadlessScript.h"
#include "play/PlayableLevel.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

struct HouseClipStage::Clip {
  World world;
  HeadlessPlatform platform;
  LevelManager* level = nullptr;
  std::vector<glm::vec3> swipes;
  std::size_t nextSwipe = 0;
  // Time of the world when the next swipe may start.
  double nextAt = kFirstSwipe;
};

namespace {

// "ice-03.script" names ice level 3.
bool ParseName(const std::filesystem::path& file, int& worldId, int& level) {
  // The last dash splits the name, so the part before it may hold dashes itself. For "ice-03" the
  // world is looked up from "ice" and "03" reads as 3; "ice-3b" fails because the number does not
  // reach the end.
  const std::string stem = file.stem().string();
  const std::size_t dash = stem.rfind('-');
  if (dash == std::string::npos) {
    return false;
  }
  worldId = progress::UpdateWorldSaveProgres::GetWorldID(stem.substr(0, dash));
  const char* first = stem.data() + dash + 1;
  const char* last = stem.data() + stem.size();
  const auto [end, ec] = std::from_chars(first, last, level);
  return worldId >= 0 && ec == std::errc() && end == last && level >= 1;
}

}  // namespace

HouseClipStage::HouseClipStage(World& game, Resources resources)
    : game_(game), resources_(std::move(resources)) {
  const auto root = resources_.root();
  std::error_code error;
  if (!root || !std::filesystem::is_directory(*root / "clips", error)) {
    game_.log().Warning("No reward clips: the folder clips/ is missing");
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(*root / "clips", error)) {
    if (entry.path().extension() == ".script") {
      clips_.push_back(entry.path());
    }
  }
  // A directory is listed in no fixed order; sorting makes the turns the same on each run.
  std::sort(clips_.begin(), clips_.end());
}

HouseClipStage::~HouseClipStage() = default;

std::size_t HouseClipStage::swipesLeft() const {
  return clip_ ? clip_->swipes.size() - clip_->nextSwipe : 0;
}

bool HouseClipStage::Load() {
  Unload();
  Log& log = game_.log();
  // Each clip is tried once in turn, until one builds.
  for (std::size_t tried = 0; tried < clips_.size(); ++tried) {
    const std::filesystem::path file = clips_[next_];
    // Moved on before the clip is tried, so a broken one is not met first again next time. With
    // three clips, 2 is followed by 0.
    next_ = (next_ + 1) % clips_.size();
    int worldId = 0;
    int level = 0;
    std::string error;
    const auto text = PlayableLevel::ReadFile(file, error);
    const auto script = text ? HeadlessScript::Parse(*text, error) : std::nullopt;
    // ParseName has to come first in this condition: it fills the world and level that the
    // campaign load then uses.
    const auto stage = ParseName(file, worldId, level) && script
                           ? CampaignStage::Load(resources_, worldId, level, log)
                           : std::nullopt;
    if (!stage) {
      log.Warning("The reward clip " + file.filename().string() + " cannot be played" +
                  (error.empty() ? std::string() : ": " + error));
      continue;
    }
    auto clip = std::make_unique<Clip>();
    World& world = clip->world;
    world.log().SetEcho(false);
    world.context().Get<PlatformServices>() = game_.context().Get<PlatformServices>();
    world.context().Get<Resources>() = resources_;
    // A stage on its own: no world music over the game's, no intro to wait for.
    world.context().Get<LevelServices>().editorPresent = true;
    const AudioServices* audio = game_.context().TryGet<AudioServices>();
    if (audio != nullptr && audio->device != nullptr) {
      world.context().Get<AudioServices>() = *audio;
      AudioManagerExtended::AddTo(world.CreateObject("AudioManager"));
    }
    clip->level = PlayableLevel::Build(world, stage->levelText, error, &stage->data);
    if (clip->level == nullptr) {
      log.Warning("The reward clip " + file.filename().string() + " does not build: " + error);
      continue;
    }
    // Waits and other commands of the script are dropped; Step makes its own timing from the
    // stage's rest and the swipe gap.
    for (const HeadlessScript::Command& command : script->commands()) {
      if (command.kind == HeadlessScript::Command::Kind::Swipe) {
        clip->swipes.push_back(command.vector);
      }
    }
    clip_ = std::move(clip);
    return true;
  }
  return false;
}

void HouseClipStage::Step(float dt, glm::ivec2 size) {
  if (!clip_) {
    return;
  }
  Clip& clip = *clip_;
  clip.platform.SetScreenSize(size);
  clip.platform.SetFrameTime(dt);
  // The time alone is not enough: a move can outlast the gap, and a swipe sent then would not meet
  // the stage the solution expects.
  if (clip.nextSwipe < clip.swipes.size() && clip.world.time() >= clip.nextAt &&
      HeadlessRun::StageAtRest(clip.world, clip.level)) {
    const auto [from, to] =
        HeadlessRun::SwipeAcross(*clip.level, glm::vec2(size), clip.swipes[clip.nextSwipe++]);
    clip.platform.QueueSwipe(HeadlessPlatform::kNextFrame, from, to, kSwipeFrames);
    // Counted from the moment the swipe is queued: one queued at 4.0 s allows the next from 4.55
    // s.
    clip.nextAt = clip.world.time() + HeadlessRun::kSwipeGap;
  }
  InputManager::StepWithPlatform(clip.world, clip.platform);
}

World* HouseClipStage::stageWorld() {
  return clip_ ? &clip_->world : nullptr;
}

Camera* HouseClipStage::camera() {
  return clip_ ? &PlayableLevel::MainCamera(*clip_->level) : nullptr;
}

void HouseClipStage::Unload() {
  clip_.reset();
}

}  // namespace jelly
