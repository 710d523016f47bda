#include "challenges/LogrosUtils.h"

#include <array>

#include "engine/World.h"
#include "localisation/LanguageManager.h"

namespace jelly {

namespace {

using Type = LevelLogros::LogrosType;

// One type's sentences: a target of 0 reads `zero` alone when the type has such a text; any other
// target sits between `first` and `second` (`secondOne` for a target of exactly 1).
struct Sentence {
  Type type;
  std::string_view zero;  // the sentence for a target of 0, when it has one of its own
  std::string_view first;
  std::string_view secondOne;
  std::string_view second;
};

// The types whose sentence names the target (the others are a fixed text).
constexpr std::array<Sentence, 13> kSentences{{
    {Type::TIMER, "", "CHALLENGE_FINISH_BEFORE", "CHALLENGE_SECONDS", "CHALLENGE_SECONDS"},
    {Type::MOVEMENTS, "", "CHALLENGE_FINSIH_MOVEMENTS", "CHALLENGE_MOVEMENTS",
     "CHALLENGE_MOVEMENTS"},
    {Type::CAMERA_MOVEMENTS_LESS, "CHALLENGE_NOT_MOVE_CAMERA", "CHALLENGE_MOVE_CAMERA",
     "CHALLENGE_TIME_MAXIMUM", "CHALLENGE_TIMES_MAXIMUM"},
    {Type::CAMERA_MOVEMENTS, "CHALLENGE_NOT_MOVE_CAMERA", "CHALLENGE_MOVE_CAMERA", "CHALLENGE_TIME",
     "CHALLENGE_TIMES"},
    {Type::ELEVATORS, "CHALLENGE_NOT_ELEVATORS", "CHALLENGE_PRESS_ELEVATORS",
     "CHALLENGE_TIME_AS_MAXIMUM", "CHALLENGE_TIMES_AS_MAXIMUM"},
    {Type::DIRECTIONALS, "CHALLENGE_NOT_ARROWS", "CHALLENGE_PRESS_ARROWS",
     "CHALLENGE_TIME_AS_MAXIMUM", "CHALLENGE_TIMES_AS_MAXIMUM"},
    {Type::TELEPORTS, "CHALLENGE_NOT_TELEPORTS", "CHALLENGE_USE_TELEPORTS",
     "CHALLENGE_TIME_MAXIMUM", "CHALLENGE_TIMES_MAXIMUM"},
    {Type::ICEMOVEMENTS, "CHALLENGE_NOT_PUSH_BLUECUBE", "CHALLENGE_PUSH_BLUECUBE",
     "CHALLENGE_TIMES_MAXIMUM", "CHALLENGE_TIMES_MAXIMUM"},
    {Type::ICEDESTROYED, "CHALLENGE_NOT_DESTROY_BLUECUBE", "CHALLENGE_DESTROY",
     "CHALLENGE_BLUECUBES_MAXIMUM", "CHALLENGE_BLUECUBES_MAXIMUM"},
    {Type::STALACTITE, "CHALLENGE_NOT_PINKCUBE", "CHALLENGE_NOT_FALL_MORE", "CHALLENGE_PINKCUBES",
     "CHALLENGE_PINKCUBES"},
    {Type::LASER_ACTIVE, "CHALLENGE_NOT_LASERS", "CHALLENGE_TRIGGER_LASERS",
     "CHALLENGE_TIMES_MAXIMUM", "CHALLENGE_TIMES_MAXIMUM"},
    {Type::SAND, "CHALLENGE_NOT_UNESTABLE_CUBES", "CHALLENGE_DROP", "CHALLENGE_UNESTABLE_CUBE",
     "CHALLENGE_UNESTABLE_CUBE"},
    {Type::GROUND_ICE_NUMBER, "", "CHALLENGE_STEP_ALL_MINUS", "", ""},
}};

// The types whose sentence is one translated text whatever the target.
constexpr std::array<std::pair<Type, std::string_view>, 3> kFixed{{
    {Type::GEM, "CHALLENGE_GEM"},
    {Type::ALLSAND, "CHALLENGE_UNESTABLE_CUBES"},
    {Type::GROUND_ICE_ALL, "CHALLENGE_STEP_ALL"},
}};

}  // namespace

std::string LogrosUtils::GetLogrosText(const Translate& T, Type type, int index) {
  const int number = static_cast<int>(type);
  if (number <= 0 || number > LevelLogros::kLastType) {
    return "Null Lorgro";
  }
  for (const auto& [fixed, key] : kFixed) {
    if (fixed == type) {
      return T(key);
    }
  }
  for (const Sentence& s : kSentences) {
    if (s.type != type) {
      continue;
    }
    if (index == 0 && !s.zero.empty()) {
      return T(s.zero);
    }
    const std::string_view second = index == 1 ? s.secondOne : s.second;
    return T(s.first) + std::to_string(index) + (second.empty() ? std::string() : T(second));
  }
  return "Null Lorgro";
}

LogrosUtils::Translate LogrosUtils::WorldTranslation(World& world) {
  return [&world](std::string_view key) {
    if (const LanguageManager* manager = LanguageManager::Find(world)) {
      return manager->getString(key);
    }
    world.log().Warning("No language manager for the text " + std::string(key));
    return std::string();
  };
}

std::string LogrosUtils::GetLogrosText(World& world, Type type, int index) {
  return GetLogrosText(WorldTranslation(world), type, index);
}

}  // namespace jelly
