/*
 * Maps integer cells to lists of item numbers through an open-addressing hash table whose slots
 * hold a packed key and an index into the bucket list. Insert and Erase share a lookup that
 * creates absent cells and may enlarge the table, while At only probes. Slots are never vacated,
 * so probing needs no deletion markers.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <bit>

namespace jelly {

// Each axis is shifted to 0..2^21-2 and takes 21 bits, so an in-range key leaves bit 63 clear and
// cannot equal kEmpty.
std::uint64_t SpatialGrid::Key(const glm::ivec3& cell) {
  constexpr std::uint64_t kMask = (1ULL << 21) - 1;
  const auto pack = [](int v) { return static_cast<std::uint64_t>(v + kCellRange) & kMask; };
  return pack(cell.x) | (pack(cell.y) << 21) | (pack(cell.z) << 42);
}

// Needs a non-empty table with a free slot, or the search for an absent key would not end.
std::size_t SpatialGrid::Probe(std::uint64_t key) const {
  // Fibonacci hashing spreads neighbouring cells over the table; linear probing from there.
  const std::size_t mask = keys_.size() - 1;
  std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
  while (keys_[i] != key && keys_[i] != kEmpty) {
    i = (i + 1) & mask;
  }
  return i;
}

void SpatialGrid::Grow() {
  const std::vector<std::uint64_t> oldKeys = std::move(keys_);
  const std::vector<std::uint32_t> oldBuckets = std::move(bucketOf_);
  const std::size_t size = std::max<std::size_t>(64, oldKeys.size() * 2);
  keys_.assign(size, kEmpty);
  // The top bits of the hash pick the slot: 64 slots give a shift of 58, leaving 6 bits.
  shift_ = 64 - std::countr_zero(size);
  bucketOf_.assign(size, 0);
  for (std::size_t i = 0; i < oldKeys.size(); ++i) {
    if (oldKeys[i] != kEmpty) {
      const std::size_t j = Probe(oldKeys[i]);
      keys_[j] = oldKeys[i];
      bucketOf_[j] = oldBuckets[i];
    }
  }
}

std::vector<std::uint32_t>& SpatialGrid::Bucket(const glm::ivec3& cell) {
  // Keep the table at most half full so probes stay short.
  if ((buckets_.size() + 1) * 2 > keys_.size()) {
    Grow();
  }
  const std::uint64_t key = Key(cell);
  const std::size_t i = Probe(key);
  if (keys_[i] == kEmpty) {
    keys_[i] = key;
    bucketOf_[i] = static_cast<std::uint32_t>(buckets_.size());
    buckets_.emplace_back();
  }
  // The reference holds only until another cell is created, which may reallocate buckets_.
  return buckets_[bucketOf_[i]];
}

void SpatialGrid::Insert(std::uint32_t item, const glm::ivec3& lo, const glm::ivec3& hi) {
  for (int z = lo.z; z <= hi.z; ++z) {
    for (int y = lo.y; y <= hi.y; ++y) {
      for (int x = lo.x; x <= hi.x; ++x) {
        Bucket({x, y, z}).push_back(item);
      }
    }
  }
}

// The box must cover the one given to Insert, or the item stays behind in the cells left out.
void SpatialGrid::Erase(std::uint32_t item, const glm::ivec3& lo, const glm::ivec3& hi) {
  for (int z = lo.z; z <= hi.z; ++z) {
    for (int y = lo.y; y <= hi.y; ++y) {
      for (int x = lo.x; x <= hi.x; ++x) {
        std::erase(Bucket({x, y, z}), item);
      }
    }
  }
}

std::span<const std::uint32_t> SpatialGrid::At(const glm::ivec3& cell) const {
  if (keys_.empty()) {
    return {};
  }
  const std::size_t i = Probe(Key(cell));
  if (keys_[i] == kEmpty) {
    return {};
  }
  return buckets_[bucketOf_[i]];
}

}  // namespace jelly
