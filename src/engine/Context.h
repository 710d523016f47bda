#pragma once

#include <memory>
#include <unordered_map>

namespace jelly {

// A key per class that is cheap to hash and compare: the address of a variable each class has
// one of (std::type_index hashes and compares the class names).
using TypeKey = const void*;
template <class T>
struct TypeTag {
  static constexpr char id = 0;
};
template <class T>
constexpr TypeKey KeyOf() {
  return &TypeTag<T>::id;
}

// The per-world home of what would otherwise be static state (input, the level state, the grid
// origin, the live campaign...). Each value is created on first use and lives as long as its
// world, so several worlds can run side by side, even on separate threads.
class Context {
 public:
  template <class T>
  T& Get() {
    auto& slot = values_[KeyOf<T>()];
    if (!slot) {
      slot = std::make_shared<T>();
    }
    return *static_cast<T*>(slot.get());
  }

  template <class T>
  T* TryGet() const {
    auto it = values_.find(KeyOf<T>());
    return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  template <class T>
  void Reset() {
    values_.erase(KeyOf<T>());
  }

 private:
  std::unordered_map<TypeKey, std::shared_ptr<void>> values_;
};

}  // namespace jelly
