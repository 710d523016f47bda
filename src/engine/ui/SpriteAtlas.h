#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/Log.h"
#include "engine/ui/Geometry.h"

namespace jelly::ui {

// A picture of the interface atlas. Sizes and borders are 1x pixels, which are canvas units.
struct Sprite {
  // Texture area (min is the top-left corner), the same on every resolution of the atlas.
  Rect uv;
  glm::vec2 size{0.0f};
  // Nine-slice borders: left, top, right, bottom; all 0 for a plain picture.
  glm::vec4 border{0.0f};
  bool sliced() const { return border != glm::vec4(0.0f); }
};

// The interface's pictures, packed by the art tools into data/ui/atlas/: ui.json describes
// them ({"size":[W,H],"sprites":{"name":{"rect":[x,y,w,h],"slice":[l,t,r,b]}}}, 1x pixels) and
// ui@1x.png, ui@2x.png and ui@4x.png hold them at three resolutions of the same layout.
class SpriteAtlas {
 public:
  static constexpr int kScales[] = {1, 2, 4};

  // Reads the description; false (logged) when it is missing or malformed, and the atlas then
  // has no sprites.
  bool Load(const std::filesystem::path& folder, Log& log);
  // From a description already in memory (tests build small atlases this way).
  bool Parse(std::string_view json, const std::filesystem::path& folder, Log& log);

  bool loaded() const { return !sprites_.empty(); }
  // Null for an unknown name (logged once per name).
  const Sprite* Find(std::string_view name, Log& log) const;
  // Null for an unknown name, silently.
  const Sprite* Get(std::string_view name) const;

  // The resolution to sample at `scale` pixels per unit: the smallest one at least as sharp.
  static int PickScale(float scale);
  // The same among the pages that fit in textures of `largestTexture` pixels a side (a driver
  // may take no more than 2048), or the smallest page when none does.
  int PickScale(float scale, int largestTexture) const;
  // The picture of that resolution.
  std::filesystem::path PagePath(int scale) const;

 private:
  std::filesystem::path folder_;
  // The 1x page's size in pixels.
  glm::vec2 size_{0.0f};
  std::map<std::string, Sprite, std::less<>> sprites_;
  mutable std::map<std::string, bool, std::less<>> reportedMissing_;
};

}  // namespace jelly::ui
