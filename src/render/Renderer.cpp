#include "render/Renderer.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Silhouette.h"
#include "engine/World.h"
#include "platform/DriverAllocations.h"

namespace jelly {

namespace {

constexpr const char* kStageVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = transpose(inverse(mat3(iModel))) * aNormal;
  vColor = iColor * aColor;
  gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kStageFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform float uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                            : mix(uAmbientEquator, uAmbientGround, -n.y);
  vec3 light = mix(ambient + uLightColor * max(dot(n, uToLight), 0.0), vec3(1.0), uUnlit);
  fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// The hidden parts of a silhouetted object: its own colour lifted towards white, see-through in
// the middle and brighter towards its outline, where the surface turns away from the view.
constexpr const char* kSilhouetteShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToCamera;
out vec4 fragColor;
void main() {
  float facing = abs(dot(normalize(vNormal), uToCamera));
  float rim = smoothstep(0.6, 0.95, 1.0 - facing);
  vec3 tint = mix(min(vColor.rgb * 1.15, vec3(1.0)), vec3(1.0), 0.1 + 0.75 * rim);
  fragColor = vec4(tint, 0.7 + 0.25 * rim);
}
)";

void SetVec3(GLint location, const glm::vec3& v) {
  glUniform3fv(location, 1, glm::value_ptr(v));
}

}  // namespace

bool Renderer::Prepare(Log& log) {
  if (!programsTried_) {
    programsTried_ = true;
    const DriverAllocations driver;
    program_ = ShaderProgram::Create(kStageVertexShader, kStageFragmentShader, log);
    silhouetteProgram_ = ShaderProgram::Create(kStageVertexShader, kSilhouetteShader, log);
    if (!program_ || !silhouetteProgram_) {
      program_.reset();
      silhouetteProgram_.reset();
    } else {
      const ShaderProgram& p = *program_;
      uniforms_ = {p.Uniform("uViewProjection"), p.Uniform("uUnlit"),
                   p.Uniform("uToLight"),        p.Uniform("uLightColor"),
                   p.Uniform("uAmbientSky"),     p.Uniform("uAmbientEquator"),
                   p.Uniform("uAmbientGround")};
      silhouetteUniforms_ = {silhouetteProgram_->Uniform("uViewProjection"),
                             silhouetteProgram_->Uniform("uToCamera")};
    }
  }
  return program_ != nullptr;
}

Renderer::~Renderer() = default;

void Renderer::RenderToScreen(World& world, const Camera& camera, glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Draw(world, camera, size);
}

void Renderer::Render(World& world, const Camera& camera, const RenderTarget& target) {
  target.Bind();
  Draw(world, camera, target.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Clear(const glm::vec4& colour, glm::ivec2 size, const RenderTarget* target) {
  if (target != nullptr) {
    target->Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, size.x, size.y);
  glClearColor(colour.x, colour.y, colour.z, colour.w);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::Capture(const Camera& camera, glm::ivec2 size) {
  World& world = camera.world();
  if (!Prepare(world.log())) {
    return {};
  }
  const auto target = RenderTarget::Create(size, world.log());
  if (!target) {
    return {};
  }
  Render(world, camera, *target);
  return target->ReadPixels();
}

void Renderer::Draw(World& world, const Camera& camera, glm::ivec2 size) {
  if (!Prepare(world.log())) {
    return;
  }
  world.PrepareDrawing();
  const DriverAllocations driver;
  ForgetDeadMeshes();
  ++frame_;
  stats_ = {};
  glViewport(0, 0, size.x, size.y);
  const glm::vec4& background = camera.backgroundColor();
  glClearColor(background.x, background.y, background.z, background.w);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Code-built meshes are closed but their winding is not kept consistent; draw both sides.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // See-through pieces blend their colour but leave the frame opaque where they lie over the
  // stage: a frame whose alpha they lowered shows through wherever it is shown or saved.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_STENCIL_TEST);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const RenderSettings* found = world.context().TryGet<RenderSettings>();
  const RenderSettings settings = found != nullptr ? *found : RenderSettings{};
  program_->Use();
  SetVec3(uniforms_.toLight, -glm::normalize(settings.lightDirection));
  SetVec3(uniforms_.lightColor, settings.lightColor * settings.lightIntensity);
  SetVec3(uniforms_.ambientSky, settings.ambientSky);
  SetVec3(uniforms_.ambientEquator, settings.ambientEquator);
  SetVec3(uniforms_.ambientGround, settings.ambientGround);
  if (settings.skyGradient) {
    DrawSky(settings);
  }
  const glm::mat4 viewProjection =
      camera.ProjectionMatrix(camera.AspectFor(size)) * camera.worldToCameraMatrix();
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  DrawMeshes(world, camera, viewProjection);
  DrawLines(world, camera);
  DrawParticles(world, camera);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::DrawSky(const RenderSettings& settings) {
  // A quad over the whole view in clip space, behind everything, written without depth.
  Mesh sky;
  const glm::vec3 n{0.0f, 0.0f, 1.0f};
  sky.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  sky.normals.assign(4, n);
  sky.colors = {settings.skyBottom, settings.skyBottom, settings.skyTop, settings.skyTop};
  sky.indices = {0, 1, 2, 0, 2, 3};
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
  glDepthMask(GL_FALSE);
  DrawOnce(sky, true);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawMeshes(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  // Opaque copies of one mesh share a call, and settled meshes drawn only once share the
  // static batch; silhouetted ones come after the rest of the solid stage, their hidden parts
  // first; see-through ones are drawn one by one, far to near, over everything solid, so the
  // stage shows through them.
  std::unordered_set<const MeshRenderer*> silhouetted;
  for (Silhouette* silhouette : world.FindObjectsOfType<Silhouette>()) {
    if (silhouette->isActiveAndEnabled()) {
      for (MeshRenderer* renderer :
           silhouette->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        silhouetted.insert(renderer);
      }
    }
  }
  std::vector<std::pair<const GpuMesh*, MeshInstance>> kept;
  struct Group {
    std::shared_ptr<const Mesh> mesh;
    std::vector<MeshInstance> instances;
  };
  std::unordered_map<const GpuMesh*, Group> opaque;
  struct Clear {
    float depth;
    const GpuMesh* gpu;
    MeshInstance instance;
  };
  std::vector<Clear> clear;
  const glm::mat4 toCamera = camera.worldToCameraMatrix();
  for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled() || !renderer->mesh() ||
        !camera.Sees(renderer->gameObject().layer())) {
      continue;
    }
    const GpuMesh* gpu = Upload(renderer->mesh(), world.log());
    if (gpu == nullptr) {
      continue;
    }
    const MeshInstance instance{renderer->transform().localToWorldMatrix(), renderer->color()};
    if (instance.color.w < 1.0f) {
      clear.push_back({(toCamera * instance.model[3]).z, gpu, instance});
    } else if (silhouetted.contains(renderer)) {
      kept.emplace_back(gpu, instance);
    } else {
      Group& group = opaque[gpu];
      group.mesh = renderer->mesh();
      group.instances.push_back(instance);
    }
  }
  std::vector<StaticBatch::Piece> singles;
  for (const auto& [gpu, group] : opaque) {
    if (group.instances.size() == 1 && Settled(*group.mesh)) {
      singles.push_back({group.mesh, group.instances.front()});
    } else {
      Submit(*gpu, group.instances);
    }
  }
  if (!singles.empty()) {
    Submit(batch_.Update(singles), {MeshInstance{}});
  }
  if (!kept.empty()) {
    DrawSilhouettes(kept, camera, viewProjection);
    for (const auto& [gpu, instance] : kept) {
      Submit(*gpu, {instance});
    }
  }
  if (clear.empty()) {
    return;
  }
  // The view looks down -z in camera space: the farthest has the lowest z.
  std::ranges::sort(clear, {}, &Clear::depth);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const Clear& c : clear) {
    Submit(*c.gpu, {c.instance});
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::DrawSilhouettes(const std::vector<std::pair<const GpuMesh*, MeshInstance>>& kept,
                               const Camera& camera, const glm::mat4& viewProjection) {
  // Drawn before the objects themselves, only where the stage already stands nearer: their
  // own solid draw then covers every part that is in sight. The stencil lets each pixel take
  // one layer, so folds and back faces do not pile up into a darker blot.
  silhouetteProgram_->Use();
  glUniformMatrix4fv(silhouetteUniforms_.viewProjection, 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  SetVec3(silhouetteUniforms_.toCamera, -camera.transform().forward());
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  for (const auto& [gpu, instance] : kept) {
    Submit(*gpu, {instance});
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  program_->Use();
}

void Renderer::DrawLines(World& world, const Camera& camera) {
  // Lines are glowing ribbons turned to face the camera: a solid core a quarter of the width,
  // fading out to the edges, unlit and blended over the stage. Rebuilt every frame, as beams
  // change length all the time.
  constexpr float kCore = 0.125f;  // half the core's share of the width
  const glm::vec3 toCamera = -camera.transform().forward();
  Mesh ribbons;
  const auto vertex = [&ribbons, &toCamera](const glm::vec3& p, const glm::vec4& color) {
    ribbons.positions.push_back(p);
    ribbons.normals.push_back(toCamera);
    ribbons.colors.push_back(color);
  };
  for (LineRenderer* line : world.FindObjectsOfType<LineRenderer>()) {
    const auto& points = line->positions();
    if (!line->isActiveAndEnabled() || points.size() < 2 ||
        !camera.Sees(line->gameObject().layer())) {
      continue;
    }
    // The core is solid so the beam keeps its hue over any background; the glow fades.
    const glm::vec4 core(glm::vec3(line->color()), 1.0f);
    const glm::vec4 edge(glm::vec3(line->color()), 0.0f);
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      glm::vec3 side = glm::cross(points[i + 1] - points[i], toCamera);
      if (glm::dot(side, side) < 1e-12f) {
        continue;  // seen end-on: nothing to draw
      }
      side = glm::normalize(side);
      const float w0 = glm::mix(line->startWidth(), line->endWidth(), static_cast<float>(i) / last);
      const float w1 =
          glm::mix(line->startWidth(), line->endWidth(), static_cast<float>(i + 1) / last);
      // Four strips across the ribbon: edge, core, core, edge.
      const float across[] = {-0.5f, -kCore, kCore, 0.5f};
      const auto base = static_cast<std::uint32_t>(ribbons.positions.size());
      for (float a : across) {
        const glm::vec4& color = (a == -0.5f || a == 0.5f) ? edge : core;
        vertex(points[i] + side * (a * w0), color);
        vertex(points[i + 1] + side * (a * w1), color);
      }
      for (std::uint32_t strip = 0; strip < 3; ++strip) {
        const std::uint32_t v = base + strip * 2;
        ribbons.indices.insert(ribbons.indices.end(), {v, v + 1, v + 3, v, v + 3, v + 2});
      }
    }
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawOnce(ribbons, true);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawParticles(World& world, const Camera& camera) {
  const Transform& view = camera.transform();
  const glm::vec3 right = view.right();
  const glm::vec3 up = view.up();
  const glm::vec3 toCamera = -view.forward();
  Mesh quads;
  for (ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
    if (!system->isActiveAndEnabled() || !camera.Sees(system->gameObject().layer())) {
      continue;
    }
    for (const Particle& p : system->particles()) {
      const float half = 0.5f * system->SizeOf(p);
      const glm::vec3 r = right * half;
      const glm::vec3 u = up * half;
      // A diamond reads as a sparkle and costs two triangles.
      quads.AddFace({p.position - u, p.position + r, p.position + u, p.position - r}, toCamera,
                    system->ColorOf(p));
    }
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawOnce(quads, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::DrawOnce(const Mesh& mesh, bool unlit) {
  if (mesh.indices.empty()) {
    return;
  }
  glUniform1f(uniforms_.unlit, unlit ? 1.0f : 0.0f);
  Submit(GpuMesh(mesh), {MeshInstance{}});
  glUniform1f(uniforms_.unlit, 0.0f);
}

void Renderer::Submit(const GpuMesh& gpu, const std::vector<MeshInstance>& instances) {
  gpu.Draw(instances);
  ++stats_.drawCalls;
  stats_.triangles += gpu.triangleCount() * instances.size();
}

bool Renderer::Settled(const Mesh& mesh) const {
  const auto it = meshes_.find(&mesh);
  return it != meshes_.end() && frame_ - it->second.firstFrame >= kSettledFrames;
}

const GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh, Log& log) {
  auto it = meshes_.find(mesh.get());
  if (it == meshes_.end()) {
    CachedMesh entry{mesh, nullptr, frame_};
    if (mesh->IsValid()) {
      entry.gpu = std::make_unique<GpuMesh>(*mesh);
    } else {
      log.Error("Mesh skipped: its attributes or indices do not match");
    }
    it = meshes_.emplace(mesh.get(), std::move(entry)).first;
  }
  return it->second.gpu.get();
}

void Renderer::ForgetDeadMeshes() {
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace jelly
