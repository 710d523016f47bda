#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

// Hash of integer cells to the items binned there. Cells are created on first use and kept,
// so a moving item leaves empty cells behind rather than churning the table.
class SpatialGrid {
 public:
  // Cell coordinates must lie within +-kCellRange on every axis.
  static constexpr int kCellRange = (1 << 20) - 1;

  // Bins `item` into every cell of the inclusive box [lo, hi].
  void Insert(std::uint32_t item, const glm::ivec3& lo, const glm::ivec3& hi);
  void Erase(std::uint32_t item, const glm::ivec3& lo, const glm::ivec3& hi);
  // The items in one cell, in insertion order.
  std::span<const std::uint32_t> At(const glm::ivec3& cell) const;

 private:
  static std::uint64_t Key(const glm::ivec3& cell);
  std::size_t Probe(std::uint64_t key) const;
  std::vector<std::uint32_t>& Bucket(const glm::ivec3& cell);
  void Grow();

  static constexpr std::uint64_t kEmpty = ~0ULL;
  std::vector<std::uint64_t> keys_;  // a power of two in size
  int shift_ = 64;
  std::vector<std::uint32_t> bucketOf_;
  std::vector<std::vector<std::uint32_t>> buckets_;
};

}  // namespace jelly
