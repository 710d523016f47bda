/*
 * Keeps one LevelPictures pointer in the world's context, so each world has its own; Install
 * overwrites it without deleting the old one.
 */
#include "ui/levelselect/LevelPictures.h"

#include "engine/World.h"

namespace jelly {

namespace {

struct PicturesSlot {
  LevelPictures* pictures = nullptr;
};

}  // namespace

LevelPictures* LevelPictures::Of(World& world) {
  return world.context().Get<PicturesSlot>().pictures;
}

void LevelPictures::Install(World& world, LevelPictures* pictures) {
  world.context().Get<PicturesSlot>().pictures = pictures;
}

}  // namespace jelly
