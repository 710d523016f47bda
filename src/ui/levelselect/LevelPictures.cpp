#include "ui/levelselect/LevelPictures.h"

#include "engine/World.h"

namespace jelly {

namespace {

struct Slot {
  LevelPictures* pictures = nullptr;
};

}  // namespace

LevelPictures* LevelPictures::Of(World& world) {
  return world.context().Get<Slot>().pictures;
}

void LevelPictures::Install(World& world, LevelPictures* pictures) {
  world.context().Get<Slot>().pictures = pictures;
}

}  // namespace jelly
