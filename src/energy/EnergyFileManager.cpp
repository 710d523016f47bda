/*
 * Keeps the energy file and the live record in the timer's state in step. Changes fetch the live
 * record through LiveEnergy, alter it in memory and then write it out whole. Reading runs from
 * GetEnergy through ReadEnergy to ReadFile, and when that yields nothing a fresh record is stored
 * through SetEnergy. The timer's routine works on the same record, so it sees a change made here
 * on its next pass.
 */
#include "energy/EnergyFileManager.h"

#include <algorithm>
#include <limits>

#include "energy/EnergyTimer.h"
#include "engine/World.h"
#include "savefiles/PlayerFiles.h"
#include "savefiles/SceneDataFile.h"

namespace jelly {

namespace {

constexpr auto kScramble =
    EnergyFileManager::encryptData ? SceneDataFile::Scramble::Yes : SceneDataFile::Scramble::No;

// The live record, read from the file first if nothing has read it yet, so that a change never
// writes a placeholder over the player's stored energy.
Energy& LiveEnergy(World& world) {
  auto& state = EnergyTimer::state(world);
  // GetEnergy may reach SetEnergy, which already fills this state and sets the flag; the
  // assignment then just repeats the same record.
  if (!state.loaded) {
    state.actualEnergy = EnergyFileManager::GetEnergy(world);
    state.loaded = true;
  }
  return state.actualEnergy;
}

// Counts come from files and callers: keep sums inside 32 bits.
std::int32_t ClampCount(std::int64_t count) {
  // The clamp makes the cast lossless: 2147483647 + 5 arrives as 2147483652 and leaves as
  // 2147483647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void UpdateTimer(World& world) {
  if (EnergyTimer* timer = EnergyTimer::sharedInstance(world)) {
    timer->UpdateTimer();
  }
}

}  // namespace

bool EnergyFileManager::FileExists(World& world) {
  const FileSystem* files = PlayerFiles::Of(world);
  return files != nullptr && files->Exists(folderPath, world.log()) &&
         files->Exists(fileName, world.log());
}

const Energy& EnergyFileManager::Live(World& world) {
  return LiveEnergy(world);
}

Energy EnergyFileManager::GetEnergy(World& world) {
  if (const FileSystem* files = PlayerFiles::Of(world)) {
    files->CreateFolder(folderPath, world.log());
  }
  return ReadEnergy(world);
}

Energy EnergyFileManager::ReadEnergy(World& world) {
  if (auto stored = ReadFile(world, fileName)) {
    return *stored;
  }
  // Also reached when the world has no file system. The write inside SetEnergy then fails, but the
  // fresh record still becomes the live one.
  world.log().Warning("The energy file has been generated");
  const Energy fresh(JsonDateTime::Now(world));
  SetEnergy(world, fresh);
  return fresh;
}

std::optional<Energy> EnergyFileManager::ReadFile(World& world, std::string_view file) {
  const FileSystem* files = PlayerFiles::Of(world);
  if (files == nullptr) {
    return std::nullopt;
  }
  const auto contents = SceneDataFile::Read(*files, file, kScramble, world.log());
  // A missing file returns before the warning below, which is kept for files that exist but fail
  // to read or parse.
  if (contents.status == SceneDataFile::Contents::Status::Missing) {
    return std::nullopt;
  }
  auto energy = contents.status == SceneDataFile::Contents::Status::Read
                    ? Energy::FromJson(contents.text, JsonDateTime::Now(world))
                    : std::nullopt;
  if (!energy) {
    world.log().Warning("The energy file " + std::string(file) + " cannot be read" +
                        (contents.error.empty() ? std::string() : ": " + contents.error));
  }
  return energy;
}

bool EnergyFileManager::WriteFile(World& world, std::string_view file, const Energy& energy) {
  const FileSystem* files = PlayerFiles::Of(world);
  return files != nullptr && files->CreateFolder(folderPath, world.log()) &&
         SceneDataFile::Write(*files, file, energy.ToJson(), kScramble, world.log());
}

void EnergyFileManager::SetEnergy(World& world, const Energy& energy) {
  auto& state = EnergyTimer::state(world);
  state.actualEnergy = energy;
  state.loaded = true;
  WriteFile(world, fileName, energy);
}

void EnergyFileManager::SaveEnergy(World& world) {
  WriteFile(world, fileName, LiveEnergy(world));
}

void EnergyFileManager::AddEnergy(World& world, int value) {
  Energy& energy = LiveEnergy(world);
  // The sum is formed in 64 bits before it is capped: 7 stored plus 5 gives 12, which a maximum of
  // 9 cuts to 9.
  energy.quantity = std::min(ClampCount(std::int64_t{energy.quantity} + value), energy.maxEnergy);
  WriteFile(world, fileName, energy);
  // The restore routine leaves its loop once the count is full without refreshing the text, so the
  // full text has to be set from here.
  UpdateTimer(world);
}

void EnergyFileManager::RemoveEnergy(World& world, int value) {
  Energy& energy = LiveEnergy(world);
  if (energy.quantity > 0) {
    energy.quantity = ClampCount(std::int64_t{energy.quantity} - value);
    WriteFile(world, fileName, energy);
  }
  // This must follow the subtraction, because RestartCoroutine compares the new count with the
  // maximum before it sets a new due time. It returns at once while the routine is still running.
  if (EnergyTimer* timer = EnergyTimer::sharedInstance(world); timer && !energy.switchedOff()) {
    timer->RestartCoroutine();
  }
}

}  // namespace jelly
