#include "render/Renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderSettings.h"
#include "engine/World.h"
#include "render/DriverAllocations.h"

namespace jelly {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uMaterialColor;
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
  vec3 light = ambient + uLightColor * max(dot(n, uToLight), 0.0);
  vec4 albedo = uMaterialColor * vColor;
  fragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

void SetVec3(GLint location, const glm::vec3& v) {
  glUniform3fv(location, 1, glm::value_ptr(v));
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(Log& log) {
  auto program = ShaderProgram::Create(kVertexShader, kFragmentShader, log);
  if (!program) {
    return nullptr;
  }
  return std::make_unique<Renderer>(Passkey{}, std::move(program));
}

Renderer::Renderer(Passkey, std::unique_ptr<ShaderProgram> program) : program_(std::move(program)) {
  const ShaderProgram& p = *program_;
  uniforms_ = {
      p.Uniform("uModel"),         p.Uniform("uViewProjection"), p.Uniform("uNormalMatrix"),
      p.Uniform("uMaterialColor"), p.Uniform("uToLight"),        p.Uniform("uLightColor"),
      p.Uniform("uAmbientSky"),    p.Uniform("uAmbientEquator"), p.Uniform("uAmbientGround")};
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

Image Renderer::Capture(const Camera& camera, glm::ivec2 size) {
  World& world = camera.world();
  const auto target = RenderTarget::Create(size, world.log());
  if (!target) {
    return {};
  }
  Render(world, camera, *target);
  return target->ReadPixels();
}

void Renderer::Draw(World& world, const Camera& camera, glm::ivec2 size) {
  const DriverAllocations driver;
  ForgetDeadMeshes();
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
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const RenderSettings* found = world.context().TryGet<RenderSettings>();
  const RenderSettings settings = found != nullptr ? *found : RenderSettings{};
  const glm::vec3 toLight = -glm::normalize(settings.lightDirection);
  const glm::mat4 viewProjection =
      camera.ProjectionMatrix(camera.AspectFor(size)) * camera.worldToCameraMatrix();

  program_->Use();
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  SetVec3(uniforms_.toLight, toLight);
  SetVec3(uniforms_.lightColor, settings.lightColor * settings.lightIntensity);
  SetVec3(uniforms_.ambientSky, settings.ambientSky);
  SetVec3(uniforms_.ambientEquator, settings.ambientEquator);
  SetVec3(uniforms_.ambientGround, settings.ambientGround);

  for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled() || !renderer->mesh() ||
        !camera.Sees(renderer->gameObject().layer())) {
      continue;
    }
    const GpuMesh* gpu = Upload(renderer->mesh(), world.log());
    if (gpu == nullptr) {
      continue;
    }
    const glm::mat4& model = renderer->transform().localToWorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(uniforms_.materialColor, 1, glm::value_ptr(renderer->color()));
    gpu->Draw();
  }
  DrawLines(world, camera);
}

void Renderer::DrawLines(World& world, const Camera& camera) {
  // Lines are flat ribbons turned to face the camera, lit from the front so they keep their
  // colour; rebuilt every frame, as beams change length all the time.
  const glm::vec3 toCamera = -camera.transform().forward();
  Mesh ribbons;
  for (LineRenderer* line : world.FindObjectsOfType<LineRenderer>()) {
    const auto& points = line->positions();
    if (!line->isActiveAndEnabled() || points.size() < 2 ||
        !camera.Sees(line->gameObject().layer())) {
      continue;
    }
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const glm::vec3 along = points[i + 1] - points[i];
      glm::vec3 side = glm::cross(along, toCamera);
      if (glm::dot(side, side) < 1e-12f) {
        continue;  // seen end-on: nothing to draw
      }
      side = glm::normalize(side) * 0.5f;
      const float w0 = glm::mix(line->startWidth(), line->endWidth(), static_cast<float>(i) / last);
      const float w1 =
          glm::mix(line->startWidth(), line->endWidth(), static_cast<float>(i + 1) / last);
      ribbons.AddFace({points[i] - side * w0, points[i + 1] - side * w1, points[i + 1] + side * w1,
                       points[i] + side * w0},
                      toCamera, line->color());
    }
  }
  if (ribbons.indices.empty()) {
    return;
  }
  const GpuMesh gpu(ribbons);
  const glm::mat4 identity(1.0f);
  const glm::mat3 normalMatrix(1.0f);
  glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(uniforms_.materialColor, 1, glm::value_ptr(glm::vec4(1.0f)));
  gpu.Draw();
}

const GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh, Log& log) {
  auto it = meshes_.find(mesh.get());
  if (it == meshes_.end()) {
    CachedMesh entry{mesh, nullptr};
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
