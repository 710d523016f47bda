/*
 * Turns level names into file paths and saves, loads, finds and deletes the files behind them.
 * LevelFile and ImageFile join strings without checking, so each operation that touches a level's
 * files first passes the name through AcceptLevelName. The file system comes from PlayerFiles::Of,
 * and a null one makes an operation fail, come back empty or do nothing. Saving also creates the
 * folders before it writes.
 */
#include "levelfiles/MySerialize.h"

#include <algorithm>
#include <iterator>

#include "engine/World.h"
#include "savefiles/PlayerFiles.h"
#include "savefiles/SceneDataFile.h"

namespace jelly {

namespace {

// The next code point of `text` at `pos` (advanced past it), or nullopt for broken UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
  // `pos` must be inside `text`; the caller's loop condition sees to that.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) {
    return lead;
  }
  struct Form {
    unsigned char mask, lead;
    int extra;
    char32_t least;  // smaller code points in this form are overlong
  };
  static constexpr Form kForms[] = {
      {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
  const Form* form = std::find_if(std::begin(kForms), std::end(kForms),
                                  [lead](const Form& f) { return (lead & f.mask) == f.lead; });
  if (form == std::end(kForms)) {
    return std::nullopt;
  }
  // Keeps the payload bits of the lead byte, then each following byte adds six more: C3 A9 starts
  // as 3 and becomes (3 << 6) | 0x29 = 0xE9.
  char32_t point = lead & static_cast<unsigned char>(~form->mask);
  for (int extra = form->extra; extra > 0; --extra) {
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    point = (point << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  // Refuses overlong forms, values beyond Unicode and surrogates. C0 AF, for example, decodes to
  // 0x2F, a '/' in two bytes, and fails because it is below 0x80.
  if (point < form->least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return std::nullopt;
  }
  return point;
}

bool IsControl(char32_t point) {
  // The second range covers DEL and the C1 controls, which arrive as two-byte UTF-8 and are seen
  // only after decoding.
  return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

}  // namespace

std::optional<std::string> MySerialize::LevelNameRefusal(std::string_view name) {
  if (name.empty()) {
    return "the name is empty";
  }
  if (name == "." || name == "..") {
    return "the name is a folder reference";
  }
  std::size_t length = 0;
  // NextCodePoint advances `pos` while the loop counts, so `length` is in code points and
  // name.size() in bytes.
  for (std::size_t pos = 0; pos < name.size(); ++length) {
    const auto point = NextCodePoint(name, pos);
    if (!point) {
      return "the name is not valid UTF-8";
    }
    if (*point == '/' || *point == '\\') {
      return "the name holds a path separator";
    }
    if (IsControl(*point)) {
      return "the name holds a control character";
    }
  }
  if (length > kMaxLevelNameLength) {
    return "the name is longer than " + std::to_string(kMaxLevelNameLength) + " characters";
  }
  // Needed besides the character limit: 100 characters of three bytes each pass that one but take
  // 300 bytes.
  if (name.size() > kMaxLevelNameBytes) {
    return "the name takes " + std::to_string(name.size()) + " bytes as UTF-8, and a file name " +
           "holds at most " + std::to_string(kMaxLevelNameBytes) +
           " with the level's ending and a save's temporary suffix";
  }
  return std::nullopt;
}

bool MySerialize::AcceptLevelName(World& world, std::string_view name) {
  const auto refusal = LevelNameRefusal(name);
  if (refusal) {
    // The refused name may be very long or hold line breaks, so the log gets at most its first 100
    // bytes, with those below 0x20 shown as '?'.
    std::string shown(name.substr(0, kMaxLevelNameLength));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; },
        '?');
    world.log().Warning("Refused level name \"" + shown + "\": " + *refusal);
  }
  return !refusal;
}

bool MySerialize::CreateDirectory(World& world) {
  const FileSystem* files = PlayerFiles::Of(world);
  return files != nullptr && files->CreateFolder(folderPath, world.log()) &&
         files->CreateFolder(folderImgPath, world.log());
}

std::string MySerialize::LevelFile(std::string_view name) {
  return std::string(folderPath) + "/" + std::string(name) + std::string(kLevelExtension);
}

std::string MySerialize::ImageFile(std::string_view name) {
  return std::string(folderImgPath) + "/" + std::string(name) + std::string(kImageExtension);
}

bool MySerialize::SaveXML(World& world, std::string_view sceneName, std::string_view sceneInfo) {
  if (!AcceptLevelName(world, sceneName) || !CreateDirectory(world)) {
    return false;
  }
  // Of(world) can be dereferenced here because CreateDirectory returns true only when it found a
  // file system.
  return SceneDataFile::Write(*PlayerFiles::Of(world), LevelFile(sceneName), sceneInfo,
                              SceneDataFile::Scramble::Yes, world.log());
}

std::string MySerialize::LoadXML(World& world, std::string_view sceneName) {
  const FileSystem* files = PlayerFiles::Of(world);
  if (files == nullptr || !AcceptLevelName(world, sceneName)) {
    return {};
  }
  const std::string path = LevelFile(sceneName);
  auto contents = SceneDataFile::Read(*files, path, SceneDataFile::Scramble::Yes, world.log());
  // Only damage is reported here; a level that is merely missing gives no warning from this
  // function.
  if (contents.status == SceneDataFile::Contents::Status::Damaged) {
    world.log().Warning("The level file " + path + " cannot be read: " + contents.error);
  }
  return std::move(contents.text);
}

std::string MySerialize::GetFilePath(World& world) {
  // The result is ignored, so the path is returned even when the folders could not be made.
  CreateDirectory(world);
  return std::string(folderPath) + "/";
}

std::string MySerialize::GetImgPath(World& world) {
  CreateDirectory(world);
  return std::string(folderImgPath) + "/";
}

bool MySerialize::LevelExist(World& world, std::string_view name) {
  const FileSystem* files = PlayerFiles::Of(world);
  // False also covers a refused name and an absent file system, not just a missing file.
  return files != nullptr && AcceptLevelName(world, name) &&
         files->Exists(LevelFile(name), world.log());
}

void MySerialize::DeleteLevel(World& world, std::string_view levelName) {
  const FileSystem* files = PlayerFiles::Of(world);
  if (files == nullptr || !AcceptLevelName(world, levelName)) {
    return;
  }
  // The two deletions are independent: the thumbnail is tried whatever became of the level file.
  files->Delete(LevelFile(levelName), world.log());
  files->Delete(ImageFile(levelName), world.log());
}

}  // namespace jelly
