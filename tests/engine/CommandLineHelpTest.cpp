/*
 * Checks the help text and the handling of the help and version options shared by the command line
 * tools. The layout test builds one text and examines its lines, and the others feed argument
 * lists to the matching functions. Answer ties these together: it writes the help or the version
 * to a stream, or leaves the stream alone so that the tool can go on.
 */
#include "engine/CommandLineHelp.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace jelly {
namespace {

TEST(CommandLineHelp, ListsEveryOptionWithinTheWidth) {
  // One option for each layout: a name that leaves room beside it, a name too long for its column,
  // and a description that must wrap.
  const CommandLineHelp::Option options[] = {
      {"--short", "", "One line."},
      {"--a-rather-long-option-name", "FIRST SECOND", "Goes on the next line."},
      {"--long", "N",
       "A description long enough that it has to be broken between words over several lines of "
       "the help, each starting in the description column, none of them wider than the help."},
  };
  const std::string text = CommandLineHelp::Text(
      "usage: tool [--short]", "What the tool does, also said at some length so that it wraps.",
      options);
  for (const CommandLineHelp::Option& option : options) {
    EXPECT_NE(text.find(option.name), std::string::npos) << option.name;
  }
  // Every executable takes these, listed or not.
  EXPECT_NE(text.find("\n  --help "), std::string::npos) << text;
  EXPECT_NE(text.find("\n  --version "), std::string::npos) << text;
  // The line break straight after the arguments proves that the description moved to the next
  // line.
  EXPECT_NE(text.find("--a-rather-long-option-name FIRST SECOND\n"), std::string::npos) << text;
  std::istringstream lines(text);
  int descriptionLines = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    // The description column starts after 26 characters, so a line with that much leading space
    // holds only description.
    descriptionLines += line.starts_with(std::string(26, ' ')) ? 1 : 0;
  }
  EXPECT_GE(descriptionLines, 2) << text;
  // No word is lost or split by the wrapping.
  EXPECT_NE(text.find("none of them wider"), std::string::npos) << text;
}

TEST(CommandLineHelp, HelpAndVersionAreFoundAnywhere) {
  struct Case {
    std::vector<std::string> args;
    bool help;
    bool version;
  };
  // Options match as whole words, so --helpful and --versions ask for nothing.
  const Case cases[] = {
      {{}, false, false},           {{"--help"}, true, false},
      {{"-h"}, true, false},        {{"level.txt", "--frames", "3", "--help"}, true, false},
      {{"--version"}, false, true}, {{"--helpful", "--versions"}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineHelp::AsksForHelp(c.args), c.help) << testing::PrintToString(c.args);
    EXPECT_EQ(CommandLineHelp::AsksForVersion(c.args), c.version) << testing::PrintToString(c.args);
  }
  EXPECT_TRUE(CommandLineHelp::Version("tool").starts_with("tool "));
}

TEST(CommandLineHelp, AnswersOnlyWhenAsked) {
  const auto help = [] { return std::string("the help\n"); };
  std::ostringstream out;
  // No value means carry on; 0 is the exit code once an answer was written.
  EXPECT_EQ(CommandLineHelp::Answer({"level.txt"}, "tool", help, out), std::nullopt);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(CommandLineHelp::Answer({"level.txt", "--help"}, "tool", help, out), 0);
  EXPECT_EQ(out.str(), "the help\n");
  out.str("");
  EXPECT_EQ(CommandLineHelp::Answer({"--version"}, "tool", help, out), 0);
  EXPECT_EQ(out.str(), CommandLineHelp::Version("tool") + "\n");
}

}  // namespace
}  // namespace jelly
