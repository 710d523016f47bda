/*
 * Loads, changes and saves the campaign kept in a game world's context, and reads a separate
 * per-world JSON store. LoadCampaignProgress reads the binary file, decodes it, checks its shape
 * in FromData and puts the result in the context; a missing or refused file leads to a new
 * campaign instead. The unlock methods that take a world id change that live campaign, and
 * SaveCampaignProgress turns it back into bytes. The per-world readers and the UnlockWorld that
 * takes a name work on their own files and leave the live campaign alone. One table maps world ids
 * to their names.
 */
#include "progress/UpdateWorldSaveProgres.h"

#include <array>

#include "engine/World.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "savefiles/PlayerFiles.h"
#include "savefiles/SceneDataFile.h"
#include "serial/CampaignProgressStream.h"

namespace jelly::progress {

namespace {

// One row per world, found by index, so the row order must follow the world ids.
struct WorldNames {
  std::string_view stem;
  std::string_view shortName;
  std::string_view prefix;  // of the level scene names
};

constexpr std::array<WorldNames, CampaignProgress::numWorlds> kWorldNames{{
    {"forest", "forest", "forestlevels"},
    {"ice", "ice", "icelevels"},
    {"desert", "desert", "desertlevels"},
    {"foresthard", "foresthard", "foresthard"},
    {"icehard", "icehard", "icehard"},
    {"deserthard", "deserthard", "deserthard"},
}};

// The field argument picks the column to search: "icelevels" gives 1 in the prefix column and -1
// in the short names. Only a whole match counts.
template <class Field>
int FindWorld(std::string_view name, Field field) {
  for (std::size_t id = 0; id < kWorldNames.size(); ++id) {
    if (kWorldNames[id].*field == name) {
      return static_cast<int>(id);
    }
  }
  return -1;
}

constexpr std::int32_t kMaxUnlockSteps = 1'000'000;

bool IsWorldId(int id) {
  return id >= 0 && id < CampaignProgress::numWorlds;
}

std::string Lookup(std::string_view key,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> table) {
  for (const auto& [from, to] : table) {
    if (from == key) {
      return std::string(to);
    }
  }
  return {};
}

// levelsPerWorld is written out, but FromData does not take it back: a loaded world has
// World::kLevels.
CampaignProgressData ToData(const CampaignProgress& campaign) {
  CampaignProgressData data;
  data.lastLevelUnlocked = campaign.lastLevelUnlocked;
  for (const World& world : campaign.worldsList) {
    data.worldsList.push_back(WorldData{world.worldID, world.lastLevel, world.stars,
                                        world.unlockedStars, world.levelsPerWorld});
  }
  return data;
}

// Null, with the reason, when the graph does not have the campaign's shape.
std::optional<CampaignProgress> FromData(const CampaignProgressData& data, std::string& why) {
  // The campaign below starts with six worlds and is indexed by the stored positions, so a count
  // of 5 or 7 must be refused first.
  if (data.worldsList.size() != CampaignProgress::numWorlds) {
    why = "it holds " + std::to_string(data.worldsList.size()) + " worlds";
    return std::nullopt;
  }
  // Counts that leave no room for the next unlock (a real campaign takes a few hundred steps)
  // come from a damaged file, not from play.
  if (data.lastLevelUnlocked > kMaxUnlockSteps) {
    why = "its unlock count " + std::to_string(data.lastLevelUnlocked) + " is out of range";
    return std::nullopt;
  }
  CampaignProgress campaign;
  campaign.lastLevelUnlocked = data.lastLevelUnlocked;
  for (std::size_t id = 0; id < data.worldsList.size(); ++id) {
    const WorldData& stored = data.worldsList[id];
    if (stored.unlockedStars.size() != World::kLevels) {
      why = "world " + std::to_string(id) + " holds the stars of " +
            std::to_string(stored.unlockedStars.size()) + " levels";
      return std::nullopt;
    }
    campaign.worldsList[id] =
        World(stored.worldID, stored.lastLevel, stored.stars, stored.unlockedStars);
  }
  return campaign;
}

// A per-world file: what it holds, or `fresh` when it is missing or unreadable.
template <class T, class Parse>
T ReadStored(jelly::World& game, const std::string& path, T fresh, Parse parse) {
  const FileSystem* files = PlayerFiles::Of(game);
  if (files == nullptr) {
    return fresh;
  }
  const auto contents = SceneDataFile::Read(*files, path, SceneDataFile::Scramble::Yes, game.log());
  // A file not written yet is an ordinary case, so it gets no warning; a file that reads but does
  // not parse falls through to the one below.
  if (contents.status == SceneDataFile::Contents::Status::Missing) {
    return fresh;
  }
  if (contents.status == SceneDataFile::Contents::Status::Read) {
    if (auto stored = parse(contents.text)) {
      return std::move(*stored);
    }
  }
  game.log().Warning("The progress file " + path + " cannot be read" +
                     (contents.error.empty() ? std::string() : ": " + contents.error) +
                     "; using a fresh one");
  return fresh;
}

}  // namespace

UpdateWorldSaveProgres::State& UpdateWorldSaveProgres::state(jelly::World& game) {
  return game.context().Get<State>();
}

CampaignProgress& UpdateWorldSaveProgres::campaignProgress(jelly::World& game) {
  return state(game).campaignProgress;
}

void UpdateWorldSaveProgres::SetWorldUnlockedListener(jelly::World& game,
                                                      std::function<void(int)> listener) {
  // Replaces the earlier listener; an empty function turns the call off, since UnlockWorld tests
  // it.
  state(game).worldUnlocked = std::move(listener);
}

std::string UpdateWorldSaveProgres::CampaignFile() {
  return std::string(folderPath) + "/" + std::string(progressFilePath);
}

// Id 1 gives "saveProgress/ice_progress.json". An unknown id would leave the stem empty, so the
// callers here check it first.
std::string UpdateWorldSaveProgres::WorldProgressFile(int id) {
  return std::string(folderPath) + "/" + GetWorldName(id) + "_progress.json";
}

std::string UpdateWorldSaveProgres::StarProgressFile(int id) {
  return std::string(folderPath) + "/" + GetWorldName(id) + "_starProgress.json";
}

// --- Campaign ---

void UpdateWorldSaveProgres::LoadCampaignProgress(jelly::World& game) {
  state(game).campaignProgress = ReadCampaignProgress(game);
}

// A good file is returned without touching the live campaign; the other outcomes replace the live
// campaign on the way and return a copy of it. LoadCampaignProgress stores the result in both
// cases.
CampaignProgress UpdateWorldSaveProgres::ReadCampaignProgress(jelly::World& game) {
  const FileSystem* files = PlayerFiles::Of(game);
  const FileSystem::ReadResult read =
      files ? files->Read(CampaignFile(), game.log()) : FileSystem::ReadResult{};
  if (read.status == FileSystem::ReadResult::Status::Failed) {
    // What the file holds is unknown, maybe all the player's progress: the run plays on a new
    // campaign that is never saved over it.
    game.log().Error("The campaign file " + CampaignFile() + " cannot be read (" + read.error +
                     "); a new campaign is played, and the file is kept as it is");
    state(game).campaignProgress = CampaignProgress();
    return campaignProgress(game);
  }
  if (read.status == FileSystem::ReadResult::Status::Read) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(read.text.data()),
                          read.text.size());
    Decoded<CampaignProgressData> decoded = CampaignProgressStream::Deserialize(bytes);
    // Starts as the decoder's reason; FromData writes its own when the bytes decode but the shape
    // is wrong.
    std::string why = decoded.error();
    if (decoded) {
      if (auto campaign = FromData(decoded.value(), why)) {
        return *campaign;
      }
    }
    // The player's only copy: set it aside before the new campaign is written over it.
    KeepDamagedCampaign(game, read.text, why);
    return campaignProgress(game);
  }
  StartNewCampaignProgress(game);
  return campaignProgress(game);
}

void UpdateWorldSaveProgres::KeepDamagedCampaign(jelly::World& game, std::string_view bytes,
                                                 std::string_view why) {
  // Not tested for null: the bytes passed in were read through this file system.
  const FileSystem& files = *PlayerFiles::Of(game);
  const auto aside = files.SetAside(CampaignFile(), bytes, game.log());
  if (!aside) {
    // Writing the new campaign now would destroy the only copy; the next save still will.
    game.log().Error("The campaign file " + CampaignFile() + " cannot be read (" +
                     std::string(why) + ") nor kept as " + CampaignFile() +
                     std::string(FileSystem::kDamagedSuffix) +
                     "; a new campaign starts without replacing it yet");
    // Just the live campaign is replaced; StartNewCampaignProgress would also reset the last level
    // setting and write the file.
    state(game).campaignProgress = CampaignProgress();
    return;
  }
  game.log().Warning("The campaign file " + CampaignFile() + " cannot be read (" +
                     std::string(why) + "); it is kept as " + *aside +
                     " and a new campaign starts");
  StartNewCampaignProgress(game);
}

void UpdateWorldSaveProgres::StartNewCampaignProgress(jelly::World& game) {
  state(game).campaignProgress = CampaignProgress();
  if (Settings* settings = game.context().Get<PlatformServices>().settings) {
    settings->SetString(kLastLevelSetting, kFirstLevel);
  } else {
    game.log().Error("No settings: \"LAST_LEVEL\" is not reset");
  }
  SaveCampaignProgress(game);
}

bool UpdateWorldSaveProgres::SaveCampaignProgress(jelly::World& game) {
  const FileSystem* files = PlayerFiles::Of(game);
  // The chain stops at the first failure: nothing is written without the folder, and no file
  // system gives false.
  return files != nullptr && files->CreateFolder(folderPath, game.log()) &&
         files->WriteBytes(CampaignFile(),
                           CampaignProgressStream::Serialize(ToData(campaignProgress(game))),
                           game.log());
}

void UpdateWorldSaveProgres::DeleteCampaignProgressFile(jelly::World& game) {
  const FileSystem* files = PlayerFiles::Of(game);
  if (files == nullptr) {
    return;
  }
  files->Delete(CampaignFile(), game.log());
  // Asks whether the file is still there, so deleting a file that was not there gives no warning.
  if (files->Exists(CampaignFile(), game.log())) {
    game.log().Warning("El archivo no ha podido ser borrado!");
  }
}

// Moves one step per call. World 0 at level 23 goes to 24; the next call finds 24 and opens world
// 1 if that is still locked. A plain level step changes memory alone and leaves saving to the
// caller, whereas UnlockWorld saves by itself.
void UpdateWorldSaveProgres::UnlockNextLevel(jelly::World& game, int worldID) {
  World* world = GetWorld(game, worldID);
  if (world == nullptr) {
    game.log().Error("UnlockNextLevel: no world " + std::to_string(worldID));
    return;
  }
  auto& worlds = campaignProgress(game).worldsList;
  if (world->lastLevel < World::kLevels) {
    ++world->lastLevel;
    ++campaignProgress(game).lastLevelUnlocked;
  } else if (worldID == 0 || worldID == 1) {
    // Without this test, finishing level 24 again would put the next world back to level 1.
    if (worlds[worldID + 1].lastLevel <= 0) {
      UnlockWorld(game, worldID + 1);
    }
  } else if (worldID == 2 && world->CompletedWorld() && worlds[3].lastLevel <= 0) {
    // World 3 stands for all three hard worlds, as they open together here. Each one adds an
    // unlock step, a save and a listener call. A hard world already at level 24 matches no branch
    // and opens nothing.
    game.log().Info("Unlock hard mode.");
    for (int hard = 3; hard < CampaignProgress::numWorlds; ++hard) {
      UnlockWorld(game, hard);
    }
  }
}

// Sets level 1 whatever the world had before, so callers must check that it is still locked. The
// save comes before the listener, which therefore sees the finished state.
void UpdateWorldSaveProgres::UnlockWorld(jelly::World& game, int worldToUnlock) {
  World* world = GetWorld(game, worldToUnlock);
  if (world == nullptr) {
    game.log().Error("UnlockWorld: no world " + std::to_string(worldToUnlock));
    return;
  }
  world->lastLevel = 1;
  ++campaignProgress(game).lastLevelUnlocked;
  SaveCampaignProgress(game);
  if (const auto& listener = state(game).worldUnlocked) {
    listener(worldToUnlock);
  }
}

// The pointer leads into the live list, so fetch it again after the campaign is loaded or
// replaced.
World* UpdateWorldSaveProgres::GetWorld(jelly::World& game, int worldID) {
  auto& worlds = campaignProgress(game).worldsList;
  return IsWorldId(worldID) ? &worlds[worldID] : nullptr;
}

World* UpdateWorldSaveProgres::GetWorld(jelly::World& game, std::string_view world) {
  return GetWorld(game, GetWorldID(world));
}

// --- Names ---

int UpdateWorldSaveProgres::GeActualtWorldID(std::string_view sceneName) {
  // "icelevels_7" is cut at the first underscore to "icelevels"; a name without one is looked up
  // whole.
  return GetCompleteWorldID(sceneName.substr(0, sceneName.find('_')));
}

int UpdateWorldSaveProgres::GetCompleteWorldID(std::string_view world) {
  return FindWorld(world, &WorldNames::prefix);
}

int UpdateWorldSaveProgres::GetWorldID(std::string_view world) {
  return FindWorld(world, &WorldNames::shortName);
}

std::string UpdateWorldSaveProgres::GetWorldName(int id) {
  return IsWorldId(id) ? std::string(kWorldNames[id].stem) : std::string();
}

std::string UpdateWorldSaveProgres::GetScenePrefix(int id) {
  return IsWorldId(id) ? std::string(kWorldNames[id].prefix) : std::string();
}

// Takes and returns scene prefixes. The chain does not cross from desert to the hard worlds:
// "desertlevels" and "deserthard" give empty text.
std::string UpdateWorldSaveProgres::GetNextWorld(std::string_view previousWorld) {
  return Lookup(previousWorld, {{"forestlevels", "icelevels"},
                                {"icelevels", "desertlevels"},
                                {"foresthard", "icehard"},
                                {"icehard", "deserthard"}});
}

// Takes short names, unlike GetNextWorld: "ice" gives "forest", while "icelevels" gives empty
// text.
std::string UpdateWorldSaveProgres::GetPreviousWorld(std::string_view worldString) {
  return Lookup(
      worldString,
      {{"ice", "forest"}, {"desert", "ice"}, {"icehard", "foresthard"}, {"deserthard", "icehard"}});
}

// --- Per-world store ---

World UpdateWorldSaveProgres::ReadWorldFile(jelly::World& game, int id,
                                            std::int32_t freshLastLevel) {
  World fresh(id, freshLastLevel, 0);
  if (!IsWorldId(id)) {
    return fresh;
  }
  return ReadStored(game, WorldProgressFile(id), std::move(fresh), World::FromJson);
}

World UpdateWorldSaveProgres::ReadProgresion(jelly::World& game, int worldID) {
  return ReadWorldFile(game, worldID, worldID == 0 ? 1 : 0);
}

World UpdateWorldSaveProgres::ReadProgresion(jelly::World& game, std::string_view world) {
  const int id = GetCompleteWorldID(world);
  // Without a usable file world 3 starts open here, while the overload taking an id starts it
  // locked.
  return ReadWorldFile(game, id, id == 0 || id == 3 ? 1 : 0);
}

// Writes a fresh world over the file, whatever it held; the live campaign, its unlock count and
// the listener are not involved.
bool UpdateWorldSaveProgres::UnlockWorld(jelly::World& game, std::string_view worldString) {
  const int id = GetWorldID(worldString);
  const FileSystem* files = PlayerFiles::Of(game);
  if (!IsWorldId(id)) {
    game.log().Error("UnlockWorld: no world \"" + std::string(worldString) + "\"");
    return false;
  }
  return files != nullptr && files->CreateFolder(folderPath, game.log()) &&
         SceneDataFile::Write(*files, WorldProgressFile(id), World(id, 1, 0).ToJson(),
                              SceneDataFile::Scramble::Yes, game.log());
}

LevelStarsInfoCollection UpdateWorldSaveProgres::ReadStarProgresion(jelly::World& game,
                                                                    std::string_view world) {
  const int id = GetCompleteWorldID(world);
  // For an unknown name these entries carry world id -1.
  auto fresh = LevelStarsInfoCollection::Fresh(id);
  if (!IsWorldId(id)) {
    return fresh;
  }
  return ReadStored(game, StarProgressFile(id), std::move(fresh),
                    LevelStarsInfoCollection::FromJson);
}

}  // namespace jelly::progress
