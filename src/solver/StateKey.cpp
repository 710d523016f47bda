/*
 * Turns a world's live components into a byte string that can be compared for equality. The
 * constructor gathers the values of all parts in one writer and sorts only the index ranges into
 * it; the Bytes overloads then walk those ranges class by class through Append. Class hashes come
 * from type_info, so keys are comparable only within one run of the program.
 */
#include "solver/StateKey.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/World.h"

namespace jelly {

namespace {

// Low byte first whatever the host's order: 0x01020304 becomes 04 03 02 01.
void Put(std::string& bytes, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<char>((v >> shift) & 0xffu));
  }
}

}  // namespace

StateKey::StateKey(World& world, bool withView) : writer_(withView) {
  for (const Component* part : world.LiveComponents()) {
    const std::size_t begin = writer_.values().size();
    if (part->WriteKey(writer_) != Component::KeyPart::kWritten) {
      // Drops whatever the part wrote before it declined, so the next part's range starts clean.
      writer_.Truncate(begin);
      continue;
    }
    const std::type_info& type = typeid(*part);
    parts_.push_back(Part{type.hash_code(), &type, begin, writer_.values().size()});
  }
  const KeyWriter::Values& values = writer_.values();
  // Parts that tie wrote equal values under one hash, so their order cannot change the bytes.
  std::sort(parts_.begin(), parts_.end(), [&values](const Part& a, const Part& b) {
    if (a.kind != b.kind) {
      return a.kind < b.kind;
    }
    return std::lexicographical_compare(values.begin() + a.begin, values.begin() + a.end,
                                        values.begin() + b.begin, values.begin() + b.end);
  });
}

std::string StateKey::Bytes() const {
  // Sized first, so the key is written into one block.
  std::size_t words = 0;
  for (const Part* part = parts_.begin(); part != parts_.end(); ++part) {
    // Two parts of one class with 2 and 3 values take (1 + 2 + 3) + (1 + 3) = 10 words, 40 bytes.
    words += 1 + (part->end - part->begin) +
             (part == parts_.begin() || part[-1].kind != part->kind ? 3 : 0);
  }
  std::string bytes;
  bytes.reserve(words * sizeof(std::uint32_t));
  for (const Part* from = parts_.begin(); from != parts_.end();) {
    const Part* to =
        std::find_if(from, parts_.end(), [&](const Part& part) { return part.kind != from->kind; });
    Append(bytes, from, to);
    from = to;
  }
  return bytes;
}

std::string StateKey::Bytes(const std::type_info& type) const {
  const auto from = std::find_if(parts_.begin(), parts_.end(),
                                 [&](const Part& part) { return *part.type == type; });
  const auto to =
      std::find_if(from, parts_.end(), [&](const Part& part) { return *part.type != type; });
  std::string bytes;
  if (from != to) {
    Append(bytes, from, to);
  }
  return bytes;
}

// A class's parts: its hash, how many, then each part's length and values.
void StateKey::Append(std::string& bytes, const Part* from, const Part* to) const {
  Put(bytes, static_cast<std::uint32_t>(from->kind));
  // Widened before the shift, since shifting a 32-bit size_t by 32 is undefined.
  Put(bytes, static_cast<std::uint32_t>(static_cast<std::uint64_t>(from->kind) >> 32));
  Put(bytes, static_cast<std::uint32_t>(to - from));
  for (auto part = from; part != to; ++part) {
    // The length keeps {1}, {2, 3} distinct from {1, 2}, {3}.
    Put(bytes, static_cast<std::uint32_t>(part->end - part->begin));
    for (std::size_t i = part->begin; i < part->end; ++i) {
      Put(bytes, static_cast<std::uint32_t>(writer_.values()[i]));
    }
  }
}

}  // namespace jelly
