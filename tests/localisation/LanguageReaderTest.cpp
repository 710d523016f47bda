/*
 * Checks the parser that turns one language element of an XML table into a map from key to text,
 * and the lookups on that map. Documents are passed in as strings, so no files are involved. A
 * parse produces a result code, a table and a refresh flag, and the parameterised test compares
 * all three for each case. The other tests cover the logged messages, a second load on the same
 * reader, and how language names map to resources.
 */
#include "localisation/LanguageReader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace jelly {
namespace {

class LanguageReaderTest : public ::testing::Test {
 protected:
  LanguageReaderTest() {
    log.SetEcho(false);
    log.StartCapture();
  }

  // Copies the reader's strings into an ordered map, so they compare directly with the expected
  // table whatever container the reader uses.
  std::map<std::string, std::string> Table() const {
    return {reader.XML_Strings.begin(), reader.XML_Strings.end()};
  }

  // Must stay above the reader, which is built from it: members are constructed in declaration
  // order.
  Log log;
  LanguageReader reader{log};
};

// The table is empty in each case whose result is not Loaded, since a failed parse may not leave
// part of its entries behind.
struct ParseCase {
  const char* name;
  const char* document;
  const char* language;
  LanguageReader::Result result;
  std::map<std::string, std::string> table;
};

class ParseTest : public LanguageReaderTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseTest, ReadsOnlyTheRequestedLanguage) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(reader.Parse(c.document, c.language), c.result);
  EXPECT_EQ(Table(), c.table);
  // The flag tells users of the texts to refresh, so it may rise only when a table was really
  // loaded. Each case has a new reader, so this does not cover a flag left up by an earlier load.
  EXPECT_EQ(reader.update, c.result == LanguageReader::Result::Loaded);
}

// The cases fix the table format. The names of the root and of the entry elements do not matter;
// the language element must sit directly under the root, and an entry counts only if it has a name
// attribute. An entry's text joins nested elements, entities and CDATA and keeps its outer spaces,
// while comments and loose text between entries are ignored. A key repeated within the requested
// language discards the whole table, including unique keys such as B, but the same key under
// another language does no harm.
INSTANTIATE_TEST_SUITE_P(
    Tables, ParseTest,
    ::testing::Values(
        ParseCase{"OneLanguage",
                  "<?xml version=\"1.0\"?><root><English><string name=\"A\">Alpha</string>"
                  "<item name=\"B\">Beta</item></English></root>",
                  "English",
                  LanguageReader::Result::Loaded,
                  {{"A", "Alpha"}, {"B", "Beta"}}},
        ParseCase{"PicksItsChild",
                  "<r><English><s name=\"A\">Alpha</s></English>"
                  "<Catala><s name=\"A\">Alfa</s></Catala></r>",
                  "Catala",
                  LanguageReader::Result::Loaded,
                  {{"A", "Alfa"}}},
        ParseCase{
            "WholeTextContentAndSpaces",
            "<r><English><!-- note --> loose text <s name=\"A\"> Finish in </s>"
            "<s name=\"B\">a <b>bold</b> &amp; <![CDATA[<raw>]]></s><s name=\"E\"/></English></r>",
            "English",
            LanguageReader::Result::Loaded,
            {{"A", " Finish in "}, {"B", "a bold & <raw>"}, {"E", ""}}},
        ParseCase{"KeysAreCaseSensitive",
                  "<r><English><s name=\"key\">low</s><s name=\"KEY\">up</s></English></r>",
                  "English",
                  LanguageReader::Result::Loaded,
                  {{"key", "low"}, {"KEY", "up"}}},
        ParseCase{"EntryWithoutNameIsSkipped",
                  "<r><English><s>lost</s><s name=\"A\">kept</s></English></r>",
                  "English",
                  LanguageReader::Result::Loaded,
                  {{"A", "kept"}}},
        ParseCase{"RepeatedKeyInvalidates",
                  "<r><English><s name=\"A\">one</s><s name=\"B\">b</s><s name=\"A\">two</s>"
                  "</English></r>",
                  "English",
                  LanguageReader::Result::Invalid,
                  {}},
        ParseCase{"SameKeyInAnotherLanguageIsFine",
                  "<r><English><s name=\"A\">a</s></English><Espanol><s name=\"A\">a</s>"
                  "</Espanol></r>",
                  "Espanol",
                  LanguageReader::Result::Loaded,
                  {{"A", "a"}}},
        ParseCase{"MissingLanguage",
                  "<r><English><s name=\"A\">a</s></English></r>",
                  "Catala",
                  LanguageReader::Result::NoSuchLanguage,
                  {}},
        ParseCase{"LanguageMustBeAChildOfTheRoot",
                  "<r><x><English><s name=\"A\">a</s></English></x></r>",
                  "English",
                  LanguageReader::Result::NoSuchLanguage,
                  {}},
        ParseCase{"BrokenXml",
                  "<r><English><s name=\"A\">a</English></r>",
                  "English",
                  LanguageReader::Result::Invalid,
                  {}},
        ParseCase{"Empty", "", "English", LanguageReader::Result::Invalid, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST_F(LanguageReaderTest, RepeatedKeyIsNamedInTheLog) {
  reader.Parse("<r><English><s name=\"TWICE\">1</s><s name=\"TWICE\">2</s></English></r>",
               "English");
  // The result code alone does not say which key is at fault, so the log line has to name it.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The string table repeats the key TWICE"));
}

TEST_F(LanguageReaderTest, MissingLanguageLogsItsName) {
  reader.Parse("<r><English/></r>", "Espanol");
  // Exactly one line: a missing language must not be reported a second time as a parse error.
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Captured()[0].text, "The specified language does not exist: Espanol");
}

TEST_F(LanguageReaderTest, MissingKeyLogsTheExactMessageAndGivesEmptyText) {
  ASSERT_EQ(reader.Parse("<r><English><s name=\"A\">Alpha</s></English></r>", "English"),
            LanguageReader::Result::Loaded);
  EXPECT_EQ(reader.getString("A"), "Alpha");
  // Checked before the failing lookup, so the single line counted below belongs to that lookup.
  EXPECT_TRUE(log.Captured().empty());

  // Differs from the stored key only in case, which is enough to miss it.
  EXPECT_EQ(reader.getString("a"), "");
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Captured()[0].text,
            "This string is not present in the XML file where you're reading: a");
}

// Key A must be gone after the second parse: loads replace the table and do not merge into it.
TEST_F(LanguageReaderTest, ANewLoadReplacesTheOldTable) {
  reader.Parse("<r><English><s name=\"A\">a</s></English></r>", "English");
  reader.Parse("<r><English><s name=\"B\">b</s></English></r>", "English");
  EXPECT_EQ(Table(), (std::map<std::string, std::string>{{"B", "b"}}));
}

// A name that is not known falls back to English, both for the resource and for the element to
// read. Matching is exact, so the lower-case "espanol" counts as unknown and gives English too.
TEST(LanguageReaderNames, ResourcesOfLanguages) {
  EXPECT_EQ(LanguageReader::ResourceOf("English"), "Lang/ENG");
  EXPECT_EQ(LanguageReader::ResourceOf("Catala"), "Lang/CAT");
  EXPECT_EQ(LanguageReader::ResourceOf("Espanol"), "Lang/ESP");
  EXPECT_EQ(LanguageReader::ResourceOf("Klingon"), "Lang/ENG");
  EXPECT_EQ(LanguageReader::TableLanguage("espanol"), "English");
}

}  // namespace
}  // namespace jelly
