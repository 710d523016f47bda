#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "localisation/Downloader.h"
#include "localisation/LanguageReader.h"
#include "localisation/Languages.h"

namespace jelly {

class Message;
class Settings;
class World;

// The one language manager of a world: loads the string table of the chosen language and keeps
// it for the whole run. Texts find it through its tag; code asks it (or its reader) for keys.
//
// It needs, from the world's context: PlatformServices (settings, device language) and
// Resources (where the tables are). Missing services are treated as "no setting", "unknown
// device language" and "no resource folder".
class LanguageManager final : public Component {
 public:
  static constexpr std::string_view kTag = "LanguageManager";
  static constexpr std::string_view kLanguageSetting = "Language";
  // The setting that holds the web folder the tables are downloaded from (download path only).
  static constexpr std::string_view kBaseLocationSetting = "LanguageBaseLocation";
  // A downloaded table larger than this is refused.
  static constexpr std::size_t kMaxDownloadBytes = std::size_t{1} << 20;
  static constexpr int numAvailableLanguages = static_cast<int>(Languages::MAX);
  // Indexed by Languages.
  static constexpr std::array<std::string_view, numAvailableLanguages> availableLanguages{
      "English", "Catala", "Espanol"};

  // The world's manager: the registered one, else an object tagged "LanguageManager".
  static LanguageManager* Find(World& world);
  // The player's choice of `language` made from outside the game's screens (the command line):
  // the world's manager, made if there is none, loads it and keeps it in the settings.
  static LanguageManager& Choose(World& world, std::string_view language);
  // The language name a device language ("ca", "en", "es") selects; nullopt for any other.
  static std::optional<std::string_view> LanguageOfDevice(std::string_view isoCode);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Loads the table of `Language` from the resources. An unknown name loads the English table
  // but is still recorded as CurrentLanguage.
  void OpenLocalXML(std::string_view Language);
  // Nothing if `Language` is already current; else loads it locally or through the download.
  void SelectLanguage(std::string_view Language, bool local);
  // Stores availableLanguages[language] as the "Language" setting.
  void SaveLanguage(int language);
  // Stores a language name as the "Language" setting.
  void SaveLanguage(std::string_view Language);
  // Downloads the table of `Language` from the configured base location and reads it.
  void OpenWebXML(std::string_view Language);

  // The text of `key` in the current table; while none is loaded, in the English table when the
  // device's language is one the game lacks, else the empty text, logged.
  std::string getString(std::string_view key) const;

  std::unique_ptr<LanguageReader> langReader;
  std::string CurrentLanguage = "English";
  bool opened = false;
  // Set in the scene: true reads the tables from the resources, false downloads them.
  bool isLocal = true;
  // Set in the scene, not owned.
  Message* message = nullptr;
  // Set by whoever offers downloads, not owned; the download path fails (logged) without one.
  Downloader* downloader = nullptr;

 private:
  struct Registry {
    LanguageManager* instance = nullptr;
  };

  Settings* settings() const;
  // Drops the current table before a load, as a failed load must leave none.
  void ClearTable();
  void Install(std::unique_ptr<LanguageReader> reader, std::string_view Language);
  Routine ResetUpdateState();
  Routine AwaitDownload(std::string Language, std::unique_ptr<Downloader::Transfer> transfer);
  Routine RemoveDuplicate();

  // The language the screens are authored in, read while the device's language is one the game
  // lacks and no table is chosen yet.
  std::unique_ptr<LanguageReader> authoredReader_;
  RoutineId resetRoutine_ = 0;
  RoutineId downloadRoutine_ = 0;
};

}  // namespace jelly
