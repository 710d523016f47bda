#include "ui/levelselect/RewardedAdvert.h"

#include "engine/World.h"

namespace jelly {

namespace {

struct Slot {
  RewardedAdvert* advert = nullptr;
};

}  // namespace

RewardedAdvert* RewardedAdvert::Of(World& world) {
  return world.context().Get<Slot>().advert;
}

void RewardedAdvert::Install(World& world, RewardedAdvert* advert) {
  world.context().Get<Slot>().advert = advert;
}

}  // namespace jelly
