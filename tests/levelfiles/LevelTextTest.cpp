/*
 * Checks the text layer of level files without building a world: numbers written and read, field
 * lists split, keys and vectors looked up, and outside text quoted for messages. Tables give the
 * exact text or value for chosen numbers, and a run over random floats checks that writing and
 * reading agree. Functions that can fail return an empty optional or an error text, so the tests
 * look at both outcomes.
 */
#include "levelfiles/LevelText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"

namespace jelly {
namespace {

struct FormatCase {
  float value;
  const char* text;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Plain notation holds up to seven digits before the point and down to 0.0001; beyond that an
// exponent of at least two digits is written. So 1234567 stays as it is, while 1e7 becomes 1E+07.
// Negative zero loses its sign.
TEST_P(NumberFormatTest, WritesGeneralFormWithSevenDigits) {
  EXPECT_EQ(LevelText::FormatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberFormatTest,
    ::testing::Values(FormatCase{0.0f, "0"}, FormatCase{-0.0f, "0"}, FormatCase{90.0f, "90"},
                      FormatCase{-3.0f, "-3"}, FormatCase{3.5f, "3.5"}, FormatCase{-0.5f, "-0.5"},
                      FormatCase{100.0f, "100"}, FormatCase{0.1f, "0.1"}, FormatCase{0.25f, "0.25"},
                      FormatCase{123.456f, "123.456"}, FormatCase{1.0f / 3.0f, "0.3333333"},
                      FormatCase{2.0f / 3.0f, "0.6666667"},
                      // Angles read back off in the last bits come out whole, unless the error
                      // reaches the seventh digit.
                      FormatCase{45.0000038f, "45"}, FormatCase{349.999969f, "350"},
                      FormatCase{90.0000076f, "90.00001"}, FormatCase{1234567.0f, "1234567"},
                      FormatCase{12345678.0f, "1.234568E+07"}, FormatCase{1e7f, "1E+07"},
                      FormatCase{-2.5e9f, "-2.5E+09"}, FormatCase{0.0001f, "0.0001"},
                      FormatCase{0.00012345f, "0.00012345"}, FormatCase{1e-5f, "1E-05"},
                      FormatCase{1.5e-7f, "1.5E-07"},
                      FormatCase{std::numeric_limits<float>::max(), "3.402823E+38"},
                      FormatCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

struct ParseCase {
  const char* text;
  // Empty where the text has to be refused.
  std::optional<float> value;
};

class NumberParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberParseTest, ReadsDecimalTextOnly) {
  const std::optional<float> parsed = LevelText::ParseNumber(GetParam().text);
  // Both must agree on having a value before either is read below.
  ASSERT_EQ(parsed.has_value(), GetParam().value.has_value()) << GetParam().text;
  if (parsed) {
    // Compared exactly, because the parser has to return the nearest float and not one close to
    // it.
    EXPECT_EQ(*parsed, *GetParam().value) << GetParam().text;
  }
}

// Blanks are accepted around a number but not inside it. 1e39 fits a double but lies beyond the
// largest float, about 3.4e38, and 1e400 is too large for a double as well; both are refused
// instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberParseTest,
    ::testing::Values(
        ParseCase{"0", 0.0f}, ParseCase{"-3", -3.0f}, ParseCase{"3.5", 3.5f}, ParseCase{"+4", 4.0f},
        ParseCase{" 2\t", 2.0f}, ParseCase{".5", 0.5f}, ParseCase{"5.", 5.0f},
        ParseCase{"1E-05", 1e-5f}, ParseCase{"1e3", 1000.0f},
        ParseCase{"1.234568E+07", 12345680.0f}, ParseCase{"0.1", 0.1f},
        // Read as a double first, then narrowed: the nearest float, not a second rounding.
        ParseCase{"0.3333333333333333", 1.0f / 3.0f}, ParseCase{"", std::nullopt},
        ParseCase{" ", std::nullopt}, ParseCase{"abc", std::nullopt},
        ParseCase{"1,2", std::nullopt}, ParseCase{"0x10", std::nullopt},
        ParseCase{"inf", std::nullopt}, ParseCase{"Infinity", std::nullopt},
        ParseCase{"NaN", std::nullopt}, ParseCase{"1e", std::nullopt},
        ParseCase{"--1", std::nullopt}, ParseCase{"+-1", std::nullopt},
        ParseCase{".", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
        ParseCase{"1 2", std::nullopt}, ParseCase{"1e39", std::nullopt},
        ParseCase{"1e400", std::nullopt}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

// Whatever float is written, reading it back and writing again gives the same text, and the
// value read is the written one to seven digits.
TEST(NumberRoundTripTest, WrittenNumbersReadBackStably) {
  // The fixed seed makes a failing value come up again on the next run.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  int checked = 0;
  while (checked < 20000) {
    // Random bits, not random values, spread the samples over all exponents and both signs, very
    // small numbers included.
    const std::uint32_t pattern = bits(random);
    float value = 0.0f;
    std::memcpy(&value, &pattern, sizeof value);
    // Infinities and NaNs are skipped before the count, so 20000 finite values are really tested.
    if (!std::isfinite(value)) {
      continue;
    }
    ++checked;
    const std::string text = LevelText::FormatNumber(value);
    const std::optional<float> back = LevelText::ParseNumber(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(LevelText::FormatNumber(*back), text);
    // Rounding to seven digits shifts a value by at most 5e-7 of its size, so 1e-6 leaves room for
    // the step back to float.
    EXPECT_LE(std::fabs(*back - value), std::fabs(value) * 1e-6f) << text;
  }
}

TEST(FieldTest, FieldsSplitAtSlashesAndValuesAtCommas) {
  const std::vector<LevelText::Field> fields =
      LevelText::SplitFields("TRANSLATE,1,2,3//PARENT,GroundContainer/");
  // The double slash and the one at the end produce no empty fields.
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].key, "TRANSLATE");
  EXPECT_EQ(fields[0].values, (std::vector<std::string_view>{"1", "2", "3"}));
  EXPECT_EQ(fields[1].key, "PARENT");
  EXPECT_EQ(fields[1].values, (std::vector<std::string_view>{"GroundContainer"}));
  EXPECT_TRUE(LevelText::SplitFields("").empty());
  EXPECT_TRUE(LevelText::SplitFields("///").empty());
}

TEST(FieldTest, KeysMatchWhateverTheirCase) {
  constexpr std::array<std::string_view, 2> names{"TRANSLATE", "ROTATION"};
  // The result is the position in names. A longer word such as ROTATIONS does not match, and the
  // text 0 is not taken for a position.
  EXPECT_EQ(LevelText::FindKey("translate", names), 0u);
  EXPECT_EQ(LevelText::FindKey("RoTaTiOn", names), 1u);
  EXPECT_EQ(LevelText::FindKey("ROTATIONS", names), std::nullopt);
  EXPECT_EQ(LevelText::FindKey("0", names), std::nullopt);
  EXPECT_EQ(LevelText::FindKey("", names), std::nullopt);
}

TEST(FieldTest, VectorsNeedThreeNumbers) {
  glm::vec3 v{0.0f};
  // The error is empty on success, hence the check for false. The fourth value is ignored, and
  // 3E+01 reads as 30.
  EXPECT_FALSE(LevelText::ReadVector({"TRANSLATE", {"1", "-2.5", "3E+01", "extra"}}, v));
  EXPECT_EQ(v, glm::vec3(1.0f, -2.5f, 30.0f));
  const LevelTextError shortField = LevelText::ReadVector({"TRANSLATE", {"1", "2"}}, v);
  ASSERT_TRUE(shortField);
  EXPECT_NE(shortField->find("TRANSLATE"), std::string::npos);
  const LevelTextError badNumber = LevelText::ReadVector({"ROTATION", {"1", "x", "3"}}, v);
  ASSERT_TRUE(badNumber);
  // The message quotes the value that could not be read, not only the key.
  EXPECT_NE(badNumber->find("'x'"), std::string::npos);
  EXPECT_EQ(LevelText::VectorField("END", {0.0f, -3.0f, 3.5f}), "END,0,-3,3.5");
}

// What a message quotes of outside text: short, on one line, nothing a terminal would act on.
TEST(ExcerptTest, QuotesShortPrintableText) {
  struct Case {
    std::string text;
    std::string excerpt;
  };
  // The literal with \x7f is split because the E after it would be read as another hex digit, and
  // its length of 10 is given because it holds a zero byte. A backslash in the text is doubled, so
  // it cannot be mistaken for an escape. Of 41 characters 40 are kept and dots added, while
  // exactly 40 stay unmarked.
  const Case cases[] = {
      {"Ground_Forest", "Ground_Forest"},
      {"", ""},
      {"Caf\xc3\xa9 \xe2\x9c\x93", "Caf\xc3\xa9 \xe2\x9c\x93"},  // UTF-8 stays as it is
      {std::string("\x7f"
                   "ELF\x02\0\x1b[2J",
                   10),
       "\\x7fELF\\x02\\x00\\x1b[2J"},
      {"a\tb\r\nc\\d", "a\\tb\\r\\nc\\\\d"},
      {"\xc3(", "\\xc3("},         // a lead byte with no continuation
      {"\xe2\x9c", "\\xe2\\x9c"},  // cut short
      {std::string(41, 'x'), std::string(40, 'x') + "..."},
      {std::string(40, 'x'), std::string(40, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelText::Excerpt(c.text), c.excerpt) << c.excerpt;
  }
  // The byte ff never occurs in UTF-8, so each of the 40 kept becomes four characters: 40 x 4 + 3
  // dots = 163. The limit therefore applies to the input, before escaping.
  EXPECT_EQ(LevelText::Excerpt(std::string(10'000'000, '\xff')).size(), 40u * 4 + 3);
}

}  // namespace
}  // namespace jelly
