/*
 * Turns the text of an input script into a list of typed commands, stopping at the first line it
 * cannot read. Each line is cut into words, the first word picks the command, and the rest must
 * fit it exactly in number and range. Word views point into the caller's text during parsing,
 * while the finished commands hold strings of their own, so the script can outlive that text. A
 * refused line yields no script at all, only a message with its line number.
 */
#include "play/HeadlessScript.h"

#include <cmath>
#include <map>

#include "core/UtilsVorbel.h"
#include "levelfiles/LevelText.h"

namespace jelly {

namespace {

// The words of a line, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (true) {
    pos = line.find_first_not_of(" \t\r", pos);
    if (pos == std::string_view::npos) {
      return words;
    }
    // The last word of a line may have no blank after it; the search then gives npos and the
    // line's length takes over: in "wait 2", the word at 5 ends at 6.
    const std::size_t end = std::min(line.find_first_of(" \t\r", pos), line.size());
    words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
}

// `count` finite numbers from words[1...], or nullopt.
std::optional<glm::vec3> Numbers(const std::vector<std::string_view>& words, std::size_t count) {
  // The verb counts as a word too, so "tap 1 0 2" has four for a count of 3. A word too many is
  // refused like one too few, which also rules out a trailing remark. At most three numbers fit
  // the vector.
  if (words.size() != count + 1) {
    return std::nullopt;
  }
  glm::vec3 v{0.0f};
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<float> n = LevelText::ParseNumber(words[i + 1]);
    if (!n || !std::isfinite(*n)) {
      return std::nullopt;
    }
    v[static_cast<glm::length_t>(i)] = *n;
  }
  return v;
}

using Command = HeadlessScript::Command;

std::optional<Key> KeyNamed(std::string_view name) {
  static const std::map<std::string_view, Key> kKeys{
      {"escape", Key::Escape}, {"left", Key::Left},  {"right", Key::Right},
      {"up", Key::Up},         {"down", Key::Down},  {"q", Key::Q},
      {"e", Key::E},           {"r", Key::R},        {"space", Key::Space},
      {"enter", Key::Enter},   {"tab", Key::Tab},    {"backspace", Key::Backspace},
      {"delete", Key::Delete}, {"f1", Key::F1},      {"f11", Key::F11},
      {"f12", Key::F12},       {"pause", Key::Pause}};
  const auto found = kKeys.find(name);
  return found != kKeys.end() ? std::optional<Key>(found->second) : std::nullopt;
}

// Fills `command` from the words of its line; false when they do not make that command.
bool Read(const std::vector<std::string_view>& words, Command& command) {
  using Kind = Command::Kind;
  // Needs at least one word; Parse skips the lines that have none.
  const std::string_view verb = words.front();
  const bool oneWord = words.size() == 2;
  if (verb == "swipe" && oneWord) {
    static const std::map<std::string_view, glm::vec3> kDirections{{"F", UtilsVorbel::forward},
                                                                   {"R", UtilsVorbel::right},
                                                                   {"B", UtilsVorbel::back},
                                                                   {"L", UtilsVorbel::left}};
    const auto found = kDirections.find(words[1]);
    command.kind = Kind::Swipe;
    command.vector = found != kDirections.end() ? found->second : glm::vec3(0.0f);
    return found != kDirections.end();
  }
  if (verb == "tap-ui" && oneWord) {
    command.kind = Kind::TapUi;
    command.path = std::string(words[1]);
    return true;
  }
  if (verb == "back" && words.size() == 1) {
    command.kind = Kind::Key;
    command.key = Key::Escape;
    return true;
  }
  if (verb == "key" && oneWord) {
    const std::optional<Key> key = KeyNamed(words[1]);
    command.kind = Kind::Key;
    // The fallback only fills the field: an unknown name still makes the line fail.
    command.key = key.value_or(Key::Escape);
    return key.has_value();
  }
  if (verb == "rotate" && oneWord && (words[1] == "left" || words[1] == "right")) {
    command.kind = Kind::Rotate;
    command.left = words[1] == "left";
    return true;
  }
  struct NumberCommand {
    Kind kind;
    std::size_t count;
  };
  static const std::map<std::string_view, NumberCommand> kNumberCommands{
      {"swipe-screen", {Kind::SwipeScreen, 2}},
      {"tap", {Kind::Tap, 3}},
      {"wait", {Kind::Wait, 1}},
      {"stick", {Kind::Stick, 2}}};
  const auto found = kNumberCommands.find(verb);
  if (found == kNumberCommands.end()) {
    return false;
  }
  const std::optional<glm::vec3> numbers = Numbers(words, found->second.count);
  if (!numbers) {
    return false;
  }
  command.kind = found->second.kind;
  command.vector = *numbers;
  // Set for each of these commands, though it is a duration only for a wait.
  command.seconds = numbers->x;
  if (command.kind == Kind::Stick) {
    // The lean is the length of both axes together, so 0.8 0.8, about 1.13, is refused although
    // each number is below 1.
    return glm::length(glm::vec2(command.vector)) <= 1.0f;
  }
  return command.kind != Kind::Wait ||
         (command.seconds >= 0.0f && command.seconds <= HeadlessScript::kMaxWaitSeconds);
}

}  // namespace

std::optional<HeadlessScript> HeadlessScript::Parse(std::string_view text, std::string& error) {
  HeadlessScript script;
  int number = 0;
  for (std::string_view line : LevelText::Split(text, '\n')) {
    ++number;
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words.front().starts_with('#')) {
      continue;
    }
    Command command;
    // Skipped lines are counted as well: a command under a remark and a blank line is number 3, as
    // an editor shows it.
    command.line = number;
    command.text = LevelText::Excerpt(line.substr(0, line.find('\r')));
    if (!Read(words, command)) {
      error = "line " + std::to_string(number) + ": cannot read \"" + command.text +
              "\" (swipe F|R|B|L, swipe-screen DX DY, tap X Y Z, rotate left|right, wait "
              "SECONDS of 0 to " +
              LevelText::FormatNumber(kMaxWaitSeconds) +
              ", tap-ui PATH, back, key NAME, stick X Y within 1 of the middle)";
      return std::nullopt;
    }
    script.commands_.push_back(std::move(command));
  }
  return script;
}

}  // namespace jelly
