/*
 * Draws a built frame with OpenGL. BeginFrame has to come first, as it advances the frame number,
 * sets the drawable size, clears and paints the sky; DrawScene then draws opaque meshes, shadows
 * and transparent things, and DrawUi goes over them. Meshes and textures get their GPU copies on
 * first use, stamped with frame_, and EndFrame frees meshes and material textures that have gone
 * stale. GL state outlives each step, so every pass sets the depth, blend and cull state it
 * depends on. Construction and destruction make GL calls too, so both need loaded functions and a
 * current context.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/effects/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shaders.h"
#include "engine/ui/RgbaImage.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTexture.h"

namespace engine {
namespace {

// Outline hull thickness per unit of camera distance: about 1.5 px on a phone-sized view.
constexpr float kOutlineWidth = 0.0035f;
// GPU copies unused this many frames are let go (meshes swapped for good, pooled looks).
constexpr long long kEvictAfterFrames = 600;
constexpr glm::vec3 kShadowColor{0.10f, 0.12f, 0.24f};

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer, which is
// what this cast passes.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

// The caller owns the returned texture, which is also left bound on the active unit.
GLuint MakeTexture(const RgbaImage& image, bool smooth, bool repeat) {
  GLuint texture = 0;
  gl::GenTextures(1, &texture);
  gl::BindTexture(GL_TEXTURE_2D, texture);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Only smooth, repeating textures get mipmaps. The others need a filter that does without them,
  // since GL's default one expects a full mipmap chain and treats a texture lacking it as
  // incomplete.
  if (smooth && repeat) {
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  }
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  return texture;
}

// Records into the bound vertex array and takes its data from the buffer bound to GL_ARRAY_BUFFER
// at that moment, so both must be bound beforehand. Divisor 0 steps per vertex, 1 per instance.
void FloatAttribute(GLuint location, GLint components, size_t stride, size_t offset,
                    GLuint divisor) {
  gl::EnableVertexAttribArray(location);
  gl::VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(offset));
  gl::VertexAttribDivisor(location, divisor);
}

}  // namespace

// Replaces the buffer's whole content and leaves it bound to `target`, which callers rely on when
// they point attributes right afterwards. The buffer is created on the first upload.
void GlRenderer::StreamBuffer::Upload(GLenum target, const void* data, size_t bytes) {
  if (!buffer) gl::GenBuffers(1, &buffer);
  gl::BindBuffer(target, buffer);
  // Adds half again as headroom, so a slowly growing frame does not raise the size each time:
  // 10000 bytes reserve 15000, and 100 reserve 4096. It never shrinks.
  if (bytes > capacity) capacity = std::max<size_t>(bytes + bytes / 2, 4096);
  // Orphaning the old storage lets the driver keep drawing from it while we fill the new.
  gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

GlRenderer::GlRenderer() {
  meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
  skyProgram_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  shadowProgram_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  particleProgram_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment);
  ribbonProgram_.Build("ribbon", shaders::kRibbonVertex, shaders::kRibbonFragment);
  uiProgram_.Build("ui", shaders::kUiVertex, shaders::kUiFragment);

  // A core profile refuses to draw without a vertex array bound, even when no attributes are read,
  // as with the sky.
  gl::GenVertexArrays(1, &emptyVao_);
  // The corners are in triangle-strip order, so four vertices make the whole square.
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  gl::GenBuffers(1, &quad_);
  gl::BindBuffer(GL_ARRAY_BUFFER, quad_);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);

  // One white texel, handed out by TextureFor and UiTextureFor when there is no usable image.
  RgbaImage white(1, 1);
  std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
  whiteTexture_ = MakeTexture(white, false, true);

  // Billboard-style VAOs: corners from the quad, the rest per instance (pointed per draw).
  for (GLuint* vao : {&shadowVao_, &particleVao_}) {
    gl::GenVertexArrays(1, vao);
    gl::BindVertexArray(*vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, quad_);
    FloatAttribute(0, 2, 2 * sizeof(float), 0, 0);
  }
  // These two get their attributes at draw time, because the stream buffers they read do not exist
  // until the first upload.
  gl::GenVertexArrays(1, &ribbonVao_);
  gl::GenVertexArrays(1, &uiVao_);
  gl::BindVertexArray(0);
}

GlRenderer::~GlRenderer() {
  for (auto& [id, mesh] : meshes_) {
    gl::DeleteVertexArrays(1, &mesh.vao);
    gl::DeleteBuffers(1, &mesh.vertices);
    gl::DeleteBuffers(1, &mesh.indices);
  }
  for (auto& [id, texture] : textures_) gl::DeleteTextures(1, &texture.texture);
  for (auto& [id, texture] : uiTextures_) gl::DeleteTextures(1, &texture.texture);
  gl::DeleteTextures(1, &whiteTexture_);
  for (GLuint vao : {emptyVao_, shadowVao_, particleVao_, ribbonVao_, uiVao_}) {
    gl::DeleteVertexArrays(1, &vao);
  }
  for (GLuint buffer : {quad_, instances_.buffer, shadows_.buffer, particles_.buffer,
                        ribbons_.buffer, uiVertices_.buffer, uiIndices_.buffer}) {
    // A stream buffer that was never uploaded to is still 0.
    if (buffer) gl::DeleteBuffers(1, &buffer);
  }
}

void GlRenderer::BeginFrame(glm::ivec2 drawableSize, const Environment& environment) {
  ++frame_;
  drawCalls_ = 0;
  // A size of zero, as a minimised window may report, becomes 1 by 1, so the viewport and the
  // ReadPixels image are never empty.
  drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
  gl::Viewport(0, 0, drawableSize_.x, drawableSize_.y);
  // Clearing obeys both the scissor box and the depth mask, and DrawUi leaves depth writes off, so
  // both are reset before the clear.
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  gl::ClearColor(environment.skyHorizon.r, environment.skyHorizon.g, environment.skyHorizon.b,
                 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // With the depth test off nothing is written to the depth buffer either, so whatever comes later
  // covers the sky.
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  skyProgram_.Use();
  skyProgram_.Set("uSkyTop", environment.skyTop);
  skyProgram_.Set("uSkyHorizon", environment.skyHorizon);
  gl::BindVertexArray(emptyVao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  CountDraw();
}

GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  // Meshes with the same geometry id share one GPU copy. Geometry that changed under an unchanged
  // id would not be uploaded again while its copy lives.
  auto [found, inserted] = meshes_.try_emplace(mesh.geometryId());
  GpuMesh& gpu = found->second;
  // Stamped before the early return, so a mesh that is drawn regularly never looks stale to
  // EndFrame.
  gpu.lastUsed = frame_;
  if (!inserted) return gpu;
  const MeshData data = BuildMeshData(mesh.unitMesh());
  gl::GenVertexArrays(1, &gpu.vao);
  gl::BindVertexArray(gpu.vao);
  gl::GenBuffers(1, &gpu.vertices);
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), 0);
  FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), 0);
  FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv), 0);
  FloatAttribute(3, 3, sizeof(MeshVertex), offsetof(MeshVertex, outlineNormal), 0);
  gl::GenBuffers(1, &gpu.indices);
  // The vertex array remembers its index buffer, so this bind must happen while gpu.vao is bound;
  // draws then need to bind only the vertex array.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
  // Locations 4 to 7 take the model matrix and 8 the colour. They are only enabled here;
  // PointInstancesAt aims them at the instance data before each draw.
  for (GLuint location = 4; location <= 8; ++location) {
    gl::EnableVertexAttribArray(location);
    gl::VertexAttribDivisor(location, 1);
  }
  return gpu;
}

GLuint GlRenderer::TextureFor(uint32_t handle, const RenderSceneService* textures) {
  const MaterialTexture* source = textures ? textures->FindTexture({handle}) : nullptr;
  if (!source || source->image.width <= 0 || source->image.height <= 0) return whiteTexture_;
  auto [found, inserted] = textures_.try_emplace(handle);
  GpuTexture& gpu = found->second;
  gpu.lastUsed = frame_;
  // An edited image arrives with a new version and replaces the GPU copy under the same handle;
  // the texture it replaces is deleted first.
  if (gpu.version != source->version) {
    if (gpu.texture) gl::DeleteTextures(1, &gpu.texture);
    // Material textures repeat, so texture coordinates beyond 0 to 1 tile.
    gpu.texture = MakeTexture(source->image, source->smooth, true);
    gpu.version = source->version;
  }
  return gpu.texture;
}

GLuint GlRenderer::UiTextureFor(int id, UiTextureStore& textures) {
  UiTexture* source = textures.Find(id);
  if (!source || source->width() <= 0 || source->height() <= 0) return whiteTexture_;
  auto [found, inserted] = uiTextures_.try_emplace(id);
  GpuTexture& gpu = found->second;
  gpu.lastUsed = frame_;
  if (gpu.version != source->version()) {
    if (gpu.texture) gl::DeleteTextures(1, &gpu.texture);
    // Interface images are smooth but clamped at the edges, so MakeTexture gives them linear
    // filtering without mipmaps.
    gpu.texture = MakeTexture(source->image(), true, false);
    gpu.version = source->version();
    source->ClearDirty();
  }
  return gpu.texture;
}

// GL 3.3 and ES 3.0 have no instanced draw that starts at a chosen instance, so the start is moved
// by shifting the attribute offsets. The mesh's vertex array must already be bound. With
// drawsPerInstance 2, drawn instances 0 and 1 both read the first entry, and 2 and 3 the second.
void GlRenderer::PointInstancesAt(size_t firstInstance, GLuint drawsPerInstance) {
  gl::BindBuffer(GL_ARRAY_BUFFER, instances_.buffer);
  const size_t base = firstInstance * sizeof(InstanceData);
  for (GLuint location = 4; location <= 8; ++location) {
    gl::VertexAttribDivisor(location, drawsPerInstance);
  }
  for (GLuint column = 0; column < 4; ++column) {
    // One attribute carries at most four floats, so the matrix travels as four columns, 16 bytes
    // apart.
    gl::VertexAttribPointer(
        4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
        Offset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
  }
  gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, color)));
}

void GlRenderer::SetSceneUniforms(ShaderProgram& program, const ViewInfo& view,
                                  const Environment& environment, const SceneLighting& lighting) {
  // Uniforms go to the program in use, so this comes first. A program keeps its values, which lets
  // DrawTransparent return to meshProgram_ without setting the scene up again.
  program.Use();
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uCameraPosition", view.position);
  program.Set("uToLight", lighting.toLight);
  program.Set("uLightColor", lighting.lightColor);
  program.Set("uSkyAmbient", environment.skyAmbient);
  program.Set("uGroundAmbient", environment.groundAmbient);
  program.Set("uFogColor", environment.fogColor);
  program.Set("uFogRange", glm::vec2(environment.fogStart, environment.fogEnd));
  program.Set("uTexture", 0);
}

void GlRenderer::DrawScene(const ViewInfo& view, const BuiltFrame& frame,
                           const Environment& environment, const SceneLighting& lighting,
                           const RenderSceneService* textures) {
  // Opaque and transparent instances share one upload.
  const auto& opaque = frame.opaque.instances();
  std::vector<InstanceData> all;
  all.reserve(opaque.size() + frame.transparentInstances.size());
  all.insert(all.end(), opaque.begin(), opaque.end());
  all.insert(all.end(), frame.transparentInstances.begin(), frame.transparentInstances.end());
  // Transparent instances sit behind the opaque ones, and their draws count from this base: with
  // 40 opaque instances, a draw whose first is 3 starts at instance 43.
  transparentInstanceBase_ = opaque.size();
  instances_.Upload(GL_ARRAY_BUFFER, all.data(), all.size() * sizeof(InstanceData));

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Enable(GL_CULL_FACE);
  // The world's axes are left-handed, so outward faces wind clockwise on screen.
  gl::FrontFace(GL_CW);
  gl::CullFace(GL_BACK);
  // Later texture binds act on the active unit, and uTexture reads unit 0.
  gl::ActiveTexture(GL_TEXTURE0);
  SetSceneUniforms(meshProgram_, view, environment, lighting);
  DrawMeshes(frame.opaque.batches(), textures);

  // The order matters: shadows blend onto opaque surfaces already in place, and transparent things
  // then blend over both.
  DrawShadows(view, frame);
  DrawTransparent(view, frame, textures);
  // The blended passes switch depth writes off, so they are put back on here.
  gl::DepthMask(GL_TRUE);
  gl::BindVertexArray(0);
}

namespace {

// The numbers reach the shader as uHullMode, so both sides have to agree on them.
enum HullMode { kNoHulls = 0, kOddInstancesAreHulls = 1, kAllHulls = 2 };

}  // namespace

void GlRenderer::DrawMeshes(const std::vector<DrawBatch>& batches,
                            const RenderSceneService* textures) {
  meshProgram_.Set("uOutlineWidth", kOutlineWidth);
  // GL wants the number of instances to draw, so five objects that share a draw with their hulls
  // ask for ten.
  const auto count = [](const DrawBatch& batch, int copies) {
    return static_cast<GLsizei>(batch.instanceCount) * copies;
  };
  for (const DrawBatch& batch : batches) {
    const bool flat = batch.mesh->kind() == PrimitiveKind::Plane;
    GpuMesh& gpu = MeshFor(*batch.mesh);
    gl::BindVertexArray(gpu.vao);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(batch.key.texture, textures));
    meshProgram_.Set("uUvTransform", glm::vec4(batch.key.textureOffset, batch.key.textureScale));
    meshProgram_.Set("uRim", flat ? 0.0f : 1.0f);
    if (HullSharesDraw(batch)) {
      // Two instances per copy: the mesh and its hull.
      PointInstancesAt(batch.firstInstance, 2);
      // Drawn instances alternate mesh, hull, mesh, hull, so the shader can tell them apart by
      // whether the instance number is odd.
      meshProgram_.Set("uHullMode", kOddInstancesAreHulls);
      gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                count(batch, 2));
      CountDraw();
      continue;
    }
    // The vertex array keeps its divisor, so 1 has to be set again in case the same mesh was last
    // drawn with 2.
    PointInstancesAt(batch.firstInstance, 1);
    meshProgram_.Set("uHullMode", kNoHulls);
    gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                              count(batch, 1));
    CountDraw();
    if (flat) continue;  // the ground needs no outline
    // With front faces culled, only the far side of the thickened hull is drawn. It lies behind
    // the mesh and shows just where it sticks out, as an outline.
    gl::CullFace(GL_FRONT);
    meshProgram_.Set("uHullMode", kAllHulls);
    gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                              count(batch, 1));
    CountDraw();
    // The next batch, and the transparent meshes after it, count on back faces being culled.
    gl::CullFace(GL_BACK);
  }
}

void GlRenderer::DrawShadows(const ViewInfo& view, const BuiltFrame& frame) {
  if (frame.shadows.empty()) return;
  shadows_.Upload(GL_ARRAY_BUFFER, frame.shadows.data(),
                  frame.shadows.size() * sizeof(ShadowInstance));
  gl::BindVertexArray(shadowVao_);
  // The upload above left the shadow buffer bound, and these two attributes read from that
  // binding.
  FloatAttribute(1, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, centerRadius), 1);
  FloatAttribute(2, 1, sizeof(ShadowInstance), offsetof(ShadowInstance, opacity), 1);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  // Colour is blended as usual, while the alpha factors of zero and one leave the target's alpha
  // as it was.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the discs towards the camera in the depth test, so together with their
  // small lift they win against the ground.
  gl::PolygonOffset(-1.0f, -4.0f);
  shadowProgram_.Use();
  shadowProgram_.Set("uViewProjection", view.viewProjection);
  shadowProgram_.Set("uShadowColor", kShadowColor);
  gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.shadows.size()));
  CountDraw();
  gl::Disable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawTransparent(const ViewInfo& view, const BuiltFrame& frame,
                                 const RenderSceneService* textures) {
  if (frame.transparentDraws.empty()) return;
  // Each stream is uploaded once for the whole pass; the draws then select their own ranges from
  // it.
  if (!frame.particles.empty()) {
    particles_.Upload(GL_ARRAY_BUFFER, frame.particles.data(),
                      frame.particles.size() * sizeof(ParticleInstance));
  }
  if (!frame.ribbonVertices.empty()) {
    ribbons_.Upload(GL_ARRAY_BUFFER, frame.ribbonVertices.data(),
                    frame.ribbonVertices.size() * sizeof(RibbonVertex));
    gl::BindVertexArray(ribbonVao_);
    FloatAttribute(0, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, position), 0);
    FloatAttribute(1, 4, sizeof(RibbonVertex), offsetof(RibbonVertex, color), 0);
  }
  gl::Enable(GL_BLEND);
  // Alpha adds up as coverage: 0.5 drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested, so opaque things hide what lies behind them, but nothing is written, so
  // one see-through surface cannot block another drawn after it.
  gl::DepthMask(GL_FALSE);
  for (const TransparentDraw& draw : frame.transparentDraws) {
    switch (draw.kind) {
      case TransparentKind::Mesh: {
        // Shadows, particles and ribbons turn culling off and the kinds can alternate, so each
        // case sets it for itself.
        gl::Enable(GL_CULL_FACE);
        meshProgram_.Use();
        // DrawMeshes may have ended on a hull mode, and the program would still hold it.
        meshProgram_.Set("uHullMode", kNoHulls);
        meshProgram_.Set("uRim", draw.mesh->kind() == PrimitiveKind::Plane ? 0.0f : 1.0f);
        meshProgram_.Set("uUvTransform", glm::vec4(draw.key.textureOffset, draw.key.textureScale));
        GpuMesh& gpu = MeshFor(*draw.mesh);
        gl::BindVertexArray(gpu.vao);
        PointInstancesAt(transparentInstanceBase_ + draw.first, 1);
        gl::BindTexture(GL_TEXTURE_2D, TextureFor(draw.key.texture, textures));
        gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(draw.count));
        break;
      }
      case TransparentKind::Particles: {
        gl::Disable(GL_CULL_FACE);
        particleProgram_.Use();
        particleProgram_.Set("uViewProjection", view.viewProjection);
        particleProgram_.Set("uCameraRight", view.right);
        particleProgram_.Set("uCameraUp", view.up);
        gl::BindVertexArray(particleVao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, particles_.buffer);
        // Instances are counted from 0 in every draw, so the range's start goes into the attribute
        // offsets as bytes.
        const size_t base = draw.first * sizeof(ParticleInstance);
        FloatAttribute(1, 4, sizeof(ParticleInstance),
                       base + offsetof(ParticleInstance, positionSize), 1);
        FloatAttribute(2, 4, sizeof(ParticleInstance), base + offsetof(ParticleInstance, color), 1);
        gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(draw.count));
        break;
      }
      case TransparentKind::Ribbon: {
        gl::Disable(GL_CULL_FACE);
        ribbonProgram_.Use();
        ribbonProgram_.Set("uViewProjection", view.viewProjection);
        gl::BindVertexArray(ribbonVao_);
        // Ribbons are plain vertices, not instances, so the start can go straight into the draw
        // call.
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first),
                       static_cast<GLsizei>(draw.count));
        break;
      }
    }
    CountDraw();
  }
}

void GlRenderer::DrawUi(const std::vector<const UiDrawList*>& lists, UiTextureStore& textures) {
  // The interface layers by drawing order alone, so depth is neither tested nor written.
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::ActiveTexture(GL_TEXTURE0);
  uiProgram_.Use();
  uiProgram_.Set("uScreenSize", glm::vec2(drawableSize_));
  uiProgram_.Set("uTexture", 0);
  gl::BindVertexArray(uiVao_);
  for (const UiDrawList* list : lists) {
    if (list->batches.empty() || list->vertices.empty()) continue;
    // Every list goes through the same two buffers. The fresh storage taken by each upload keeps
    // the draws already issued for the previous list intact.
    uiVertices_.Upload(GL_ARRAY_BUFFER, list->vertices.data(),
                       list->vertices.size() * sizeof(UiVertex));
    FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position), 0);
    FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv), 0);
    FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color), 0);
    // Binding the index buffer while uiVao_ is bound attaches it to that vertex array for the
    // draws below.
    uiIndices_.Upload(GL_ELEMENT_ARRAY_BUFFER, list->indices.data(),
                      list->indices.size() * sizeof(uint32_t));
    for (const UiDrawBatch& batch : list->batches) {
      if (batch.indexCount == 0) continue;
      if (batch.clipped) {
        const glm::ivec2 low = glm::ivec2(glm::floor(batch.clip.min));
        const glm::ivec2 size = glm::max(glm::ivec2(glm::ceil(batch.clip.max)) - low, 0);
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(low.x, low.y, size.x, size.y);
      } else {
        // The scissor test stays on until told otherwise, so an unclipped batch after a clipped
        // one has to switch it off.
        gl::Disable(GL_SCISSOR_TEST);
      }
      gl::BindTexture(GL_TEXTURE_2D, UiTextureFor(batch.textureId, textures));
      // firstIndex counts indices but the draw wants bytes, so index 6 becomes offset 24.
      gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       Offset(batch.firstIndex * sizeof(uint32_t)));
      CountDraw();
    }
  }
  gl::Disable(GL_SCISSOR_TEST);
  gl::BindVertexArray(0);
}

void GlRenderer::ReadPixels(RgbaImage& out) {
  // Replaces whatever `out` held with an image of the size given to the last BeginFrame.
  out = RgbaImage(drawableSize_.x, drawableSize_.y);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, drawableSize_.x, drawableSize_.y, GL_RGBA, GL_UNSIGNED_BYTE,
                 out.pixels.data());
  // GL reads bottom-up; images here are top-down.
  const size_t row = static_cast<size_t>(out.width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in, so half the height is enough. Of five rows, 0 trades with 4
  // and 1 with 3, and the middle one stays.
  for (int y = 0; y < out.height / 2; ++y) {
    uint8_t* top = out.At(0, y);
    uint8_t* bottom = out.At(0, out.height - 1 - y);
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // What was drawn is opaque, whatever alpha the blending left behind.
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
}

void GlRenderer::EndFrame() {
  // The caches are swept on every 120th frame only, so an entry can outlive its limit a little: a
  // mesh last used in frame 130 is 590 frames old at 720 and stays, then goes at 840.
  if (frame_ % 120 != 0) return;
  std::erase_if(meshes_, [this](const auto& entry) {
    const GpuMesh& mesh = entry.second;
    if (frame_ - mesh.lastUsed < kEvictAfterFrames) return false;
    // The GL objects are freed inside the test because the entry holding their names is erased as
    // soon as it returns true.
    gl::DeleteVertexArrays(1, &mesh.vao);
    gl::DeleteBuffers(1, &mesh.vertices);
    gl::DeleteBuffers(1, &mesh.indices);
    return true;
  });
  // A texture that is wanted again after this is simply uploaded anew by TextureFor.
  std::erase_if(textures_, [this](const auto& entry) {
    if (frame_ - entry.second.lastUsed < kEvictAfterFrames) return false;
    gl::DeleteTextures(1, &entry.second.texture);
    return true;
  });
}

}  // namespace engine
