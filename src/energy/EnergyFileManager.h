#pragma once

#include <optional>
#include <string_view>

#include "energy/Energy.h"

namespace jelly {

class World;

// The energy file and the operations that change the stored energy. The live record is the
// energy timer's `actualEnergy`, kept in the world's context.
class EnergyFileManager {
 public:
  static constexpr std::string_view folderPath = "energy";
  static constexpr std::string_view fileName = "energy/energy.json";
  // The energy text is stored unscrambled.
  static constexpr bool encryptData = false;

  static bool FileExists(World& world);
  static Energy GetEnergy(World& world);
  // The live record the timer keeps, equal to the file after every write; read from the file
  // only the first time. Displays read this each frame, never the file.
  static const Energy& Live(World& world);
  // The stored record. A missing or unreadable file is replaced by a new full record, which is
  // also made the live one.
  static Energy ReadEnergy(World& world);
  // Nullopt when the file is missing or cannot be read (logged).
  static std::optional<Energy> ReadFile(World& world, std::string_view file);
  static bool WriteFile(World& world, std::string_view file, const Energy& energy);
  // Stores `energy` and makes it the live record.
  static void SetEnergy(World& world, const Energy& energy);
  static void SaveEnergy(World& world);
  // Adds to the live count, up to its maximum, and stores it.
  static void AddEnergy(World& world, int value);
  // Spends from the live count when there is any, and makes sure regeneration runs.
  static void RemoveEnergy(World& world, int value);
};

}  // namespace jelly
