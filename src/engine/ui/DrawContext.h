#pragma once

#include "engine/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/SpriteAtlas.h"

namespace jelly::ui {

// What a graphic draws into and with.
struct DrawContext {
  MeshBuilder& mesh;
  FontLibrary& fonts;
  const SpriteAtlas& atlas;
  Log& log;
};

}  // namespace jelly::ui
