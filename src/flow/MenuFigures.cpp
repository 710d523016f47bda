/*
 * Rebuilds the main menu's figures from the campaign progress and the energy state on each update
 * and writes them into the text widgets that are set. Profile and OpenChallenges each walk
 * worldsList and return one multi-line string. Labels are looked up again every time, so a change
 * of language shows on the next update.
 */
#include "flow/MenuFigures.h"

#include "energy/EnergyTimer.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

namespace {

using progress::UpdateWorldSaveProgres;

// The text of `key` in the current language, or the authored one before a table is open.
std::string Translated(World& world, const char* key, const char* authored) {
  if (const LanguageManager* languages = LanguageManager::Find(world);
      languages != nullptr && languages->opened) {
    return languages->getString(key);
  }
  return authored;
}

// The world's name in the current language; a hard world says so.
std::string WorldName(World& world, int id) {
  static constexpr const char* kKeys[] = {"LEVELSELECT_WORLD_FOREST", "LEVELSELECT_WORLD_ICE",
                                          "LEVELSELECT_WORLD_DESERT"};
  static constexpr const char* kAuthored[] = {"Forest", "Ice", "Desert"};
  // Ids 0 to 2 and the hard worlds from 3 share three names, so id must not be negative. Id 4
  // gives 4 % 3 = 1, "Ice", and being at least 3 it also gets the hard label.
  std::string name = Translated(world, kKeys[id % 3], kAuthored[id % 3]);
  if (id >= 3) {
    name.append(" \u00B7 ").append(Translated(world, "LEVELSELECT_HARD_MODE", "Hard"));
  }
  return name;
}

// A listing stays within what its panel can show.
constexpr int kMaxListed = 8;

}  // namespace

void MenuFigures::Update(float /*dt*/) {
  if (starsText != nullptr) {
    std::string count("x ");
    count.append(std::to_string(UpdateWorldSaveProgres::campaignProgress(world()).GetAllStars()));
    starsText->text = count;
  }
  // The two long texts are built only while their widget is shown, which spares the string work on
  // other frames.
  if (profileText != nullptr && profileText->isActiveAndEnabled()) {
    profileText->text = Profile();
  }
  if (challengesText != nullptr && challengesText->isActiveAndEnabled()) {
    challengesText->text = OpenChallenges();
  }
}

std::string MenuFigures::Profile() const {
  World& game = world();
  const progress::CampaignProgress& campaign = UpdateWorldSaveProgres::campaignProgress(game);
  std::string text;
  int completed = 0;
  for (const progress::World& stage : campaign.worldsList) {
    for (const progress::World::LevelStars& stars : stage.unlockedStars) {
      // The first star alone marks a level as completed; the other two are the challenges that
      // OpenChallenges looks at.
      completed += stars[0] ? 1 : 0;
    }
    // Three stars per level: a world of 24 levels would show a total of 72.
    text += WorldName(game, stage.worldID) + ": " + std::to_string(stage.GetUnlockedStarsTotal()) +
            " / " + std::to_string(3 * stage.levelsPerWorld) + " \u2605\n";
  }
  text.append("\n").append(Translated(game, "MENU_PROFILE_LEVELS", "Levels completed: "));
  // This total comes from the constants, so it does not depend on how many worlds the list holds.
  text += std::to_string(completed) + " / " +
          std::to_string(progress::World::kLevels * progress::CampaignProgress::numWorlds) + "\n";
  const Energy& energy = EnergyTimer::state(game).actualEnergy;
  text += Translated(game, "MENU_PROFILE_ENERGY", "Energy: ") + std::to_string(energy.quantity) +
          " / " + std::to_string(energy.maxEnergy) + " \u26A1";
  return text;
}

std::string MenuFigures::OpenChallenges() const {
  World& game = world();
  const progress::CampaignProgress& campaign = UpdateWorldSaveProgres::campaignProgress(game);
  std::string text;
  int listed = 0;
  int more = 0;
  for (const progress::World& stage : campaign.worldsList) {
    // Levels beyond lastLevel are left out, and the size test keeps the index valid should
    // lastLevel exceed the stored stars.
    for (int level = 1;
         level <= stage.lastLevel && level <= static_cast<int>(stage.unlockedStars.size());
         ++level) {
      const progress::World::LevelStars& stars = stage.unlockedStars[level - 1];
      // Counts the challenge stars not yet earned: {true, false, true} gives 1 + 0 = 1 and so one
      // asterisk, while three earned stars give 0 and no line.
      const int open = (stars[1] ? 0 : 1) + (stars[2] ? 0 : 1);
      if (open == 0) {
        continue;
      }
      // Counting goes on once the list is full: with eleven open levels, eight are listed and the
      // text ends in "+3".
      if (listed == kMaxListed) {
        ++more;
        continue;
      }
      ++listed;
      text.append(WorldName(game, stage.worldID));
      text.append(" ").append(std::to_string(level)).append(": ");
      text.append(static_cast<std::size_t>(open), '*').append("\n");
    }
  }
  if (more > 0) {
    text.push_back('+');
    text.append(std::to_string(more));
  }
  return text;
}

}  // namespace jelly
