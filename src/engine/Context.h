#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace jelly {

// The per-world home of what would otherwise be static state (input, the level state, the grid
// origin, the live campaign...). Each value is created on first use and lives as long as its
// world, so several worlds can run side by side, even on separate threads.
class Context {
 public:
  template <class T>
  T& Get() {
    auto& slot = values_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_shared<T>();
    }
    return *static_cast<T*>(slot.get());
  }

  template <class T>
  T* TryGet() const {
    auto it = values_.find(std::type_index(typeid(T)));
    return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  template <class T>
  void Reset() {
    values_.erase(std::type_index(typeid(T)));
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace jelly
