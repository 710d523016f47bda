/*
 * Turns the bytes of a serialized object graph into a document of objects keyed by id, or into an
 * error text. A single-use parser walks the bytes once, front to back: header, then records until
 * the end record, then a check that the root and the collected references resolve. Object records
 * recurse: reading a class or array reads its values, and a value may itself be an object record,
 * which is stored under its own id and leaves a reference in its place. Failures anywhere below
 * are thrown and become the error result at the public entry point.
 */
#include "serial/NrbfReader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace jelly {
namespace {

// Deeper nesting than this only comes from hostile input; it would otherwise exhaust the stack.
constexpr int kMaxNesting = 64;
// The unused slots a stream may hold, over all its arrays. A list's spare capacity comes as runs
// of nulls of a few bytes each; this allows any list a save of ours can have, while a crafted
// run cannot make the reader allocate gigabytes.
constexpr std::uint64_t kMaxUnusedSlots = 1 << 18;

// Carries the failure text from any depth of the recursion up to Parse, so the reading methods
// need no error returns.
struct Malformed {
  std::string why;
};

// Holds the cursor, the allowances and the half-built document for one parse. A read consumes its
// bytes by moving pos_ forward, and nothing moves it back, so the order of the read calls in each
// method is the field order of the stream.
class Parser {
 public:
  // The slot allowance is the size of the whole stream, not of what is left when an array begins,
  // and all arrays draw on it together. The bytes are only viewed, so they must outlive the
  // parser; the document gets its own copies of the texts.
  explicit Parser(std::span<const std::uint8_t> bytes)
      : bytes_(bytes), slotsLeft_(bytes.size()), unusedSlotsLeft_(kMaxUnusedSlots) {}

  // Can run once per parser, since it moves the document out at the end.
  NrbfDocument Run() {
    // The emptiness test comes first so that an empty stream gets this message and not the one
    // about ending inside a header.
    if (Remaining() == 0 ||
        Byte("a header") != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      Fail("the stream does not start with a header record");
    }
    document_.rootId = Int32("header");
    Int32("header");  // header id: only remoting calls use it
    std::int32_t major = Int32("header");
    std::int32_t minor = Int32("header");
    if (major != 1 || minor != 0) {
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    // Anything after the end record is not part of the stream, as for the .NET reader.
    for (NrbfRecordType type = RecordType(); type != NrbfRecordType::MessageEnd;
         type = RecordType()) {
      if (type == NrbfRecordType::BinaryLibrary) {
        ReadLibrary();
      } else {
        ReadObject(type);
      }
    }
    // Checks presence only. A root that is an array or a string passes here, and the document's
    // Root() then returns null.
    if (!document_.objects.contains(document_.rootId)) {
      Fail("the root object " + std::to_string(document_.rootId) + " is missing");
    }
    // References wait until all records are read because one may name an object that comes later,
    // or the object that contains it.
    for (std::int32_t id : references_) {
      if (!document_.objects.contains(id)) {
        Fail("a reference names the missing object " + std::to_string(id));
      }
    }
    return std::move(document_);
  }

 private:
  // Counts one level of object nesting for as long as it lives, so early returns in ReadObject
  // also give the level back. The 64th level is still accepted, the 65th fails.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {
      if (++parser_.nesting_ > kMaxNesting) {
        parser_.Fail("objects are nested too deeply");
      }
    }
    ~Nesting() { --parser_.nesting_; }
    // A copy would take the same level off twice.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };

  // The position is that of the next unread byte, so it lies just past a value that was read and
  // then refused. The header takes 17 bytes; a bad record type right after it, at offset 17, is
  // reported as byte 18.
  [[noreturn]] void Fail(const std::string& why) const {
    throw Malformed{"at byte " + std::to_string(pos_) + ": " + why};
  }

  std::size_t Remaining() const { return bytes_.size() - pos_; }

  // Compares with what is left instead of adding count to pos_, so a huge count cannot wrap around
  // and pass.
  void Need(std::size_t count, const char* what) const {
    if (count > Remaining()) {
      Fail(std::string("the stream ends inside ") + what);
    }
  }

  // Assembles a little-endian number of up to 8 bytes: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
  // Unread high bits stay zero, so a one-byte FF becomes 255 and signed types must be narrowed by
  // whoever uses the bits.
  std::uint64_t Bits(std::size_t count, const char* what) {
    Need(count, what);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i) {
      bits |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    }
    pos_ += count;
    return bits;
  }

  std::uint8_t Byte(const char* what) { return static_cast<std::uint8_t>(Bits(1, what)); }

  // Narrowing to 32 unsigned bits before the signed cast makes FF FF FF FF come out as -1, which
  // the callers' negative checks rely on.
  std::int32_t Int32(const char* what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4, what)));
  }

  // A count of things that each take at least `bytesEach` bytes of what follows.
  std::int32_t Count(const char* what, std::size_t bytesEach) {
    std::int32_t count = Int32(what);
    if (count < 0) {
      Fail(std::string("negative ") + what);
    }
    // Multiplies in 64 bits, where a 31-bit count times a few bytes cannot overflow.
    if (static_cast<std::uint64_t>(count) * bytesEach > Remaining()) {
      Fail(std::string(what) + " is larger than the rest of the stream");
    }
    return count;
  }

  // Array slots are charged for what the stream really holds: each value written out against
  // the stream's size (it takes a byte at least), the unused slots of null runs against their
  // own allowance. Runs of nulls are the only way to fill many slots with few bytes.
  void TakeSlots(std::uint64_t slots) {
    // Tested before subtracting, because the unsigned allowance would otherwise wrap to a huge
    // number.
    if (slots > slotsLeft_) {
      Fail("the arrays hold more slots than the stream has bytes");
    }
    slotsLeft_ -= slots;
  }
  void TakeUnusedSlots(std::uint64_t slots) {
    if (slots > unusedSlotsLeft_) {
      Fail("the arrays hold more slots than the stream has bytes, beyond " +
           std::to_string(kMaxUnusedSlots) + " unused ones");
    }
    unusedSlotsLeft_ -= slots;
  }

  // The length comes in groups of seven bits, lowest first, with the high bit meaning that another
  // byte follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
  std::string LengthPrefixedString(const char* what) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t part = Byte(what);
      // The fifth byte may add only three bits, which keeps the length within 31 bits. The test
      // also refuses a continuation bit here, so the loop ends after five bytes at most.
      if (shift == 28 && part > 0x07) {
        Fail(std::string("the length of ") + what + " is out of range");
      }
      length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) {
        break;
      }
    }
    // Must precede the copy, which reads straight from the buffer without further checks.
    Need(length, what);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  // Lets the end record through, since Run needs to see it. Where a value or object is expected
  // instead, ReadObject refuses it.
  NrbfRecordType RecordType() {
    if (Remaining() == 0) {
      Fail("the stream ends before its end record");
    }
    std::uint8_t type = Byte("a record type");
    if (type > static_cast<std::uint8_t>(NrbfRecordType::ArraySingleString) ||
        type == static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      Fail("unexpected record type " + std::to_string(type));
    }
    return static_cast<NrbfRecordType>(type);
  }

  NrbfPrimitiveType PrimitiveType() {
    std::uint8_t type = Byte("a primitive type");
    // 0 and 4 have no enumerator, and Null and String are refused although they have one, so
    // Primitive is not asked to read either.
    if (type == 0 || type == 4 || type >= static_cast<std::uint8_t>(NrbfPrimitiveType::Null)) {
      Fail("invalid primitive type " + std::to_string(type));
    }
    return static_cast<NrbfPrimitiveType>(type);
  }

  // For fixed-size types this is the exact size, and Primitive reads that many bytes. A new type
  // wider than one byte therefore needs its own case, or the cursor would go out of step.
  static std::size_t MinimumSize(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Int16:
      case NrbfPrimitiveType::UInt16:
        return 2;
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::UInt32:
      case NrbfPrimitiveType::Single:
        return 4;
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::UInt64:
      case NrbfPrimitiveType::Double:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime:
        return 8;
      default:
        return 1;  // Boolean, Byte, SByte; Char and Decimal take at least one byte
    }
  }

  // Char and Decimal keep their content as text and leave the bits at zero; the other types do the
  // reverse.
  NrbfValue Primitive(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Char:
        return NrbfValue::Primitive(type, 0, Utf8Char());
      case NrbfPrimitiveType::Decimal:
        return NrbfValue::Primitive(type, 0, LengthPrefixedString("a decimal"));
      default:
        return NrbfValue::Primitive(type, Bits(MinimumSize(type), "a primitive value"));
    }
  }

  // The lead byte decides the length: C3 announces two bytes, so C3 A9 is taken as one character.
  // Leads 80 to C1 and F5 upwards are refused, as they cannot begin a valid UTF-8 character.
  std::string Utf8Char() {
    std::uint8_t lead = Byte("a character");
    std::size_t length = 0;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
    } else {
      Fail("invalid character");
    }
    std::string text(1, static_cast<char>(lead));
    for (std::size_t i = 1; i < length; ++i) {
      std::uint8_t next = Byte("a character");
      if ((next & 0xC0) != 0x80) {
        Fail("invalid character");
      }
      text.push_back(static_cast<char>(next));
    }
    return text;
  }

  // Libraries, unlike objects, cannot be referred to ahead of their record: the name is copied
  // into the type or class description at once.
  const std::string& LibraryName(std::int32_t id) {
    auto found = document_.libraries.find(id);
    if (found == document_.libraries.end()) {
      Fail("library " + std::to_string(id) + " is used before its record");
    }
    return found->second;
  }

  void ReadLibrary() {
    std::int32_t id = Int32("a library record");
    std::string name = LengthPrefixedString("a library name");
    if (!document_.libraries.emplace(id, std::move(name)).second) {
      Fail("library " + std::to_string(id) + " is defined twice");
    }
  }

  NrbfBinaryType BinaryType() {
    std::uint8_t kind = Byte("a member type");
    if (kind > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      Fail("invalid member type " + std::to_string(kind));
    }
    return static_cast<NrbfBinaryType>(kind);
  }

  // The extra information that follows a member type, read into `type`.
  void TypeInfo(NrbfMemberType& type) {
    // What is read here must match the kind exactly, since the next field starts right behind it.
    // An unread extra would be taken for the next type's data.
    switch (type.kind) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        type.primitive = PrimitiveType();
        break;
      case NrbfBinaryType::SystemClass:
        type.className = LengthPrefixedString("a class name");
        break;
      case NrbfBinaryType::Class:
        type.className = LengthPrefixedString("a class name");
        type.library = LibraryName(Int32("a library id"));
        break;
      default:  // strings, objects and their arrays carry nothing more
        break;
    }
  }

  // Called once an object's contents are complete, so objects nested in it are already in the map
  // by then. Classes, arrays and strings share this one id space.
  void Define(std::int32_t id, NrbfObject object) {
    if (!document_.objects.emplace(id, std::move(object)).second) {
      Fail("object " + std::to_string(id) + " is defined twice");
    }
  }

  // Reads the object record whose type byte has just been read and returns the object's id.
  std::int32_t ReadObject(NrbfRecordType type) {
    // Inline objects come back here through ReadRecordValues, so this one guard bounds the whole
    // recursion.
    Nesting nesting(*this);
    switch (type) {
      case NrbfRecordType::ClassWithId: {
        std::int32_t id = Int32("a class record");
        std::int32_t metadataId = Int32("a class record");
        // Finds descriptions from full class records only; an instance read through this case does
        // not register its own id as a description.
        auto metadata = metadata_.find(metadataId);
        if (metadata == metadata_.end()) {
          Fail("class record " + std::to_string(id) + " names the unknown class description " +
               std::to_string(metadataId));
        }
        return ReadClassValues(id, metadata->second);
      }
      case NrbfRecordType::SystemClassWithMembers:
        return ReadClass(false, false);
      case NrbfRecordType::ClassWithMembers:
        return ReadClass(false, true);
      case NrbfRecordType::SystemClassWithMembersAndTypes:
        return ReadClass(true, false);
      case NrbfRecordType::ClassWithMembersAndTypes:
        return ReadClass(true, true);
      case NrbfRecordType::BinaryObjectString: {
        std::int32_t id = Int32("a string record");
        Define(id, NrbfString{LengthPrefixedString("a string")});
        return id;
      }
      case NrbfRecordType::BinaryArray:
        return ReadBinaryArray();
      case NrbfRecordType::ArraySinglePrimitive:
        return ReadSingleArray(std::nullopt);
      case NrbfRecordType::ArraySingleObject:
        return ReadSingleArray(NrbfBinaryType::Object);
      case NrbfRecordType::ArraySingleString:
        return ReadSingleArray(NrbfBinaryType::String);
      default:
        Fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand here");
    }
  }

  std::int32_t ReadClass(bool typed, bool hasLibrary) {
    auto info = std::make_shared<NrbfClassInfo>();
    std::int32_t id = Int32("a class record");
    info->name = LengthPrefixedString("a class name");
    // A member name takes at least its length byte, hence one byte each.
    std::int32_t count = Count("member count", 1);
    for (std::int32_t i = 0; i < count; ++i) {
      info->memberNames.push_back(LengthPrefixedString("a member name"));
    }
    if (typed) {
      // The stream lists the kinds of all members first and their extra information afterwards, so
      // the two loops cannot be merged.
      for (std::int32_t i = 0; i < count; ++i) {
        info->memberTypes.push_back(NrbfMemberType::OfKind(BinaryType()));
      }
      for (NrbfMemberType& type : info->memberTypes) {
        TypeInfo(type);
      }
    }
    if (hasLibrary) {
      info->library = LibraryName(Int32("a library id"));
    }
    // Known before the values are read: an object nested in them may share the description.
    if (!metadata_.emplace(id, info).second) {
      Fail("class description " + std::to_string(id) + " is defined twice");
    }
    return ReadClassValues(id, std::move(info));
  }

  // Shared by full class records and by later instances that reuse a description. Adds exactly one
  // value per member, which Member() needs when it uses a name's index to pick the value.
  std::int32_t ReadClassValues(std::int32_t id, std::shared_ptr<const NrbfClassInfo> info) {
    NrbfClass object{std::move(info), {}};
    // Goes through object.info because the parameter has just been moved from.
    const NrbfClassInfo& layout = *object.info;
    // A few bytes can reuse a description with very many members, so the reservation is also
    // limited by the bytes left; a value takes at least one.
    object.values.reserve(std::min(layout.memberNames.size(), Remaining()));
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
      // Members declared primitive are written bare, without a record type byte. Other members,
      // and all members of an untyped class, are full records.
      if (!layout.memberTypes.empty() && layout.memberTypes[i].kind == NrbfBinaryType::Primitive) {
        object.values.push_back(Primitive(layout.memberTypes[i].primitive));
      } else {
        ReadRecordValues(object.values, 1, false);
      }
    }
    Define(id, std::move(object));
    return id;
  }

  std::int32_t ReadBinaryArray() {
    std::int32_t id = Int32("an array record");
    std::uint8_t shape = Byte("an array record");
    if (shape > static_cast<std::uint8_t>(NrbfArrayType::RectangularOffset)) {
      Fail("invalid array shape " + std::to_string(shape));
    }
    NrbfArray array;
    array.shape = static_cast<NrbfArrayType>(shape);
    // Each dimension has a four-byte length still to come.
    std::int32_t rank = Count("array rank", 4);
    bool rectangular = array.shape == NrbfArrayType::Rectangular ||
                       array.shape == NrbfArrayType::RectangularOffset;
    if (rank == 0 || (!rectangular && rank != 1)) {
      Fail("invalid array rank " + std::to_string(rank));
    }
    std::uint64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      std::int32_t length = Int32("an array length");
      if (length < 0) {
        Fail("negative array length");
      }
      array.lengths.push_back(length);
      // Capped so the product cannot overflow; more slots than the cap cannot be filled anyway.
      total = std::min<std::uint64_t>(total * static_cast<std::uint64_t>(length),
                                      bytes_.size() + kMaxUnusedSlots + 1);
    }
    // Relies on the enum order: the three shapes with offsets are the last ones, from 3 to 5.
    bool offsets = array.shape >= NrbfArrayType::SingleOffset;
    for (std::int32_t i = 0; i < rank; ++i) {
      array.lowerBounds.push_back(offsets ? Int32("an array lower bound") : 0);
    }
    array.elementType = NrbfMemberType::OfKind(BinaryType());
    TypeInfo(array.elementType);
    ReadElements(array, total);
    Define(id, std::move(array));
    return id;
  }

  // ArraySinglePrimitive when `kind` is empty (the element type follows), else the object or
  // string array.
  std::int32_t ReadSingleArray(std::optional<NrbfBinaryType> kind) {
    std::int32_t id = Int32("an array record");
    std::int32_t length = Int32("an array length");
    if (length < 0) {
      Fail("negative array length");
    }
    NrbfArray array;
    array.lengths = {length};
    array.lowerBounds = {0};
    // The element type byte follows the length, and it is read only when no kind was given.
    array.elementType = kind ? NrbfMemberType::OfKind(*kind) : NrbfMemberType::Of(PrimitiveType());
    ReadElements(array, static_cast<std::uint64_t>(length));
    Define(id, std::move(array));
    return id;
  }

  void ReadElements(NrbfArray& array, std::uint64_t count) {
    if (array.elementType.kind != NrbfBinaryType::Primitive) {
      ReadRecordValues(array.elements, count, true);
      return;
    }
    // Charging the slots first bounds count by the stream's size, so the multiplication in the
    // next check cannot overflow. Both checks must pass before memory is reserved.
    TakeSlots(count);
    Need(count * MinimumSize(array.elementType.primitive), "an array");
    array.elements.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      array.elements.push_back(Primitive(array.elementType.primitive));
    }
  }

  // Reads records that fill `slots` values: nulls, references, boxed primitives or objects
  // written in place. Runs of nulls are allowed only inside arrays.
  void ReadRecordValues(std::vector<NrbfValue>& out, std::uint64_t slots, bool inArray) {
    // Counts slots, not records: one null run may fill many, and a library record none.
    while (slots > 0) {
      NrbfRecordType type = RecordType();
      // Class members are not charged, and null runs are charged to their own allowance further
      // down.
      if (inArray && type != NrbfRecordType::BinaryLibrary &&
          type != NrbfRecordType::ObjectNullMultiple256 &&
          type != NrbfRecordType::ObjectNullMultiple) {
        TakeSlots(1);
      }
      switch (type) {
        case NrbfRecordType::BinaryLibrary:
          ReadLibrary();
          // Leaves the slot open: a library record may stand just before the object that needs it.
          continue;
        case NrbfRecordType::ObjectNull:
          out.push_back(NrbfValue::Null());
          --slots;
          break;
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
          std::int64_t run = type == NrbfRecordType::ObjectNullMultiple256 ? Byte("a null run")
                                                                           : Int32("a null run");
          // The sign is checked before the cast, which would turn a negative run into a huge one.
          // A run may not go past the end of the array: with 2 slots left, a run of 3 fails.
          if (!inArray || run <= 0 || static_cast<std::uint64_t>(run) > slots) {
            Fail("invalid run of nulls");
          }
          TakeUnusedSlots(static_cast<std::uint64_t>(run));
          out.insert(out.end(), static_cast<std::size_t>(run), NrbfValue::Null());
          slots -= static_cast<std::uint64_t>(run);
          break;
        }
        case NrbfRecordType::MemberReference: {
          std::int32_t id = Int32("a reference");
          references_.push_back(id);
          out.push_back(NrbfValue::Reference(id));
          --slots;
          break;
        }
        case NrbfRecordType::MemberPrimitiveTyped:
          out.push_back(Primitive(PrimitiveType()));
          --slots;
          break;
        default:
          // The nested object is already stored when its id comes back, so it need not join the
          // references to be checked later.
          out.push_back(NrbfValue::Reference(ReadObject(type)));
          --slots;
          break;
      }
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  // Both allowances only shrink during a parse; nothing is given back when an array ends.
  std::uint64_t slotsLeft_;
  std::uint64_t unusedSlotsLeft_;
  int nesting_ = 0;
  NrbfDocument document_;
  // Descriptions by the id of the class record that introduced them, shared with the objects that
  // use them.
  std::map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> metadata_;
  // Ids from reference records in reading order, duplicates included, for the check at the end of
  // Run.
  std::vector<std::int32_t> references_;
};

}  // namespace

// A failure drops the parser together with its partly filled document, so only the message gets
// out.
Decoded<NrbfDocument> NrbfReader::Parse(std::span<const std::uint8_t> bytes) {
  try {
    return Parser(bytes).Run();
  } catch (const Malformed& malformed) {
    return Decoded<NrbfDocument>::Failure(malformed.why);
  }
}

}  // namespace jelly
