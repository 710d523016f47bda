/*
 * Moves level texts between plain files and the user's data folder. Import runs its checks on the
 * text and the name first, then builds the level in a temporary world, and stores it only if that
 * succeeds. Export goes the other way, from stored level to file, and needs no world. Every
 * failure leaves through Fail, which prints one message and yields the exit code.
 */
#include "app/LevelFileCommands.h"

#include <memory>
#include <ostream>

#include "engine/World.h"
#include "levelfiles/LevelDataManager.h"
#include "levelfiles/MySerialize.h"
#include "levelfiles/ScreenShootSave.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileSystem.h"
#include "platform/PlatformServices.h"
#include "platform/sdl/SdlPlatform.h"
#include "play/PlayableLevel.h"
#include "render/Renderer.h"
#include "savefiles/SceneDataFile.h"
#include "serial/Utf16.h"

namespace jelly {

namespace {

constexpr int kFailed = 2;

// The user's data folder, as the game itself would choose it.
std::optional<FileSystem> DataFolder(const AppOptions& options, Log& log) {
  const auto folder =
      ResolveDataFolder({options.dataDir, [&log] { return SdlPlatform::PrefPath(log); }}, log);
  if (!folder) {
    return std::nullopt;
  }
  return FileSystem(*folder);
}

// A hidden window's GL context and a renderer on it, for the thumbnail; both null when there
// is no GL at all, and the level is then stored without one.
struct Thumbnails {
  // Declared before the renderer so that it is destroyed after it: the renderer needs the GL
  // context to the end.
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Renderer> renderer;

  explicit Thumbnails(Log& log) {
    SdlPlatformOptions hidden;
    hidden.hidden = true;
    platform = SdlPlatform::Create(hidden, log);
    if (platform) {
      renderer = std::make_unique<Renderer>();
      // A renderer that cannot prepare is dropped, so callers need to test only this one pointer.
      if (!renderer->Prepare(log)) {
        renderer.reset();
      }
    }
  }
};

int Fail(std::ostream& err, const std::string& message) {
  err << "jellyslide: " << message << "\n";
  return kFailed;
}

}  // namespace

int LevelFileCommands::Import(const AppOptions& options, std::ostream& err) {
  std::string error;
  const std::optional<std::string> text = PlayableLevel::ReadFile(options.levelFile, error);
  if (!text) {
    return Fail(err, error);
  }
  // Text of nothing but blanks and line ends, or an empty file, is refused here with a message of
  // its own.
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
    return Fail(err, options.levelFile.string() + " holds no level text");
  }
  // Stored levels hold their text as UTF-16; anything else would not come back unchanged.
  if (Utf16ToUtf8(Utf8ToUtf16(*text)) != *text) {
    return Fail(err, options.levelFile.string() + " is not UTF-8 text");
  }
  // The result holds the reason for a refusal; an empty one means the name can be used.
  if (const auto refusal = MySerialize::LevelNameRefusal(options.levelName)) {
    return Fail(err, "cannot name a level \"" + options.levelName + "\": " + *refusal);
  }
  // The world has its own log but does not exist yet. The thumbnails are made before it so that
  // they outlive it, as the callback set below refers to them.
  Log setupLog;
  Thumbnails thumbnails(setupLog);
  // Outlives the world, whose context points at it.
  std::optional<FileSystem> files;
  World world;
  if (thumbnails.renderer) {
    ScreenShootSave::SetRenderer(world, [&thumbnails](const Camera& camera, glm::ivec2 size) {
      return thumbnails.renderer->Capture(camera, size);
    });
  }
  // The build proves the text is playable, and leaves the world holding the level that SaveScene
  // is given.
  if (PlayableLevel::Build(world, *text, error) == nullptr) {
    return Fail(err, options.levelFile.string() + " does not build: " + error);
  }
  // Looked up only now, so a text that does not build is refused before the data folder is
  // resolved.
  files = DataFolder(options, world.log());
  if (!files) {
    return Fail(err, "no data folder");
  }
  // SaveScene receives only the world, so the file system has to be in its context before the
  // call.
  world.context().Get<PlatformServices>().files = &*files;
  // The text is passed on as it was read, not written anew from the built level, which keeps it
  // byte for byte.
  if (!LevelDataManager::SaveScene(world, options.levelName, *text)) {
    return Fail(err, "the level \"" + options.levelName + "\" could not be stored");
  }
  return 0;
}

int LevelFileCommands::Export(const AppOptions& options, std::ostream& err) {
  // Checked before the name becomes part of a file path.
  if (const auto refusal = MySerialize::LevelNameRefusal(options.levelName)) {
    return Fail(err, "no level can be named \"" + options.levelName + "\": " + *refusal);
  }
  Log log;
  std::optional<FileSystem> files = DataFolder(options, log);
  if (!files) {
    return Fail(err, "no data folder");
  }
  const std::string path = MySerialize::LevelFile(options.levelName);
  const SceneDataFile::Contents contents =
      SceneDataFile::Read(*files, path, SceneDataFile::Scramble::Yes, log);
  // Only Read goes on to the write below; the other results return first, leaving an existing
  // target file untouched.
  switch (contents.status) {
    case SceneDataFile::Contents::Status::Missing:
      return Fail(err, "there is no stored level \"" + options.levelName + "\"");
    case SceneDataFile::Contents::Status::Unreadable:
      return Fail(err, "the level file " + path + " cannot be read: " + contents.error);
    case SceneDataFile::Contents::Status::Damaged:
      return Fail(err, "the level file " + path + " is damaged: " + contents.error);
    case SceneDataFile::Contents::Status::Read:
      break;
  }
  if (!WriteFileAtomic(options.levelFile, contents.text, log)) {
    return Fail(err, "cannot write " + options.levelFile.string());
  }
  return 0;
}

}  // namespace jelly
