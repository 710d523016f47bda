#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace jelly {

// A vector of plain values that keeps its first N inside itself and goes to the heap only past
// them: reading a stage for a search then writes nothing into the memory its world lives in,
// which every image of the world would carry.
template <class T, std::size_t N>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

 public:
  InlineVector() = default;
  // It points into itself.
  InlineVector(const InlineVector&) = delete;
  InlineVector& operator=(const InlineVector&) = delete;

  std::size_t size() const { return size_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& operator[](std::size_t i) const { return data_[i]; }

  void push_back(const T& value) {
    if (size_ == capacity_) {
      Grow();
    }
    data_[size_++] = value;
  }
  // Drops the values from `size` on.
  void Truncate(std::size_t size) { size_ = std::min(size, size_); }

 private:
  void Grow() {
    std::vector<T> bigger(capacity_ * 2);
    std::copy(begin(), end(), bigger.begin());
    heap_ = std::move(bigger);
    data_ = heap_.data();
    capacity_ = heap_.size();
  }

  std::array<T, N> inline_;  // left uninitialised: only what is pushed is read
  std::vector<T> heap_;
  T* data_ = inline_.data();
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace jelly
