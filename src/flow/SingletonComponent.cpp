/*
 * Forwards the singleton template's needs to the world; the type test arrives as a plain function
 * pointer, so nothing here depends on the service's type.
 */
#include "flow/SingletonComponent.h"

#include "engine/World.h"

namespace jelly::singleton {

Context& ContextOf(World& world) {
  return world.context();
}

Component* FindFirst(World& world, bool (*is)(Component&)) {
  for (Component* component : world.FindObjectsOfType<Component>()) {
    if (is(*component)) {
      return component;
    }
  }
  return nullptr;
}

GameObject& CreateObject(World& world, std::string name) {
  return world.CreateObject(std::move(name));
}

void Destroy(GameObject& object) {
  object.world().Destroy(object);
}

}  // namespace jelly::singleton
