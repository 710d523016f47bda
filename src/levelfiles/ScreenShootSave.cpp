/*
 * Takes a level's thumbnail through the camera it is attached to and writes it as a JPEG.
 * TakeScreenShot drives it: Thumbnail changes the camera for one picture, Render calls the
 * function kept in the world's Capture context, and SaveScrenShot encodes and writes the result.
 * SetRenderer has to run first, or no picture is made.
 */
#include "levelfiles/ScreenShootSave.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "image/PictureFile.h"
#include "levelfiles/MySerialize.h"
#include "savefiles/PlayerFiles.h"

namespace jelly {

// SaveScrenShot creates folderPath but writes to the path MySerialize::ImageFile gives, so the two
// constants have to agree.
static_assert(ScreenShootSave::folderPath == MySerialize::folderImgPath);

void ScreenShootSave::SetRenderer(World& world,
                                  std::function<Image(const Camera&, glm::ivec2)> render) {
  world.context().Get<Capture>().render = std::move(render);
}

ScreenShootSave::Shot ScreenShootSave::TakeScreenShot(std::string_view name) {
  levelName = name;
  Shot shot = Shot::Failed;
  if (Camera* camera = gameObject().GetComponent<Camera>()) {
    if (!world().context().Get<Capture>().render) {
      world().log().Warning("No renderer: the level \"" + levelName +
                            "\" is saved without a picture");
      shot = Shot::NoPicture;
    } else {
      shot = SaveScrenShot(Thumbnail(*camera)) ? Shot::Saved : Shot::Failed;
    }
  } else {
    world().log().Error("No camera to take the thumbnail of \"" + levelName + "\" with");
  }
  // Comes last, after every use of levelName in this call, and on the failing paths too, so one
  // call uses the behaviour up.
  world().DestroyComponent(*this);
  return shot;
}

Image ScreenShootSave::Thumbnail(Camera& camera) {
  const std::uint32_t mask = camera.cullingMask();
  camera.SetCullingMask(mask & ~Layers::Bit(Layers::kUI));
  // Dividing the size by 1.5 narrows the view: a size of 6 becomes 4, and the multiplication below
  // brings back 6.
  camera.SetOrthographicSize(camera.orthographicSize() / kZoom);
  Image picture = Render(camera);
  camera.SetCullingMask(mask);
  camera.SetOrthographicSize(camera.orthographicSize() * kZoom);
  return picture;
}

Image ScreenShootSave::ScreenShot(Camera& camera) {
  return Render(camera);
}

Image ScreenShootSave::Render(Camera& camera) {
  const auto& render = camera.world().context().Get<Capture>().render;
  if (!render) {
    return {};
  }
  const auto previousTarget = camera.targetSize();
  camera.SetTargetSize(kSize);
  Image picture = render(camera, kSize);
  camera.SetTargetSize(previousTarget);
  return picture;
}

bool ScreenShootSave::SaveScrenShot(const Image& render) {
  const FileSystem* files = PlayerFiles::Of(world());
  if (render.empty() || files == nullptr || !files->CreateFolder(folderPath, world().log())) {
    return false;
  }
  const std::string jpeg = PictureFile::EncodeJpeg(render);
  if (jpeg.empty()) {
    world().log().Error("The picture of \"" + levelName + "\" could not be encoded");
    return false;
  }
  return files->WriteText(MySerialize::ImageFile(levelName), jpeg, world().log());
}

}  // namespace jelly
