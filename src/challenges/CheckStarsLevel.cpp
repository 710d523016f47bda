/*
 * Judges a finished level and words its results. Info and Snow look up the controller's counters
 * and the stage's snow at each call; CheckLogrosEndLevel turns them into three marks of 0 or 1,
 * for completion and the two challenges. Judging and display both take a counted type's number
 * from Counter, so the two agree. Awake removes the component when it was given no challenges.
 */
#include "challenges/CheckStarsLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "challenges/LogrosUtils.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/SnowMeshCreator.h"

namespace jelly {

namespace {

using Type = LevelLogros::LogrosType;

}  // namespace

// An empty result means "not judged by a counter", which is different from a count of 0: it sends
// LogroMet and LogroResult on to their own switches for the gem, timer and snow types.
std::optional<int> CheckStarsLevel::Counter(Type type, const LevelInfo& info) {
  switch (type) {
    case Type::MOVEMENTS:
      return info.GetLevelMovements();
    // The two camera types share one counter and differ only in NeedsExactCount: one is a limit,
    // the other an exact target.
    case Type::CAMERA_MOVEMENTS_LESS:
    case Type::CAMERA_MOVEMENTS:
      return info.GetCameraMovements();
    case Type::ELEVATORS:
      return info.GetElevatorsInteracted();
    case Type::DIRECTIONALS:
      return info.GetDirectionalsInteracted();
    case Type::TELEPORTS:
      return info.GetUsedTeleports();
    case Type::ICEMOVEMENTS:
      return info.GetIceMovements();
    case Type::ICEDESTROYED:
      return info.GetIceDestroied();
    case Type::STALACTITE:
      return info.GetStalactite();
    case Type::LASER_ACTIVE:
      return info.LaserCount();
    case Type::ALLSAND:
    case Type::SAND:
      return info.SandFallCount();
    default:
      return std::nullopt;
  }
}

// With a target of 3, a count of 2 meets MOVEMENTS, an upper limit, but not SAND, which needs
// exactly 3.
bool CheckStarsLevel::NeedsExactCount(Type type) {
  return type == Type::CAMERA_MOVEMENTS || type == Type::ALLSAND || type == Type::SAND;
}

const LevelLogros& CheckStarsLevel::Logros() const {
  // Static, so the returned reference stays valid; it lets the result and text methods run without
  // challenges.
  static const LevelLogros kNone;
  return logros ? *logros : kNone;
}

void CheckStarsLevel::Awake() {
  if (!logros) {
    world().log().Warning("No hi ha asignats Logros per aquest nivell");
    // This has to stay the last step: the component may be gone afterwards, so its members must
    // not be touched.
    gameObject().RemoveComponent(*this);
  }
}

bool CheckStarsLevel::LogroMet(Type type, int v, const LevelInfo& info,
                               const SnowMeshCreator* snow) {
  if (const std::optional<int> c = Counter(type, info)) {
    return NeedsExactCount(type) ? *c == v : *c <= v;
  }
  switch (type) {
    case Type::GEM:
      return info.GetGem();
    case Type::TIMER:
      // The time is judged unrounded and equality counts: 30 seconds meets a target of 30, 30.004
      // does not.
      return info.GetLevelTimer() <= static_cast<float>(v);
    case Type::GROUND_ICE_ALL:
      // Without snow the challenge is not met, so a missing snow object cannot earn the star.
      return snow != nullptr && snow->IsAllStep();
    case Type::GROUND_ICE_NUMBER:
      return snow != nullptr && snow->BlocksInactives() == v;
    default:
      return false;
  }
}

std::string CheckStarsLevel::FormatTime(float seconds) {
  // Scaling to whole hundredths lets nearbyint round them, in the default rounding mode halves to
  // even: 0.125 becomes 12.5, then 12, and is shown as "0.12". The work is done in double so that
  // the shortest form is not spoilt by float digits.
  const double hundredths = std::nearbyint(static_cast<double>(seconds) * 100.0);
  const double rounded = hundredths / 100.0;
  // A double's shortest form takes at most 24 characters, so the conversion cannot run out of
  // room.
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), rounded);
  return std::string(text.data(), result.ptr);
}

std::string CheckStarsLevel::LogroResult(Type type, int v, const LevelInfo& info,
                                         const SnowMeshCreator* snow) {
  const std::string target = " / " + std::to_string(v);
  if (const std::optional<int> c = Counter(type, info)) {
    return std::to_string(*c) + target;
  }
  // Trodden blocks, the one under the goal counted as trodden. With that one trodden too the
  // untrodden count is -1, which must not show more trodden blocks than there are. A stage
  // without snow shows nothing out of nothing.
  const int blocks = snow != nullptr ? snow->GetAllBlocks() : 0;
  // With 10 blocks, 3 untrodden ones give 7 trodden; a count of -1 is raised to 0 and gives 10,
  // not 11.
  const int trodden = blocks - (snow != nullptr ? std::max(snow->BlocksInactives(), 0) : 0);
  switch (type) {
    case Type::TIMER:
      return FormatTime(info.GetLevelTimer()) + target;
    case Type::GROUND_ICE_ALL:
      return std::to_string(trodden) + " / " + std::to_string(blocks);
    case Type::GROUND_ICE_NUMBER:
      return std::to_string(trodden) + target;
    default:
      return {};
  }
}

const LevelInfo& CheckStarsLevel::Info() const {
  static const LevelInfo kNothing;
  const auto* level = gameObject().GetComponent<LevelManager>();
  return level != nullptr ? level->CurrentInfo() : kNothing;
}

// The whole world is searched, not just this object; null is a normal answer and means a stage
// without snow.
const SnowMeshCreator* CheckStarsLevel::Snow() const {
  return world().FindObjectOfType<SnowMeshCreator>();
}

std::array<int, 3> CheckStarsLevel::CheckLogrosEndLevel() {
  const LevelInfo& info = Info();
  const SnowMeshCreator* snow = Snow();
  const LevelLogros& l = Logros();
  // The three marks are independent: the challenges are judged even when the level was not
  // completed.
  std::array<int, 3> result{info.GetLevelCompleted() ? 1 : 0, 0, 0};
  const std::array<std::pair<Type, int>, 2> challenges{
      {{l.firstLogroType, l.firstLogroValue}, {l.secondLogroType, l.secondLogroValue}}};
  for (std::size_t i = 0; i < challenges.size(); ++i) {
    const auto [type, v] = challenges[i];
    if (type == Type::DIRECTIONALS) {
      world().log().Info(std::to_string(v) + " / " +
                         std::to_string(info.GetDirectionalsInteracted()));
    }
    // Slot 0 holds completion, so challenge i goes to slot i + 1.
    result[i + 1] = LogroMet(type, v, info, snow) ? 1 : 0;
  }
  world().log().Info("Estrelles Aconseguides :" + std::to_string(result[0]) + " / " +
                     std::to_string(result[1]) + " / " + std::to_string(result[2]));
  return result;
}

std::string CheckStarsLevel::getResultFirstLogro() const {
  return LogroResult(Logros().firstLogroType, Logros().firstLogroValue, Info(), Snow());
}

std::string CheckStarsLevel::getResultSecondLogro() const {
  return LogroResult(Logros().secondLogroType, Logros().secondLogroValue, Info(), Snow());
}

// The sentences come in the order of the marks from CheckLogrosEndLevel, so index k of one belongs
// to index k of the other.
std::array<std::string, 3> CheckStarsLevel::GetLogros() const {
  const LogrosUtils::Translate T = LogrosUtils::WorldTranslation(world());
  const LevelLogros& l = Logros();
  return {T("CHALLENGE_COMPLETE_LEVEL"),
          LogrosUtils::GetLogrosText(T, l.firstLogroType, l.firstLogroValue),
          LogrosUtils::GetLogrosText(T, l.secondLogroType, l.secondLogroValue)};
}

}  // namespace jelly
