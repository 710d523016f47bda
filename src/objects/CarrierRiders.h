#pragma once

namespace jelly {

class Transform;

// The piece that rides on an elevator or a stone door.
class CarrierRiders {
 public:
  // Attaches a piece standing on top of `carrier` (probed from 0.8 up, 0.3 long); true when
  // anything at all stands there.
  static bool Attach(Transform& carrier);
  // Lets go of the carrier's riders once the carrier has stopped.
  static void Release(Transform& carrier);
};

}  // namespace jelly
