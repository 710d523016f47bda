#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace jelly {

// The GL driver keeps a few blocks it allocates while starting, compiling and drawing for the
// life of the process. They are not ours to free, and the leak checker cannot even name the
// driver library they came from once it is unloaded. Under the address sanitizer, what this
// thread allocates while one of these lives is not reported as a leak; elsewhere it is nothing.
class DriverAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() {
    __lsan_disable();
  }
  ~DriverAllocations() {
    __lsan_enable();
  }
#else
  DriverAllocations() {}  // user-provided, so a guard that does nothing is not "unused"
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace jelly
