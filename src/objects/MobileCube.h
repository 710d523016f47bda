#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ElevatorSwitch.h"
#include "core/MovingCarrier.h"
#include "engine/Component.h"
#include "objects/ColourIds.h"

namespace jelly {

class GameObject;
class MeshRenderer;

// An elevator: a cube travelling between its origin and its end when tapped. Elevators of one
// colour group (0 included) move together. A piece on top rides along; coming down it stops on
// what lies below and turns back on the player, going up it stops under the block above.
class MobileCube : public Component, public MovingCarrier, public ElevatorSwitch {
 public:
  enum class E_POSITIONS { START = 0, END = 1 };
  using Markers = ColourIds::Markers;

  static constexpr float velocity = 3.0f;

  MobileCube() = default;
  explicit MobileCube(const glm::vec3& travel) : travel(travel) {}

  // Sends the elevator and its group to the other end.
  void ChangeState() override;
  void Activate();
  void Desactive();
  void SetTravel(const glm::vec3& origin, const glm::vec3& end);
  // A stone door right under the elevator moves (up when push); true when the elevator cannot
  // follow it.
  bool StoneUnder(bool push);
  void searchLinkedCubes();
  void UpdateID();

  int ID() const { return information; }
  void SetID(int value) { information = value; }
  const Markers& ElevatorMaterials() const { return E_Mats; }
  void SetElevatorMaterials(const Markers& mats) { E_Mats = mats; }

  bool OnMove() const override;
  glm::vec3 Destination() const override { return destination; }
  bool OnOrigen() const;
  E_POSITIONS State() const { return state; }
  const glm::vec3& OriginPosition() const { return originPosition; }
  void SetOriginPosition(const glm::vec3& p) { originPosition = p; }
  const glm::vec3& EndPosition() const { return endPosition; }
  const std::vector<MobileCube*>& LinkedCubes() const { return linkedCubes; }

  // The object's first renderer is the elevator, its second the colour marker, shown for the
  // ids 1 to 4 only.
  static void ShowMarker(GameObject& elevator, const Markers& mats, int id);

  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void GoTo(E_POSITIONS to, const glm::vec3& target);
  void CheckBelow();
  void CheckAbove();
  glm::vec3 position() const;

  E_POSITIONS state = E_POSITIONS::START;
  std::vector<MobileCube*> linkedCubes;
  glm::vec3 originPosition{0.0f};
  glm::vec3 endPosition{0.0f};
  glm::vec3 destination{0.0f};
  glm::vec3 travel{0.0f};
  int information = 0;
  Markers E_Mats = ColourIds::ElevatorMarkers();
  std::string audioFx = "AudioEvents/InteractFx";
};

}  // namespace jelly
