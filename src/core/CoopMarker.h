#pragma once

namespace jelly {

// The selection marker on a player of a co-op stage.
class CoopMarker {
 public:
  virtual ~CoopMarker() = default;
  // The only player of its stage: no marker, no shield.
  virtual void NoFriends() = 0;
  // Selected: marker shown, shield hidden.
  virtual void Activate() = 0;
  // Not selected: marker hidden, shield shown.
  virtual void Desactive() = 0;
};

}  // namespace jelly
