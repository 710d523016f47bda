/*
 * Pins the byte layout of a stored SceneData text, the reversible scrambling of its UTF-16 units,
 * and the two working together. ContainerUpToValue supplies the fixed bytes before the text, so
 * the layout tests append only the value and the end record, and the length test uses its size to
 * find the string record. Scrambling changes the object in place and is separate from storing, so
 * callers scramble before Serialize and unscramble after Deserialize.
 */
#include "serial/SceneData.h"

#include <gtest/gtest.h>

#include <string>

#include "StreamBytes.h"
#include "serial/GameLibrary.h"

namespace jelly {
namespace {

using test::StreamBytes;

// The record groups of a container stream up to the string member's value.
StreamBytes ContainerUpToValue() {
  StreamBytes bytes;
  bytes.Header(1);                             // header: root 1, header id -1, version 1.0
  bytes.U8(12).I32(2).Str(kGameLibraryName);   // library 2
  bytes.U8(5).I32(1).Str("SceneData").I32(1);  // class 1 "SceneData", one member,
  bytes.Str("sceneInfo").U8(1).I32(2);         //   "sceneInfo" of type string, library 2
  return bytes;
}

TEST(SceneDataStream, LaysOutTheRecordsByteForByte) {
  StreamBytes expected = ContainerUpToValue();
  // The length prefix counts UTF-8 bytes, not characters: one for H, two for é and one for the
  // exclamation mark make 4.
  expected.U8(6).I32(3).U8(4).U8('H').U8(0xC3).U8(0xA9).U8('!');  // string 3: "Hé!" in UTF-8
  expected.U8(11);                                                // message end
  EXPECT_EQ(SceneData(u"H\u00e9!").Serialize(), expected.data);
}

TEST(SceneDataStream, WritesAnAbsentTextAsNull) {
  StreamBytes expected = ContainerUpToValue();
  expected.U8(10);  // null object
  expected.U8(11);  // message end
  EXPECT_EQ(SceneData().Serialize(), expected.data);

  Decoded<SceneData> read = SceneData::Deserialize(expected.data);
  ASSERT_TRUE(read) << read.error();
  EXPECT_FALSE(read->sceneInfo.has_value());
}

TEST(SceneDataStream, LongTextsUseSevenBitLengthPrefixes) {
  struct Case {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
  };
  // Each prefix byte carries seven bits, lowest first, with the top bit set while more follow. For
  // 300 the low seven bits are 0x2C, written as 0xAC, and 300 >> 7 leaves 0x02. The lengths 128
  // and 16384 are the first to need two and three bytes.
  for (const Case& c : {Case{127, {0x7F}}, Case{128, {0x80, 0x01}}, Case{300, {0xAC, 0x02}},
                        Case{16384, {0x80, 0x80, 0x01}}}) {
    std::vector<std::uint8_t> bytes = SceneData(std::u16string(c.length, u'x')).Serialize();
    std::size_t stringRecord = ContainerUpToValue().data.size();
    // Guards the iterators below against running past the end. The 5 skips the record type byte
    // and the four-byte object id.
    ASSERT_GT(bytes.size(), stringRecord + 5 + c.prefix.size());
    std::vector<std::uint8_t> prefix(bytes.begin() + stringRecord + 5,
                                     bytes.begin() + stringRecord + 5 + c.prefix.size());
    EXPECT_EQ(prefix, c.prefix) << c.length;
    Decoded<SceneData> read = SceneData::Deserialize(bytes);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->sceneInfo->size(), c.length);
  }
}

TEST(SceneDataScramble, AddsTheAddendToEveryUnitAndWraps) {
  SceneData data(std::u16string{u'A', char16_t{0xFFFF}});
  data.Encript();
  // The sum is taken modulo 65536, so 0xFFFF plus the addend comes out as the addend minus one.
  EXPECT_EQ(*data.sceneInfo, (std::u16string{static_cast<char16_t>(u'A' + kSceneDataScrambleAddend),
                                             static_cast<char16_t>(kSceneDataScrambleAddend - 1)}));
  data.Desencrypt();
  EXPECT_EQ(*data.sceneInfo, (std::u16string{u'A', char16_t{0xFFFF}}));
}

// What the level files do: scramble, store, read, unscramble. Scrambled units may land on
// surrogates or split a pair, and must still come back exactly.
TEST(SceneDataScramble, ScrambledTextsSurviveTheStream) {
  const std::u16string texts[] = {
      u"0,0,0;Ground_Forest;1,0,2;Player\n",
      u"\U0001F600 a pair, and a lone \xD800 and \xDFFF",
      std::u16string{static_cast<char16_t>(0xD800 - kSceneDataScrambleAddend),
                     static_cast<char16_t>(0xE000 - kSceneDataScrambleAddend), char16_t{0xFFFE}},
      u"",
  };
  for (const std::u16string& text : texts) {
    SceneData data(text);
    data.Encript();
    Decoded<SceneData> read = SceneData::Deserialize(data.Serialize());
    ASSERT_TRUE(read) << read.error();
    SceneData back = read.value();
    back.Desencrypt();
    EXPECT_EQ(*back.sceneInfo, text);
  }
}

TEST(SceneDataStream, RejectsAStreamWithoutTheMember) {
  StreamBytes bytes;
  // The stream is complete and the class name is right; only the member name differs from
  // "sceneInfo".
  bytes.Header(1).U8(12).I32(2).Str("Lib");
  bytes.U8(5).I32(1).Str("SceneData").I32(1).Str("other").U8(1).I32(2);
  bytes.U8(6).I32(3).Str("text").U8(11);
  EXPECT_FALSE(SceneData::Deserialize(bytes.data));
}

}  // namespace
}  // namespace jelly
