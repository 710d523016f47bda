/*
 * Builds a stage that tests populate with elevators, stone doors, buttons and weights, then run
 * until it comes to rest. The constructor registers the templates first, because each placing
 * helper goes through Spawn, which instantiates by path and hands back a live object. Run steps
 * the frames and asks the two Any...Moving checks after each one. Sounds are read back afterwards
 * with Played.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "core/SoftBodyJoint.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "objects/Button.h"
#include "objects/ElevatorDoorTemplates.h"
#include "objects/MobileCube.h"
#include "objects/StoneDoor.h"
#include "support/StageFixture.h"

namespace jelly::test {

// Counts the squashes a player's soft body receives.
class CountingJoint : public Component, public SoftBodyJoint {
 public:
  // The interface demands this override; impulses are dropped because only smashes are counted.
  void FirstImpulse(const glm::vec3&) override {}
  void AddSmash() override { ++smashes; }
  int smashes = 0;
};

// A stage with the real elevators, stone doors and pressure buttons.
class ElevatorStage : public ::testing::Test, public Stage {
 protected:
  ElevatorStage() { RegisterElevatorDoorTemplates(world.templates()); }

  // The travel is set after spawning, so the cube starts at origin, which is also the first end of
  // its path.
  MobileCube& Elevator(const glm::vec3& origin, const glm::vec3& end, int id = 0) {
    MobileCube& e = *Spawn("Prefabs/Editor/MobileCube", origin).GetComponent<MobileCube>();
    e.SetTravel(origin, end);
    e.SetID(id);
    return e;
  }
  StoneDoor& Door(const glm::vec3& cell, int id = 0) {
    StoneDoor& d = *Spawn("Prefabs/Editor/StoneDoor", cell).GetComponent<StoneDoor>();
    d.SetID(id);
    return d;
  }
  Button& PlateAt(const glm::vec3& cell, int id = 0,
                  std::string_view path = "Prefabs/Editor/Button") {
    Button& b = *Spawn(path, cell).GetComponent<Button>();
    b.SetID(id);
    return b;
  }
  // The path must name a registered template, since the result is dereferenced.
  GameObject& Spawn(std::string_view path, const glm::vec3& cell) {
    GameObject* object = world.Instantiate(path, cell);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // A plain block that presses plates and blocks rays.
  GameObject& Weight(const glm::vec3& cell) { return AddBlock("Weight", cell); }
  // Runs frames until nothing on the stage moves (pieces, elevators, doors).
  void Run(int maxFrames = 600) {
    // The check follows a step, so a move must have begun by the end of the first frame. On a
    // stage at rest this returns after two frames.
    for (int i = 0; i < maxFrames; ++i) {
      Step(1);
      if (!AnyCarrierMoving() && !AnyPieceMoving()) {
        // Carriers let their riders go in the frame after they arrive.
        Step(1);
        return;
      }
    }
    // Reached only when something still moved after the last allowed frame.
    ADD_FAILURE() << "the carriers did not stop in " << maxFrames << " frames";
  }
  bool AnyCarrierMoving() const {
    for (const MobileCube* e : world.FindObjectsOfType<MobileCube>()) {
      if (e->OnMove()) {
        return true;
      }
    }
    for (const StoneDoor* d : world.FindObjectsOfType<StoneDoor>()) {
      if (d->OnMove()) {
        return true;
      }
    }
    return false;
  }
  bool AnyPieceMoving() const {
    for (const PlayerMovementManager* p : players) {
      if (p->IsMoving()) {
        return true;
      }
    }
    for (const IceCubeMovementManager* i : iceCubes) {
      if (i->IsMoving()) {
        return true;
      }
    }
    return false;
  }
  int Played(std::string_view event) const {
    // The event name must match exactly, and the count covers the whole test so far.
    return static_cast<int>(std::count(sfx.played.begin(), sfx.played.end(), event));
  }
};

// Compares by distance, so the error over all three axes together must stay under a thousandth.
MATCHER_P(NearVec, expected, "") {
  return glm::distance(arg, expected) < 1e-3f;
}

inline glm::vec3 At(const Component& c) {
  return c.transform().position();
}

}  // namespace jelly::test
