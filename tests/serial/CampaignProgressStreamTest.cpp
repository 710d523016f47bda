/*
 * Checks that a campaign comes back equal after being written and read, that the written graph has
 * the exact list and array shapes wanted, and that the reader accepts other layouts but refuses
 * streams that hold no proper campaign. A round trip alone would miss a layout that writer and
 * reader merely agree on, so the second test parses the bytes with NrbfReader and inspects the
 * records. The later tests build streams through OneWorldCampaign, whose callback supplies the
 * star array, so one builder serves both the accepted layout and most of the rejected ones.
 */
#include "serial/CampaignProgressStream.h"

#include <gtest/gtest.h>

#include <string>

#include "serial/GameLibrary.h"
#include "serial/NrbfReader.h"
#include "serial/NrbfWriter.h"
#include "serial/SceneData.h"

namespace jelly {
namespace {

// Six worlds of 24 levels, as a campaign in progress holds them, with a few stars earned.
CampaignProgressData SampleCampaign() {
  CampaignProgressData progress;
  progress.lastLevelUnlocked = 30;
  for (std::int32_t id = 0; id < 6; ++id) {
    WorldData world;
    world.worldID = id;
    // World 0 gets 24, world 1 gets 24 - 10 = 14, and the rest get 0, so finished, half-played and
    // untouched worlds are all covered.
    world.lastLevel = id < 2 ? 24 - 10 * id : 0;
    world.stars = id;
    world.unlockedStars.assign(24, {false, false, false});
    progress.worldsList.push_back(world);
  }
  progress.worldsList[0].unlockedStars[0] = {true, true, false};
  progress.worldsList[0].unlockedStars[23] = {true, false, true};
  // Index 13 is the fourteenth level, the last one reached in world 1.
  progress.worldsList[1].unlockedStars[13] = {true, true, true};
  return progress;
}

TEST(CampaignProgressStream, RoundTripsACampaignWithStars) {
  CampaignProgressData progress = SampleCampaign();
  Decoded<CampaignProgressData> read =
      CampaignProgressStream::Deserialize(CampaignProgressStream::Serialize(progress));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), progress);
}

// The graph as a .NET reader expects it: generic lists with a backing array grown by Add,
// World records sharing one description, star arrays of three booleans.
TEST(CampaignProgressStream, WritesTheGenericListGraph) {
  Decoded<NrbfDocument> document =
      NrbfReader::Parse(CampaignProgressStream::Serialize(SampleCampaign()));
  ASSERT_TRUE(document) << document.error();
  const NrbfClass* root = document->Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->info->name, "CampaignProgress");
  EXPECT_EQ(root->info->library, std::string(kGameLibraryName));
  EXPECT_EQ(root->info->memberNames, (std::vector<std::string>{"worldsList", "lastLevelUnlocked"}));

  const NrbfClass* worlds = document->Get<NrbfClass>(*root->Member("worldsList"));
  ASSERT_NE(worlds, nullptr);
  EXPECT_EQ(worlds->info->name,
            "System.Collections.Generic.List`1[[World, " + std::string(kGameLibraryName) + "]]");
  EXPECT_FALSE(worlds->info->library.has_value());
  // Six calls of Add leave both the size and the version at 6, while the capacity doubles from 4
  // to 8. The array therefore has two spare slots, which must be written as nulls.
  EXPECT_EQ(worlds->Member("_size")->AsInt32(), 6);
  EXPECT_EQ(worlds->Member("_version")->AsInt32(), 6);
  const NrbfArray* items = document->Get<NrbfArray>(*worlds->Member("_items"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->shape, NrbfArrayType::Single);
  ASSERT_EQ(items->elements.size(), 8u);
  EXPECT_TRUE(items->elements[6].IsNull() && items->elements[7].IsNull());

  const NrbfClass* first = document->Get<NrbfClass>(items->elements[0]);
  const NrbfClass* last = document->Get<NrbfClass>(items->elements[5]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  // Compares the two info pointers, not their contents: both worlds must share a single
  // description instead of each carrying its own.
  EXPECT_EQ(first->info, last->info);
  EXPECT_EQ(first->info->memberNames,
            (std::vector<std::string>{"worldID", "lastLevel", "stars", "unlockedStars",
                                      "levelsPerWorld"}));

  const NrbfClass* stars = document->Get<NrbfClass>(*first->Member("unlockedStars"));
  ASSERT_NE(stars, nullptr);
  const NrbfArray* starItems = document->Get<NrbfArray>(*stars->Member("_items"));
  ASSERT_NE(starItems, nullptr);
  // An array whose elements are themselves arrays has the jagged shape, unlike the single array of
  // worlds above. Its 24 entries sit in 32 slots, as the capacity grows 4, 8, 16, 32.
  EXPECT_EQ(starItems->shape, NrbfArrayType::Jagged);
  EXPECT_EQ(starItems->elements.size(), 32u);
  const NrbfArray* level1 = document->Get<NrbfArray>(starItems->elements[0]);
  ASSERT_NE(level1, nullptr);
  EXPECT_EQ(level1->elementType, NrbfMemberType::Of(NrbfPrimitiveType::Boolean));
  ASSERT_EQ(level1->elements.size(), 3u);
  EXPECT_EQ(level1->elements[1].AsBool(), true);
}

// Hand-written campaigns of one world, laid out differently from our writer: objects written in
// place where we write references, other ids. `stars` writes the world's one star array.
std::vector<std::uint8_t> OneWorldCampaign(const std::function<void(NrbfWriter&)>& stars,
                                           bool worldTwice = false) {
  const NrbfMemberType int32 = NrbfMemberType::Of(NrbfPrimitiveType::Int32);
  const std::string lib = "Other";
  // Names and types pair up by position, and the values after each class record must be written in
  // this same order. Here `_size` comes before `_items`.
  const NrbfClassInfo list{"List", std::nullopt, {"_size", "_items"}, {int32, {}}};
  // The members stand in the reverse of the order our writer uses, so a reader that went by
  // position instead of by name would mix up the numbers.
  const NrbfClassInfo world{"World",
                            lib,
                            {"levelsPerWorld", "unlockedStars", "stars", "lastLevel", "worldID"},
                            {int32, {}, int32, int32, int32}};
  const NrbfClassInfo campaign{
      "CampaignProgress", lib, {"lastLevelUnlocked", "worldsList"}, {int32, {}}};
  NrbfWriter out;
  out.Header(50);
  out.Class(50, campaign);
  out.Int32(3);
  out.Class(-60, list);  // worldsList in place, negative id
  out.Int32(worldTwice ? 2 : 1);
  // The backing array has two slots in either variant, so whatever follows must fill exactly two:
  // two references, or one reference and one null.
  out.BinaryArray(61, 2, NrbfMemberType::Class("World", lib));
  out.Reference(90);  // forward: the world comes after the root's graph
  if (worldTwice) {
    // Both slots lead to the same object 90. The records are still well formed, but two list
    // entries would share one world.
    out.Reference(90);
  } else {
    out.Nulls(1);
  }
  out.Class(90, world);
  // Values in the order declared above: levelsPerWorld 24, unlockedStars as a reference to 70,
  // stars 5, lastLevel 7, worldID 2.
  out.Int32(24);
  out.Reference(70);
  out.Int32(5);
  out.Int32(7);
  out.Int32(2);
  out.Class(70, list);
  out.Int32(1);
  out.BinaryArray(71, 1, NrbfMemberType::ArrayOf(NrbfPrimitiveType::Boolean));
  // The array just opened has one slot, so the callback must write exactly one element, be it an
  // array in place or a null.
  stars(out);
  out.MessageEnd();
  return out.Take();
}

void ThreeStars(NrbfWriter& out) {
  out.ArraySinglePrimitive(72, NrbfPrimitiveType::Boolean, 3);
  out.Boolean(true);
  out.Boolean(false);
  out.Boolean(true);
}

TEST(CampaignProgressStream, ReadsOtherLayoutsOfTheGraph) {
  Decoded<CampaignProgressData> read =
      CampaignProgressStream::Deserialize(OneWorldCampaign(ThreeStars));
  ASSERT_TRUE(read) << read.error();
  CampaignProgressData expected;
  expected.lastLevelUnlocked = 3;
  // The same values in the order of the struct's fields: worldID 2, lastLevel 7, stars 5, one
  // level's stars, levelsPerWorld 24.
  expected.worldsList.push_back({2, 7, 5, {{true, false, true}}, 24});
  EXPECT_EQ(read.value(), expected);
}

TEST(CampaignProgressStream, RejectsStreamsThatAreNotACampaign) {
  struct Case {
    const char* name;
    const char* reason;  // part of the error
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"a text container", "expected a CampaignProgress", SceneData(u"{}").Serialize()},
      {"star array of two", "three entries", OneWorldCampaign([](NrbfWriter& out) {
         // The elements are booleans, so only the length is wrong here; the next case has the
         // right length and the wrong element type.
         out.ArraySinglePrimitive(72, NrbfPrimitiveType::Boolean, 2);
         out.Boolean(true);
         out.Boolean(true);
       })},
      {"star array of integers", "other than booleans", OneWorldCampaign([](NrbfWriter& out) {
         out.ArraySinglePrimitive(72, NrbfPrimitiveType::Int32, 3);
         out.Int32(1);
         out.Int32(1);
         out.Int32(1);
       })},
      {"null level", "not the expected object",
       OneWorldCampaign([](NrbfWriter& out) { out.Nulls(1); })},
      {"one world in two slots", "reached twice", OneWorldCampaign(ThreeStars, true)},
  };
  for (const Case& c : cases) {
    // Each case must parse as a plain record stream first. That way the refusal below comes from
    // the campaign's own checks and not from the parser.
    ASSERT_TRUE(NrbfReader::Parse(c.bytes)) << c.name;
    Decoded<CampaignProgressData> read = CampaignProgressStream::Deserialize(c.bytes);
    // Matching part of the message ties each case to its intended cause; a refusal for some other
    // reason fails the test.
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.name << ": " << read.error();
  }
}

}  // namespace
}  // namespace jelly
