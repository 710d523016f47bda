/*
 * Turns campaign progress into an object graph in the .NET binary format and back. Serialize
 * writes the root record itself, then lets GraphWriter drain a queue to which each written object
 * may add more. Deserialize parses the bytes into an NrbfDocument, and GraphReader walks it from
 * the root, checking what it meets and copying it into plain structs. A mismatch anywhere in that
 * walk throws Unreadable, which Deserialize turns into a failed result.
 */
#include "serial/CampaignProgressStream.h"

#include <bit>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "serial/GameLibrary.h"
#include "serial/NrbfReader.h"
#include "serial/NrbfWriter.h"

namespace jelly {
namespace {

// Objects at namespace scope are initialised from top to bottom within a file, so each layout has
// to stay below the names and types it is built from.
const std::string kLibrary(kGameLibraryName);
const std::string kWorldListClass = "System.Collections.Generic.List`1[[World, " + kLibrary + "]]";
const std::string kStarListClass =
    "System.Collections.Generic.List`1[[System.Boolean[], mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

const NrbfMemberType kInt32 = NrbfMemberType::Of(NrbfPrimitiveType::Int32);

NrbfClassInfo ListLayout(const std::string& listClass, NrbfMemberType itemsType) {
  return {listClass, std::nullopt, {"_items", "_size", "_version"}, {itemsType, kInt32, kInt32}};
}

// A record holds its values without names, in the order of its layout. The members here and in
// kWorldLayout must therefore keep the order in which Serialize writes them.
const NrbfClassInfo kCampaignLayout{"CampaignProgress",
                                    kLibrary,
                                    {"worldsList", "lastLevelUnlocked"},
                                    {NrbfMemberType::SystemClass(kWorldListClass), kInt32}};
const NrbfClassInfo kWorldLayout{
    "World",
    kLibrary,
    {"worldID", "lastLevel", "stars", "unlockedStars", "levelsPerWorld"},
    {kInt32, kInt32, kInt32, NrbfMemberType::SystemClass(kStarListClass), kInt32}};
const NrbfClassInfo kWorldListLayout =
    ListLayout(kWorldListClass, NrbfMemberType::Class("World[]", kLibrary));
const NrbfClassInfo kStarListLayout =
    ListLayout(kStarListClass, NrbfMemberType::SystemClass("System.Boolean[][]"));

// Writes objects in the order the .NET formatter does: an object met as a member gets its id
// at once and its record after every object queued before it.
class GraphWriter {
 public:
  using WriteObject = std::function<void(std::int32_t id)>;

  NrbfWriter& out() { return out_; }

  // The id is drawn at once, so a caller can write a reference to an object whose record comes
  // later.
  std::int32_t Queue(WriteObject write) {
    std::int32_t id = out_.NewId();
    pending_.emplace_back(id, std::move(write));
    return id;
  }

  void WriteQueued() {
    while (!pending_.empty()) {
      // The entry is moved out and popped before it runs, because write may queue further objects
      // and so change the deque.
      auto [id, write] = std::move(pending_.front());
      pending_.pop_front();
      write(id);
    }
  }

  // A List<T> as built by Add: the backing array grows 4, 8, 16..., unused slots are null and
  // the modification counter equals the number of adds.
  template <typename T, typename WriteItem>
  std::int32_t QueueList(const NrbfClassInfo& layout, NrbfMemberType itemType,
                         const std::vector<T>& items, WriteItem writeItem) {
    // The layout and the items are captured by reference and read only when the queue drains, so
    // both must live until WriteQueued returns.
    return Queue([this, &layout, itemType, &items, writeItem](std::int32_t listId) {
      auto size = static_cast<std::int32_t>(items.size());
      // Rounds up to a power of two, but not below 4: 3 items give 4 and 5 give 8. An empty list
      // has a capacity of 0.
      std::int32_t capacity =
          size == 0 ? 0 : std::max<std::int32_t>(4, std::bit_ceil(items.size()));
      out_.Class(listId, layout);
      // Queuing the array from inside the list's callback, and the items from inside the array's,
      // makes the ids follow the order in which the references are written.
      out_.Reference(Queue([this, capacity, itemType, &items, writeItem](std::int32_t arrayId) {
        out_.BinaryArray(arrayId, capacity, itemType);
        for (const T& item : items) {
          out_.Reference(
              Queue([&item, writeItem](std::int32_t itemId) { writeItem(itemId, item); }));
        }
        out_.Nulls(capacity - static_cast<std::int32_t>(items.size()));
      }));
      // The first value is _size and the second _version.
      out_.Int32(size);
      out_.Int32(size);
    });
  }

 private:
  NrbfWriter out_;
  std::deque<std::pair<std::int32_t, WriteObject>> pending_;
};

// Carries the reason from any depth of the walk up to Deserialize, so the readers in between need
// no error returns.
struct Unreadable {
  std::string why;
};

[[noreturn]] void Fail(std::string why) {
  throw Unreadable{std::move(why)};
}

// Follows the graph from the root. Each object may be reached once: the campaign graph is a
// tree, and refusing a second visit stops shared or cyclic references from multiplying work.
class GraphReader {
 public:
  // Only a reference is kept, so the document must outlive the reader.
  explicit GraphReader(const NrbfDocument& document) : document_(document) {}

  template <typename T>
  const T& Take(const NrbfValue& value, const std::string& what) {
    const T* object = document_.Get<T>(value);
    if (object == nullptr) {
      Fail(what + " is not the expected object");
    }
    // insert reports false when the id was already in the set, which is how a second visit shows.
    if (!visited_.insert(*value.ReferenceId()).second) {
      Fail(what + " is reached twice");
    }
    return *object;
  }

  const NrbfClass& TakeClass(const NrbfValue& value, const std::string& name) {
    const NrbfClass& object = Take<NrbfClass>(value, name);
    // Take shows only that the object is a class record; the name tells a World from a
    // CampaignProgress.
    if (object.info->name != name) {
      Fail("expected a " + name + ", found " + object.info->name);
    }
    return object;
  }

  static const NrbfValue& Member(const NrbfClass& object, const std::string& name) {
    const NrbfValue* value = object.Member(name);
    if (value == nullptr) {
      Fail(object.info->name + " has no member " + name);
    }
    return *value;
  }

  static std::int32_t Int32(const NrbfClass& object, const std::string& name) {
    auto value = Member(object, name).AsInt32();
    if (!value) {
      Fail(object.info->name + "." + name + " is not a 32-bit integer");
    }
    return *value;
  }

  // The used part of a List<T>'s backing array.
  std::span<const NrbfValue> ListItems(const NrbfValue& value, const std::string& what) {
    const NrbfClass& list = Take<NrbfClass>(value, what);
    const NrbfArray& items = Take<NrbfArray>(Member(list, "_items"), what + "._items");
    std::int32_t size = Int32(list, "_size");
    // The array may be longer than the list: 5 entries sit in 8 slots with three nulls at the end,
    // and only the first 5 are returned. A negative size is refused before the cast, which would
    // turn -1 into a huge count.
    if (items.lengths.size() != 1 || size < 0 ||
        static_cast<std::size_t>(size) > items.elements.size()) {
      Fail(what + " has a size that does not fit its items");
    }
    return std::span(items.elements).first(static_cast<std::size_t>(size));
  }

  LevelStars Stars(const NrbfValue& value) {
    const NrbfArray& array = Take<NrbfArray>(value, "a star array");
    // The count is settled first because the loop below uses one index for both arrays.
    if (array.elements.size() != LevelStars().size()) {
      Fail("a star array does not hold three entries");
    }
    LevelStars stars{};
    for (std::size_t i = 0; i < stars.size(); ++i) {
      auto flag = array.elements[i].AsBool();
      if (!flag) {
        Fail("a star array holds something other than booleans");
      }
      stars[i] = *flag;
    }
    return stars;
  }

  WorldData World(const NrbfValue& value) {
    const NrbfClass& world = TakeClass(value, "World");
    WorldData data;
    // Members are looked up by name, so unlike in writing their order in the record does not
    // matter.
    data.worldID = Int32(world, "worldID");
    data.lastLevel = Int32(world, "lastLevel");
    data.stars = Int32(world, "stars");
    for (const NrbfValue& stars : ListItems(Member(world, "unlockedStars"), "unlockedStars")) {
      data.unlockedStars.push_back(Stars(stars));
    }
    data.levelsPerWorld = Int32(world, "levelsPerWorld");
    return data;
  }

  CampaignProgressData Campaign() {
    // Wrapping the bare root id in a reference sends the root through the same checks as any other
    // object, and marks it visited.
    const NrbfClass& root = TakeClass(NrbfValue::Reference(document_.rootId), "CampaignProgress");
    CampaignProgressData data;
    for (const NrbfValue& world : ListItems(Member(root, "worldsList"), "worldsList")) {
      data.worldsList.push_back(World(world));
    }
    data.lastLevelUnlocked = Int32(root, "lastLevelUnlocked");
    return data;
  }

 private:
  const NrbfDocument& document_;
  std::set<std::int32_t> visited_;
};

}  // namespace

std::vector<std::uint8_t> CampaignProgressStream::Serialize(const CampaignProgressData& progress) {
  GraphWriter graph;
  NrbfWriter& out = graph.out();
  // Copies of this lambda and of writeWorld end up in queued callbacks while holding the writer by
  // reference. That works because the queue is drained before Serialize returns.
  auto writeStars = [&out](std::int32_t id, const LevelStars& stars) {
    out.ArraySinglePrimitive(id, NrbfPrimitiveType::Boolean,
                             static_cast<std::int32_t>(stars.size()));
    for (bool star : stars) {
      out.Boolean(star);
    }
  };
  auto writeWorld = [&graph, &out, writeStars](std::int32_t id, const WorldData& world) {
    out.Class(id, kWorldLayout);
    out.Int32(world.worldID);
    out.Int32(world.lastLevel);
    out.Int32(world.stars);
    out.Reference(graph.QueueList(kStarListLayout,
                                  NrbfMemberType::ArrayOf(NrbfPrimitiveType::Boolean),
                                  world.unlockedStars, writeStars));
    out.Int32(world.levelsPerWorld);
  };
  // The root skips the queue: it takes its id first and is written right after the header. With a
  // single world, ids then go to the world list, its array, the world, its star list, that list's
  // array and finally each star array.
  std::int32_t root = out.NewId();
  out.Header(root);
  out.Class(root, kCampaignLayout);
  out.Reference(graph.QueueList(kWorldListLayout, NrbfMemberType::Class("World", kLibrary),
                                progress.worldsList, writeWorld));
  out.Int32(progress.lastLevelUnlocked);
  // The root's last member has to be written before this, since the queued records may only follow
  // a finished one.
  graph.WriteQueued();
  out.MessageEnd();
  return out.Take();
}

Decoded<CampaignProgressData> CampaignProgressStream::Deserialize(
    std::span<const std::uint8_t> bytes) {
  Decoded<NrbfDocument> document = NrbfReader::Parse(bytes);
  if (!document) {
    return Decoded<CampaignProgressData>::Failure(document.error());
  }
  try {
    // The result holds copies, so nothing in it points into the document once this returns.
    return GraphReader(document.value()).Campaign();
  } catch (const Unreadable& unreadable) {
    return Decoded<CampaignProgressData>::Failure(unreadable.why);
  }
}

}  // namespace jelly
