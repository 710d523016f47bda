#include "serial/NrbfReader.h"

#include <gtest/gtest.h>

#include <string>

#include "StreamBytes.h"
#include "serial/CampaignProgressStream.h"
#include "serial/SceneData.h"

namespace jelly {
namespace {

using test::StreamBytes;

// The container with ids our writer never picks: root 7, library 1000, and the string defined
// after the root object through a forward reference to id 1000. A first member of another name
// comes before "sceneInfo".
TEST(NrbfReader, AcceptsOtherIdsAndForwardReferences) {
  StreamBytes bytes;
  bytes.Header(7);
  bytes.U8(12).I32(1000).Str("Somebody's library");
  bytes.U8(5).I32(7).Str("SceneData").I32(2).Str("count").Str("sceneInfo");
  bytes.U8(0).U8(1).U8(8).I32(1000);  // types: Int32 primitive, string; library 1000
  bytes.I32(42);                      // count
  bytes.U8(9).I32(1000);              // sceneInfo: reference to object 1000
  bytes.U8(6).I32(1000).Str("later");
  bytes.U8(11);

  Decoded<NrbfDocument> document = NrbfReader::Parse(bytes.data);
  ASSERT_TRUE(document) << document.error();
  const NrbfClass* root = document->Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->info->library, "Somebody's library");
  EXPECT_EQ(root->Member("count")->AsInt32(), 42);

  Decoded<SceneData> scene = SceneData::Deserialize(bytes.data);
  ASSERT_TRUE(scene) << scene.error();
  EXPECT_EQ(scene->sceneInfo, u"later");
}

// Value-type members written in place with negative ids; the second reuses the first one's
// description through ClassWithId with a negative metadata id.
TEST(NrbfReader, ReadsNestedObjectsThatShareNegativeMetadata) {
  StreamBytes bytes;
  bytes.Header(1);
  bytes.U8(12).I32(3).Str("Lib");
  bytes.U8(5).I32(1).Str("Pair").I32(2).Str("a").Str("b");
  bytes.U8(4).U8(4).Str("Point").I32(3).Str("Point").I32(3).I32(3);             // two Class members
  bytes.U8(5).I32(-3).Str("Point").I32(1).Str("x").U8(0).U8(8).I32(3).I32(10);  // a: x = 10
  bytes.U8(1).I32(-4).I32(-3).I32(20);                                          // b: x = 20
  bytes.U8(11);

  Decoded<NrbfDocument> document = NrbfReader::Parse(bytes.data);
  ASSERT_TRUE(document) << document.error();
  const NrbfClass* root = document->Root();
  ASSERT_NE(root, nullptr);
  const NrbfClass* a = document->Get<NrbfClass>(*root->Member("a"));
  const NrbfClass* b = document->Get<NrbfClass>(*root->Member("b"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Member("x")->AsInt32(), 10);
  EXPECT_EQ(b->Member("x")->AsInt32(), 20);
  EXPECT_EQ(a->info, b->info);
}

// Records without member types box their primitives; object arrays mix strings, references
// and runs of nulls.
TEST(NrbfReader, ReadsUntypedClassesAndObjectArrays) {
  StreamBytes bytes;
  bytes.Header(5);
  bytes.U8(2).I32(5).Str("Box").I32(2).Str("n").Str("list");
  bytes.U8(8).U8(8).I32(-2);                              // n: boxed Int32
  bytes.U8(16).I32(6).I32(5);                             // list: object array of 5 in place
  bytes.U8(6).I32(8).Str("s").U8(13).U8(3).U8(9).I32(5);  // "s", three nulls, the box itself
  bytes.U8(11);

  Decoded<NrbfDocument> document = NrbfReader::Parse(bytes.data);
  ASSERT_TRUE(document) << document.error();
  EXPECT_EQ(document->Root()->Member("n")->AsInt32(), -2);
  const NrbfArray* list = document->Get<NrbfArray>(*document->Root()->Member("list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->elements.size(), 5u);
  EXPECT_EQ(document->Get<NrbfString>(list->elements[0])->value, "s");
  EXPECT_TRUE(list->elements[1].IsNull() && list->elements[3].IsNull());
  EXPECT_EQ(list->elements[4].ReferenceId(), 5);
}

// A list that once held many items keeps its capacity: the backing array of a save can be far
// longer than the stream, its unused slots written as runs of nulls.
TEST(NrbfReader, ReadsArraysWithLargeSpareCapacity) {
  for (const std::int32_t capacity : {1024, 100000}) {
    SCOPED_TRACE(capacity);
    StreamBytes bytes;
    bytes.Header(1).U8(16).I32(1).I32(capacity);  // object array
    bytes.U8(6).I32(2).Str("a").U8(14).I32(capacity - 2).U8(6).I32(3).Str("b");
    bytes.U8(11);
    Decoded<NrbfDocument> document = NrbfReader::Parse(bytes.data);
    ASSERT_TRUE(document) << document.error();
    const NrbfArray* items = document->Get<NrbfArray>(1);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->elements.size(), static_cast<std::size_t>(capacity));
    EXPECT_EQ(document->Get<NrbfString>(items->elements.back())->value, "b");
  }
}

struct BadStream {
  const char* name;
  const char* reason;  // part of the error the reader gives
  std::vector<std::uint8_t> bytes;
};

// A well-formed stream's opening: header and a library, ready for one more object record.
StreamBytes Opening(std::int32_t root = 1) {
  StreamBytes bytes;
  bytes.Header(root).U8(12).I32(2).Str("Lib");
  return bytes;
}

// A one-member class record "C" with a string member; the value comes next.
StreamBytes WithStringMember(StreamBytes bytes) {
  bytes.U8(5).I32(1).Str("C").I32(1).Str("s").U8(1).I32(2);
  return bytes;
}

std::vector<BadStream> BadStreams() {
  std::vector<BadStream> cases;
  cases.push_back({"empty input", "does not start with a header", {}});
  cases.push_back(
      {"no end record", "ends before its end record", Opening().U8(6).I32(1).Str("x").data});
  cases.push_back(
      {"starts with another record", "does not start with a header", StreamBytes().U8(11).data});
  cases.push_back({"version 2.0", "unsupported format version",
                   StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).data});
  cases.push_back({"unknown record type", "unexpected record type 19", Opening().U8(19).data});
  cases.push_back({"remoting call record", "unexpected record type 21", Opening().U8(21).data});
  cases.push_back(
      {"reference at top level", "cannot stand here", Opening().U8(9).I32(1).U8(11).data});
  cases.push_back({"string length past the end", "ends inside a string",
                   Opening().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).data});
  cases.push_back({"six-byte length prefix", "out of range",
                   Opening().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0).data});
  cases.push_back({"huge member count", "larger than the rest",
                   Opening().U8(5).I32(1).Str("C").I32(0x7FFFFFFF).data});
  cases.push_back({"negative member count", "negative member count",
                   Opening().U8(5).I32(1).Str("C").I32(-1).data});
  cases.push_back({"huge primitive array", "more slots than",
                   Opening().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).U8(11).data});
  cases.push_back({"huge object array", "more slots than",
                   Opening().U8(16).I32(1).I32(1000000).U8(14).I32(1000000).U8(11).data});
  cases.push_back({"null run past the array", "invalid run of nulls",
                   Opening().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11).data});
  cases.push_back({"null run as a member", "invalid run of nulls",
                   WithStringMember(Opening()).U8(13).U8(1).U8(11).data});
  cases.push_back({"duplicate object id", "defined twice",
                   Opening().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).data});
  cases.push_back({"reference to a missing object", "missing object 99",
                   WithStringMember(Opening()).U8(9).I32(99).U8(11).data});
  cases.push_back(
      {"root missing", "root object 4 is missing", Opening(4).U8(6).I32(1).Str("a").U8(11).data});
  cases.push_back({"unknown class description", "unknown class description 77",
                   Opening().U8(1).I32(1).I32(77).U8(11).data});
  cases.push_back({"library not yet defined", "used before its record",
                   StreamBytes().Header(1).U8(3).I32(1).Str("C").I32(0).I32(9).U8(11).data});
  cases.push_back({"invalid primitive type", "invalid primitive type 18",
                   Opening().U8(5).I32(1).Str("C").I32(1).Str("s").U8(0).U8(18).I32(2).data});
  cases.push_back({"invalid member type", "invalid member type 8",
                   Opening().U8(5).I32(1).Str("C").I32(1).Str("s").U8(8).I32(2).data});
  cases.push_back({"rank of a single array", "invalid array rank",
                   Opening().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).data});

  // Objects nested in place far deeper than any file of ours.
  StreamBytes deep = Opening();
  for (int i = 0; i < 200; ++i) {
    deep.U8(16).I32(i + 1).I32(1);
  }
  cases.push_back({"nesting too deep", "nested too deeply", deep.data});
  return cases;
}

TEST(NrbfReader, RejectsMalformedStreams) {
  for (const BadStream& bad : BadStreams()) {
    Decoded<NrbfDocument> document = NrbfReader::Parse(bad.bytes);
    EXPECT_FALSE(document) << bad.name;
    EXPECT_NE(document.error().find(bad.reason), std::string::npos)
        << bad.name << ": " << document.error();
  }
}

TEST(NrbfReader, RejectsEveryTruncation) {
  CampaignProgressData progress;
  progress.worldsList.resize(2);
  progress.worldsList[0].unlockedStars.assign(5, {true, false, true});
  const std::vector<std::uint8_t> streams[] = {SceneData(u"text").Serialize(),
                                               CampaignProgressStream::Serialize(progress)};
  for (const std::vector<std::uint8_t>& stream : streams) {
    ASSERT_TRUE(NrbfReader::Parse(stream));
    for (std::size_t length = 0; length < stream.size(); ++length) {
      EXPECT_FALSE(NrbfReader::Parse(std::span(stream).first(length))) << length;
    }
  }
}

}  // namespace
}  // namespace jelly
