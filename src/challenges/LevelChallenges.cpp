#include "challenges/LevelChallenges.h"

#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace jelly {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPrefix = "Challenge file: ";

// A challenge type given by name or number.
std::optional<LevelLogros::LogrosType> ReadType(const Json& value) {
  if (value.is_string()) {
    return LevelLogros::TypeOf(value.get<std::string>());
  }
  if (value.is_number_integer()) {
    return LevelLogros::TypeOf(std::to_string(value.get<long long>()));
  }
  return std::nullopt;
}

std::optional<int> ReadTarget(const Json& value) {
  if (!value.is_number_integer()) {
    return std::nullopt;
  }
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
      log.Error(std::string(kPrefix) + "unknown challenge type in " + typeKey);
      return false;
    }
    type = *read;
  }
  if (const auto it = json.find(valueKey); it != json.end()) {
    const auto read = ReadTarget(*it);
    if (!read) {
      log.Error(std::string(kPrefix) + valueKey + " is not a whole number");
      return false;
    }
    value = *read;
  }
  return true;
}

}  // namespace

std::optional<LevelChallenges> LevelChallenges::Parse(std::string_view text, Log& log) {
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    log.Error(std::string(kPrefix) + "not a JSON object");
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
  if (const auto it = json.find("tipList"); it != json.end()) {
    if (!it->is_array()) {
      log.Error(std::string(kPrefix) + "tipList is not a list");
      return std::nullopt;
    }
    for (const Json& tip : *it) {
      if (!tip.is_string()) {
        log.Error(std::string(kPrefix) + "a tip is not a text");
        return std::nullopt;
      }
      out.tipList.push_back(tip.get<std::string>());
    }
  }
  if (const auto it = json.find("enableTips"); it != json.end()) {
    if (!it->is_array()) {
      log.Error(std::string(kPrefix) + "enableTips is not a list");
      return std::nullopt;
    }
    for (const Json& flag : *it) {
      if (!flag.is_boolean()) {
        log.Error(std::string(kPrefix) + "a tip flag is not true or false");
        return std::nullopt;
      }
      out.enableTips.push_back(flag.get<bool>());
    }
  }
  return out;
}

std::optional<LevelChallenges> LevelChallenges::Load(const std::filesystem::path& file, Log& log) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    log.Error(std::string(kPrefix) + "cannot read " + file.string());
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    log.Error(std::string(kPrefix) + file.string() + " is too large");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    log.Error(std::string(kPrefix) + "cannot read " + file.string());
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
  return json.dump();
}

}  // namespace jelly
