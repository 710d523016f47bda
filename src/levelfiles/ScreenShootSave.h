#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "image/Image.h"

namespace jelly {

class Camera;

// Attached to a camera for one shot: the level's thumbnail, seen through that camera zoomed in
// and without the interface, written beside the level file.
class ScreenShootSave : public Component {
 public:
  static constexpr std::string_view folderPath = "levelsEditorImg";
  static constexpr glm::ivec2 kSize{256, 256};
  static constexpr float kZoom = 1.5f;

  // Draws a camera into an offscreen target of the given size and reads the pixels back (an
  // empty image when it cannot). Whoever owns the renderer puts it in the world's context;
  // without one, levels are saved without thumbnails.
  struct Capture {
    std::function<Image(const Camera&, glm::ivec2)> render;
  };
  static void SetRenderer(World& world, std::function<Image(const Camera&, glm::ivec2)> render);

  enum class Shot {
    Saved,      // the picture is written
    NoPicture,  // there is no renderer to make one
    Failed,     // a picture was wanted but could not be made or written
  };
  // Shoots, writes the picture, puts the camera back as it was and removes this behaviour.
  // Nothing may use the behaviour afterwards.
  Shot TakeScreenShot(std::string_view name);
  // The thumbnail `camera` takes: zoomed in, without the interface, 256 x 256, the camera put
  // back as it was afterwards; empty without a renderer in the camera's world.
  static Image Thumbnail(Camera& camera);
  // The picture the camera draws into a 256 x 256 target; empty without a renderer.
  Image ScreenShot(Camera& camera);
  bool SaveScrenShot(const Image& render);

  std::string levelName;

 private:
  static Image Render(Camera& camera);
};

}  // namespace jelly
