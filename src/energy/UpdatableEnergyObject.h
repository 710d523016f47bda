#pragma once

#include <memory>

namespace jelly {

// A display of the energy state. The energy timer calls UpdateEnergyValues whenever its
// countdown text or the count changes; a display that has gone away is skipped.
class UpdatableEnergyObject {
 public:
  UpdatableEnergyObject(const UpdatableEnergyObject&) = delete;
  UpdatableEnergyObject& operator=(const UpdatableEnergyObject&) = delete;
  virtual ~UpdatableEnergyObject() = default;

  virtual void UpdateEnergyValues() = 0;

  // Expires with the display, so the timer never calls one that is gone.
  std::weak_ptr<UpdatableEnergyObject* const> Handle() const { return self_; }

 protected:
  UpdatableEnergyObject() = default;

 private:
  std::shared_ptr<UpdatableEnergyObject* const> self_ =
      std::make_shared<UpdatableEnergyObject* const>(this);
};

}  // namespace jelly
