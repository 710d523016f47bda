#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "localisation/LanguageManager.h"
#include "localisation/Resources.h"
#include "platform/FileSystem.h"
#include "platform/FixedDeviceInfo.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"

namespace jelly::test {

// Whether a captured line of `level` contains `part` (Log::Contains wants the whole line).
inline bool Mentions(const Log& log, LogLevel level, std::string_view part) {
  for (const LogLine& line : log.Captured()) {
    if (line.level == level && line.text.find(part) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A world with settings, a device and a resource folder holding three small tables whose
// greetings tell the languages apart.
class LocalisationTest : public TempFolderTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  LocalisationTest() {
    world.log().SetEcho(false);
    world.log().StartCapture();
    WriteTable("ENG",
               "<t><English><s name=\"HELLO\">Hello</s><s name=\"BYE\">Bye</s></English></t>");
    WriteTable("CAT",
               "<t><Catala><s name=\"HELLO\">Bon dia</s><s name=\"BYE\">Adéu</s></Catala></t>");
    WriteTable(
        "ESP",
        "<t><Espanol><s name=\"HELLO\">Buenos días</s><s name=\"BYE\">Adiós</s></Espanol></t>");
    world.context().Get<Resources>() = Resources(folder_ / "resources");
    world.context().Get<PlatformServices>() = PlatformServices{&files, &settings, nullptr, &device};
  }

  void WriteTable(std::string_view code, std::string_view document) {
    std::filesystem::create_directories(folder_ / "resources" / "lang");
    std::ofstream(folder_ / "resources" / "lang" / (std::string(code) + ".xml")) << document;
  }

  LanguageManager& AddManager(bool local = true) {
    auto& manager = world.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    manager.isLocal = local;
    return manager;
  }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
    }
  }

  bool WorldLogged(std::string_view text) { return world.log().Contains(text); }

  World world;
  FileSystem files{folder_};
  Settings settings{files, log_};
  // A language with no table: a manager's start loads nothing, so a test's own loads are the
  // only ones.
  FixedDeviceInfo device{"fr"};
};

}  // namespace jelly::test
