/*
 * Checks that a created object is counted at once, before any Step.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

TEST(World, CreatesObjects) {
  jelly::World w;
  w.CreateObject("a");
  EXPECT_EQ(w.objectCount(), 1u);
}
