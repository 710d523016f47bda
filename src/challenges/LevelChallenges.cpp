/*
 * Converts a level's stage data between JSON text and LevelChallenges. Load checks the file's
 * size, reads it and hands the text to Parse, which starts from the defaults and lets the member
 * readers overwrite what the text contains. To those readers a missing member is a success, while
 * one that is present but unreadable is logged and makes Parse discard the whole result. ToJson
 * writes the same member names that Parse looks up, so a member added to one has to be added to
 * the other.
 */
#include "challenges/LevelChallenges.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/LevelCamera.h"
#include "engine/Log.h"

namespace jelly {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kChallengeLogPrefix = "Challenge file: ";

// A challenge type given by name or number.
std::optional<LevelLogros::LogrosType> ReadType(const Json& value) {
  if (value.is_string()) {
    return LevelLogros::TypeOf(value.get<std::string>());
  }
  if (value.is_number_integer()) {
    // The number is passed on as decimal text, 3 as "3", so TypeOf alone decides which types exist
    // for both spellings.
    return LevelLogros::TypeOf(std::to_string(value.get<long long>()));
  }
  return std::nullopt;
}

std::optional<int> ReadTarget(const Json& value) {
  // The test looks at how the parser stored the number, so 12.0 is refused just like 12.5.
  if (!value.is_number_integer()) {
    return std::nullopt;
  }
  // Read in the wider type first, so that 3000000000 is refused by the range test instead of being
  // cut down to some other int.
  const auto n = value.get<long long>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(n);
}

// Reads one challenge (type and target) from members `typeKey` and `valueKey`; false, logged, when
// either is there but unreadable.
bool ReadChallenge(const Json& json, const char* typeKey, const char* valueKey,
                   LevelLogros::LogrosType& type, int& value, Log& log) {
  if (const auto it = json.find(typeKey); it != json.end()) {
    const auto read = ReadType(*it);
    if (!read) {
      log.Error(std::string(kChallengeLogPrefix) + "unknown challenge type in " + typeKey);
      return false;
    }
    type = *read;
  }
  // The type may already be overwritten when the target turns out unreadable; this does no harm
  // because Parse then drops the whole object.
  if (const auto it = json.find(valueKey); it != json.end()) {
    const auto read = ReadTarget(*it);
    if (!read) {
      log.Error(std::string(kChallengeLogPrefix) + valueKey + " is not a whole number");
      return false;
    }
    value = *read;
  }
  return true;
}

// Reads member `key`, a list whose entries all pass `is`, into `out`; false, logged, when it is
// there but not such a list.
template <class T>
bool ReadList(const Json& json, const char* key, bool (Json::*is)() const noexcept,
              std::vector<T>& out, Log& log) {
  const auto it = json.find(key);
  if (it == json.end()) {
    return true;
  }
  // The entries are all checked before the first is copied, so get cannot throw on a wrong kind
  // and `out` is not left half filled. An empty list passes.
  if (!it->is_array() ||
      !std::all_of(it->begin(), it->end(), [is](const Json& entry) { return (entry.*is)(); })) {
    log.Error(std::string(kChallengeLogPrefix) + key + " is not a list of the right kind");
    return false;
  }
  for (const Json& entry : *it) {
    out.push_back(entry.get<T>());
  }
  return true;
}

// Reads the camera size, the gem's cell and the flags; false, logged, when one is there but
// unreadable.
bool ReadStage(const Json& json, LevelChallenges& out, Log& log) {
  if (const auto it = json.find("tutorialHand"); it != json.end()) {
    if (!it->is_boolean()) {
      log.Error(std::string(kChallengeLogPrefix) + "tutorialHand is not true or false");
      return false;
    }
    out.tutorialHand = it->get<bool>();
  }
  if (const auto it = json.find("cameraSize"); it != json.end()) {
    // The kind is tested first because get<double> throws on a value that is not a number. Both
    // limits are themselves accepted.
    if (!it->is_number() || !(it->get<double>() >= LevelCamera::kMinOrthographicSize &&
                              it->get<double>() <= LevelCamera::kMaxOrthographicSize)) {
      // The limits are spelled out in this message, so it has to change together with the
      // constants of LevelCamera.
      log.Error(std::string(kChallengeLogPrefix) + "cameraSize is not a number from 5 to 20");
      return false;
    }
    out.cameraSize = it->get<float>();
  }
  if (const auto it = json.find("music"); it != json.end()) {
    if (!it->is_string()) {
      log.Error(std::string(kChallengeLogPrefix) + "music is not a text");
      return false;
    }
    out.music = it->get<std::string>();
  }
  if (const auto it = json.find("gem"); it != json.end()) {
    std::vector<int> cell;
    // A value that is not an array is replaced by an empty one, so the loop does nothing and the
    // test below refuses it.
    for (const Json& value : it->is_array() ? *it : Json::array()) {
      if (const auto read = ReadTarget(value)) {
        cell.push_back(*read);
      }
    }
    // Both sizes are needed because unreadable entries are skipped above: [2,1,0.5] has three
    // entries but two readable ones, and [2,1,"x",0] has three readable ones among four.
    if (!it->is_array() || it->size() != 3 || cell.size() != 3) {
      log.Error(std::string(kChallengeLogPrefix) + "gem is not a cell of three whole numbers");
      return false;
    }
    out.gem = glm::ivec3(cell[0], cell[1], cell[2]);
  }
  return true;
}

}  // namespace

std::optional<LevelChallenges> LevelChallenges::Parse(std::string_view text, Log& log) {
  // Without exceptions, broken text gives a discarded value, which is not an object either, so the
  // one test below covers both broken JSON and valid JSON of another kind, such as a list.
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    log.Error(std::string(kChallengeLogPrefix) + "not a JSON object");
    return std::nullopt;
  }
  LevelChallenges out;
  LevelLogros& l = out.logros;
  if (!ReadChallenge(json, "firstLogroType", "firstLogroValue", l.firstLogroType, l.firstLogroValue,
                     log) ||
      !ReadChallenge(json, "secondLogroType", "secondLogroValue", l.secondLogroType,
                     l.secondLogroValue, log)) {
    return std::nullopt;
  }
  // The chain stops at the first reader that fails, so one broken member is logged even if several
  // are broken.
  if (!ReadList(json, "tipList", &Json::is_string, out.tipList, log) ||
      !ReadList(json, "enableTips", &Json::is_boolean, out.enableTips, log) ||
      !ReadStage(json, out, log)) {
    return std::nullopt;
  }
  return out;
}

std::optional<LevelChallenges> LevelChallenges::Load(const std::filesystem::path& file, Log& log) {
  std::error_code error;
  // The error code turns a missing file into a logged failure instead of an exception. Asking for
  // the size first also keeps an oversized file out of memory; exactly 65536 bytes is still
  // accepted.
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    log.Error(std::string(kChallengeLogPrefix) + "cannot read " + file.string());
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    log.Error(std::string(kChallengeLogPrefix) + file.string() + " is too large");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Catches a file that has a size but could not be opened: the failed open sets the fail bit
  // without the end-of-file bit. An empty file that opens gets through and is refused by Parse.
  if (!in.good() && !in.eof()) {
    log.Error(std::string(kChallengeLogPrefix) + "cannot read " + file.string());
    return std::nullopt;
  }
  return Parse(text, log);
}

std::string LevelChallenges::ToJson() const {
  Json json = Json::object();
  json["firstLogroType"] = LevelLogros::NameOf(logros.firstLogroType);
  json["firstLogroValue"] = logros.firstLogroValue;
  json["secondLogroType"] = LevelLogros::NameOf(logros.secondLogroType);
  json["secondLogroValue"] = logros.secondLogroValue;
  json["tipList"] = tipList;
  json["enableTips"] = enableTips;
  json["tutorialHand"] = tutorialHand;
  // Left out when unset, since ReadStage takes a missing member as "none" but would refuse a null;
  // the gem below follows the same rule.
  if (cameraSize) {
    json["cameraSize"] = *cameraSize;
  }
  json["music"] = music;
  if (gem) {
    // The three numbers become a JSON list in the order x, y, z, the order in which ReadStage
    // rebuilds the cell.
    json["gem"] = {gem->x, gem->y, gem->z};
  }
  return json.dump();
}

}  // namespace jelly
