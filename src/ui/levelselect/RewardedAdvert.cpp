/*
 * Keeps a plain pointer in a slot of the world's context; `Install` replaces the previous one, and
 * null clears it.
 */
#include "ui/levelselect/RewardedAdvert.h"

#include "engine/World.h"

namespace jelly {

namespace {

struct AdvertSlot {
  RewardedAdvert* advert = nullptr;
};

}  // namespace

RewardedAdvert* RewardedAdvert::Of(World& world) {
  return world.context().Get<AdvertSlot>().advert;
}

void RewardedAdvert::Install(World& world, RewardedAdvert* advert) {
  world.context().Get<AdvertSlot>().advert = advert;
}

}  // namespace jelly
