#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/RenderSettings.h"
#include "render/GpuMesh.h"
#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"
#include "render/StaticBatch.h"

namespace jelly {

class World;

// What the last frame cost the driver.
struct RenderStats {
  int drawCalls = 0;
  std::size_t triangles = 0;
};

// Draws a world through a camera with GLES 3.0: every active, enabled MeshRenderer, LineRenderer
// and ParticleSystem on a layer the camera sees, lit by the world's RenderSettings, over the
// camera's background colour or the settings' sky. Opaque meshes go first, one instanced call
// per mesh; objects under a Silhouette after the rest, with their hidden parts drawn through
// what hides them; then see-through ones (a material alpha below 1) far to near, blended; then
// beams and particles. Its shaders build at the first draw, or at Prepare, so a start whose
// first frame has no stage shows it without waiting for the compiler. Needs a current GL
// context for its whole life.
class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Builds the shaders unless they are built; false (logged the first time) when they do not.
  bool Prepare(Log& log);
  // Into the window's framebuffer of the given drawable size. Nothing is drawn, here or into
  // a target, when the shaders do not build.
  void RenderToScreen(World& world, const Camera& camera, glm::ivec2 size);
  // Into an offscreen target; the view takes the target's shape.
  void Render(World& world, const Camera& camera, const RenderTarget& target);
  // Fills the window's framebuffer, or `target` when there is one, with a colour: a screen
  // with no camera shows only its interface over it.
  static void Clear(const glm::vec4& colour, glm::ivec2 size, const RenderTarget* target);

  // Draws the camera into a fresh offscreen target of the given size and reads it back (a
  // thumbnail, say); an empty image (logged to the camera's world) when no target can be made
  // or the shaders do not build.
  Image Capture(const Camera& camera, glm::ivec2 size);

  // Meshes uploaded and still alive (for tests).
  std::size_t cachedMeshCount() const { return meshes_.size(); }
  const RenderStats& lastFrameStats() const { return stats_; }

 private:
  struct CachedMesh {
    std::weak_ptr<const Mesh> source;
    std::unique_ptr<GpuMesh> gpu;  // null for a mesh that could not be uploaded
    std::uint64_t firstFrame;      // when it was uploaded
  };
  // A mesh that has lived this many frames is taken to stay: meshes rebuilt every frame (the
  // jelly's wobble) would only make the batch rebuild with them.
  static constexpr std::uint64_t kSettledFrames = 8;
  bool Settled(const Mesh& mesh) const;

  void Draw(World& world, const Camera& camera, glm::ivec2 size);
  void DrawSky(const RenderSettings& settings);
  void DrawMeshes(World& world, const Camera& camera, const glm::mat4& viewProjection);
  // The hidden parts of the meshes under a Silhouette, before the meshes themselves.
  void DrawSilhouettes(const std::vector<std::pair<const GpuMesh*, MeshInstance>>& kept,
                       const Camera& camera, const glm::mat4& viewProjection);
  // Every active LineRenderer the camera sees, as camera-facing ribbons.
  void DrawLines(World& world, const Camera& camera);
  // Every live particle the camera sees, as camera-facing quads, unlit and blended.
  void DrawParticles(World& world, const Camera& camera);
  // A mesh built for this frame only, drawn once where it stands.
  void DrawOnce(const Mesh& mesh, bool unlit);
  void Submit(const GpuMesh& gpu, const std::vector<MeshInstance>& instances);
  // Problems go to the log of the world being drawn.
  const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh, Log& log);
  void ForgetDeadMeshes();

  std::unique_ptr<ShaderProgram> program_;
  std::unique_ptr<ShaderProgram> silhouetteProgram_;
  bool programsTried_ = false;
  // Keyed by address; the weak pointer tells a live mesh from a new one at a freed address.
  std::unordered_map<const Mesh*, CachedMesh> meshes_;

  RenderStats stats_;
  std::uint64_t frame_ = 0;
  StaticBatch batch_;

  struct Uniforms {
    GLint viewProjection;
    GLint unlit;
    GLint toLight;
    GLint lightColor;
    GLint ambientSky;
    GLint ambientEquator;
    GLint ambientGround;
  } uniforms_{};
  struct SilhouetteUniforms {
    GLint viewProjection;
    GLint toCamera;
  } silhouetteUniforms_{};
};

}  // namespace jelly
