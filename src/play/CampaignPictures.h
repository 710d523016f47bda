#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "image/Image.h"
#include "localisation/Resources.h"
#include "ui/levelselect/LevelPictures.h"

namespace jelly {

class World;

// The pictures of the campaign levels on the level panel. Each is drawn once by the game's
// renderer as the editor shoots its thumbnails (zoomed in, no interface, 256 x 256), kept in
// the data folder, and drawn again when the level's files change: the file's name carries a
// key made of the level text and stage data, so a new or edited level needs no hand work.
// Without a renderer (headless runs, tests) there are no pictures, said once in the log.
class CampaignPictures final : public LevelPictures {
 public:
  static constexpr std::string_view kFolder = "campaignImg";
  // Part of every key: raise it when the look of the stages changes, so every picture is made
  // again.
  static constexpr std::uint64_t kLookVersion = 1;

  // Asks `world` for the renderer and the data folder each time, so either may come later;
  // reads the levels from `resources`.
  CampaignPictures(World& world, Resources resources);

  std::shared_ptr<const Image> Picture(std::string_view sceneName) override;

  // The key of a level's files: what its picture is made from.
  static std::uint64_t KeyOf(std::string_view levelText, std::string_view stageData);
  // The kept picture of a level, "campaignImg/forestlevels_3-<key in hex>.jpg".
  static std::string FileOf(std::string_view sceneName, std::uint64_t key);

 private:
  struct Kept {
    std::uint64_t key = 0;
    std::shared_ptr<const Image> picture;
  };
  // Draws the level into a world of its own; an empty image when it does not build.
  Image Draw(std::string_view sceneName, const std::string& levelText,
             const std::string& stageData);
  // Writes the picture and removes the level's pictures of older keys.
  void Keep(std::string_view sceneName, std::uint64_t key, const Image& picture);

  World& world_;
  Resources resources_;
  std::map<std::string, Kept, std::less<>> kept_;
  bool toldNoRenderer_ = false;
};

}  // namespace jelly
