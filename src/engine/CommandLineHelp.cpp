/*
 * Lays out the help and version texts and answers the arguments that ask for them. Text writes the
 * usage as given, wraps the description from column 0, then sets each option in two columns. Wrap
 * does the line breaking for both. Answer calls `help` only when it is asked for, and it never
 * ends the process itself: the caller acts on the returned code.
 */
#include "engine/CommandLineHelp.h"

#include <algorithm>
#include <ostream>

namespace jelly {

namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kIndent = 26;

// `text` from column `indent` on, broken between words to keep within the width; a line end in
// `text` starts a new line there.
void Wrap(std::string_view text, std::size_t indent, std::string& out) {
  // `at` is the current column. The caller must already have brought the line to `indent`, as only
  // later lines are padded here.
  std::size_t at = indent;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(" \n"), text.size());
    const std::string_view word = text.substr(0, end);
    const bool lineEnd = end < text.size() && text[end] == '\n';
    text.remove_prefix(std::min(end + 1, text.size()));
    // The 1 is the space before the word: at column 74 a word of 5 letters just fits in 80, and
    // one of 6 moves down. A word too long for any line is not broken; it runs past the width.
    if (at > indent && at + 1 + word.size() > kWidth) {
      out.append(1, '\n').append(indent, ' ');
      at = indent;
    } else if (at > indent) {
      out += ' ';
      ++at;
    }
    out += word;
    at += word.size();
    if (lineEnd) {
      out.append(1, '\n').append(indent, ' ');
      at = indent;
    }
  }
}

bool Asks(const std::vector<std::string>& args, std::initializer_list<std::string_view> names) {
  return std::any_of(args.begin(), args.end(), [names](const std::string& arg) {
    // Whole arguments are compared, so "--help=all" does not match.
    return std::find(names.begin(), names.end(), arg) != names.end();
  });
}

}  // namespace

std::string CommandLineHelp::Version(std::string_view program) {
  return std::string(program) + " " + JELLY_VERSION;
}

std::string CommandLineHelp::Text(std::string_view usage, std::string_view about,
                                  std::span<const Option> options) {
  std::string out(usage);
  out += "\n\n";
  Wrap(about, 0, out);
  out += "\n\nOptions:\n";
  const auto line = [&out](const Option& option) {
    const std::size_t start = out.size();
    out.append("  ").append(option.name);
    if (!option.values.empty()) {
      out.append(1, ' ').append(option.values);
    }
    const std::size_t head = out.size() - start;
    // At least two spaces must part the columns. "  --frames N" is 12 wide and gets 14 spaces; a
    // head of 25 or more puts its description on the next line.
    if (head + 2 > kIndent) {
      out.append(1, '\n').append(kIndent, ' ');
    } else {
      out.append(kIndent - head, ' ');
    }
    Wrap(option.what, kIndent, out);
    out += '\n';
  };
  for (const Option& option : options) {
    line(option);
  }
  line({"--help", "", "Prints this help and exits."});
  line({"--version", "", "Prints the version and exits."});
  return out;
}

bool CommandLineHelp::AsksForHelp(const std::vector<std::string>& args) {
  return Asks(args, {"--help", "-h"});
}

bool CommandLineHelp::AsksForVersion(const std::vector<std::string>& args) {
  return Asks(args, {"--version"});
}

std::optional<int> CommandLineHelp::Answer(const std::vector<std::string>& args,
                                           std::string_view program,
                                           const std::function<std::string()>& help,
                                           std::ostream& out) {
  // Help wins when both are asked for.
  if (AsksForHelp(args)) {
    out << help();
  } else if (AsksForVersion(args)) {
    out << Version(program) << "\n";
  } else {
    return std::nullopt;
  }
  return 0;
}

}  // namespace jelly
