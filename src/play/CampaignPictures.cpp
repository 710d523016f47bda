/*
 * Finds a level's picture in memory, then as a JPEG in the player's folder, and only then draws it
 * in a separate world. Picture reads the level's text and stage data on each call and hashes them
 * into a key, which decides whether a remembered or stored picture still fits. A fresh drawing
 * passes through Draw and Keep, and whatever was decoded or drawn ends in kept_, so the next call
 * with unchanged files decodes nothing.
 */
#include "play/CampaignPictures.h"

#include <cstdio>

#include "challenges/CampaignStage.h"
#include "challenges/LevelChallenges.h"
#include "core/LevelManager.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "image/PictureFile.h"
#include "levelfiles/ScreenShootSave.h"
#include "play/PlayableLevel.h"
#include "savefiles/PlayerFiles.h"

namespace jelly {

namespace {

// The 64-bit FNV-1a offset and prime. Changing either changes the keys, so stored pictures are no
// longer found and are drawn again.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Carries `hash` on over more bytes, so calls can be chained. The unsigned cast keeps bytes above
// 127 from being sign-extended, which would make the key depend on the platform's char.
std::uint64_t Mix(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  }
  return hash;
}

}  // namespace

CampaignPictures::CampaignPictures(World& world, Resources resources)
    : world_(world), resources_(std::move(resources)) {}

std::uint64_t CampaignPictures::KeyOf(std::string_view levelText, std::string_view stageData) {
  std::uint64_t hash = Mix(kFnvOffset, std::to_string(kLookVersion));
  // A zero byte parts the inputs, so "ab" with "c" and "a" with "bc" hash differently. The length
  // is given because "\0" read as a C string would be empty.
  hash = Mix(hash, std::string_view("\0", 1));
  hash = Mix(hash, levelText);
  hash = Mix(hash, std::string_view("\0", 1));
  return Mix(hash, stageData);
}

std::string CampaignPictures::FileOf(std::string_view sceneName, std::uint64_t key) {
  // Sixteen digits and the terminator; key 255 gives "00000000000000ff".
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return std::string(kFolder) + "/" + std::string(sceneName) + "-" + hex + ".jpg";
}

std::shared_ptr<const Image> CampaignPictures::Picture(std::string_view sceneName) {
  Log& log = world_.log();
  // A level not made yet has no files, and no picture.
  const std::string name = CampaignStage::ShippedResource(resources_, sceneName);
  if (name.empty()) {
    return nullptr;
  }
  const std::optional<std::string> text = resources_.ReadText(name, ".lvl", log);
  const std::optional<std::string> data = resources_.ReadText(name, ".json", log);
  if (!text || !data) {
    return nullptr;
  }
  // The key comes before the look into memory, so a level edited during the run is noticed.
  const std::uint64_t key = KeyOf(*text, *data);
  const auto known = kept_.find(sceneName);
  if (known != kept_.end() && known->second.key == key) {
    return known->second.picture;
  }
  std::shared_ptr<const Image> picture;
  const FileSystem* files = PlayerFiles::Of(world_);
  const std::string file = FileOf(sceneName, key);
  if (files != nullptr && files->Exists(file, log)) {
    if (const auto bytes = files->ReadBytes(file, log)) {
      // A file that cannot be read or decoded leaves `picture` null, and the drawing below
      // replaces it.
      if (auto decoded = PictureFile::Decode(*bytes)) {
        picture = std::make_shared<const Image>(std::move(*decoded));
      } else {
        log.Warning("The picture " + file + " is damaged; it is made again");
      }
    }
  }
  if (picture == nullptr) {
    // Asked only after memory and disk, so a stored picture still shows without a renderer.
    if (!world_.context().Get<ScreenShootSave::Capture>().render) {
      if (!toldNoRenderer_) {
        log.Info("No renderer: the campaign levels are shown without pictures");
        toldNoRenderer_ = true;
      }
      return nullptr;
    }
    Image drawn = Draw(sceneName, *text, *data);
    if (drawn.empty()) {
      return nullptr;
    }
    Keep(sceneName, key, drawn);
    picture = std::make_shared<const Image>(std::move(drawn));
  }
  kept_[std::string(sceneName)] = {key, picture};
  return picture;
}

Image CampaignPictures::Draw(std::string_view sceneName, const std::string& levelText,
                             const std::string& stageData) {
  Log& log = world_.log();
  World stage;
  // The new world has its own context, so the render hook must be handed over before the thumbnail
  // is shot.
  stage.context().Get<ScreenShootSave::Capture>() =
      world_.context().Get<ScreenShootSave::Capture>();
  const std::optional<LevelChallenges> challenges = LevelChallenges::Parse(stageData, log);
  std::string error;
  LevelManager* level =
      PlayableLevel::Build(stage, levelText, error, challenges ? &*challenges : nullptr);
  if (level == nullptr) {
    log.Error("The picture of " + std::string(sceneName) + " cannot be made: " + error);
    return {};
  }
  Image picture = ScreenShootSave::Thumbnail(PlayableLevel::MainCamera(*level));
  if (picture.empty()) {
    log.Error("The picture of " + std::string(sceneName) + " could not be drawn");
  }
  return picture;
}

void CampaignPictures::Keep(std::string_view sceneName, std::uint64_t key, const Image& picture) {
  Log& log = world_.log();
  const FileSystem* files = PlayerFiles::Of(world_);
  if (files == nullptr || !files->CreateFolder(kFolder, log)) {
    return;
  }
  const std::string file = FileOf(sceneName, key);
  const std::string prefix = std::string(sceneName) + "-";
  for (const std::string& old : files->ListFolder(kFolder, log)) {
    const std::string path = std::string(kFolder) + "/" + old;
    // The dash in the prefix matters: "forestlevels_1-" does not match the files of
    // "forestlevels_10".
    if (old.starts_with(prefix) && path != file) {
      files->Delete(path, log);
    }
  }
  const std::string jpeg = PictureFile::EncodeJpeg(picture);
  // A failed write costs only the stored copy; Picture still returns the drawing and remembers it.
  if (jpeg.empty() || !files->WriteText(file, jpeg, log)) {
    log.Warning("The picture of " + std::string(sceneName) + " could not be kept");
  }
}

}  // namespace jelly
