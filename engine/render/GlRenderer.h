#pragma once
// The GL side of the renderer: GPU copies of meshes and textures, the programs, and the
// passes of a frame (sky, opaque batches, outline hulls, blob shadows, the sorted
// transparent pass, the user interface). Engine private; needs a current GL context.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameBuilder.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderScene.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

struct UiDrawList;
class UiTextureStore;
struct RgbaImage;

struct SceneLighting {
  glm::vec3 toLight{0.0f, 1.0f, 0.0f};
  glm::vec3 lightColor{1.0f};
};

class GlRenderer {
 public:
  // Builds the programs and fixed buffers; throws std::runtime_error if a shader fails.
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void BeginFrame(glm::ivec2 drawableSize, const Environment& environment);
  void DrawScene(const ViewInfo& view, const BuiltFrame& frame, const Environment& environment,
                 const SceneLighting& lighting, const RenderSceneService* textures);
  // The canvases' lists in the order given, over everything else.
  void DrawUi(const std::vector<const UiDrawList*>& lists, UiTextureStore& textures);
  // The frame drawn so far, rows top-down.
  void ReadPixels(RgbaImage& out);

  int drawCalls() const { return drawCalls_; }
  // Drops GPU copies of meshes and textures nobody drew for a while.
  void EndFrame();

 private:
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    long long lastUsed = 0;
  };
  struct GpuTexture {
    GLuint texture = 0;
    uint64_t version = 0;
    long long lastUsed = 0;
  };
  struct StreamBuffer {
    GLuint buffer = 0;
    size_t capacity = 0;
    void Upload(GLenum target, const void* data, size_t bytes);
  };

  GpuMesh& MeshFor(const Mesh& mesh);
  GLuint TextureFor(uint32_t handle, const RenderSceneService* textures);
  GLuint UiTextureFor(int id, UiTextureStore& textures);
  // Each instance's data serves `drawsPerInstance` consecutive instances of the draw.
  void PointInstancesAt(size_t firstInstance, GLuint drawsPerInstance);
  void SetSceneUniforms(ShaderProgram& program, const ViewInfo& view,
                        const Environment& environment, const SceneLighting& lighting);
  // Each batch with its outline hulls, in one draw where the shape allows.
  void DrawMeshes(const std::vector<DrawBatch>& batches, const RenderSceneService* textures);
  void DrawShadows(const ViewInfo& view, const BuiltFrame& frame);
  void DrawTransparent(const ViewInfo& view, const BuiltFrame& frame,
                       const RenderSceneService* textures);
  void CountDraw() { ++drawCalls_; }

  ShaderProgram meshProgram_, skyProgram_, shadowProgram_, particleProgram_, ribbonProgram_,
      uiProgram_;
  GLuint emptyVao_ = 0;
  GLuint quad_ = 0;  // four corners (-1..1) for billboards and shadow discs
  GLuint whiteTexture_ = 0;
  GLuint shadowVao_ = 0, particleVao_ = 0, ribbonVao_ = 0, uiVao_ = 0;
  StreamBuffer instances_, shadows_, particles_, ribbons_, uiVertices_, uiIndices_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint32_t, GpuTexture> textures_;
  std::unordered_map<int, GpuTexture> uiTextures_;
  glm::ivec2 drawableSize_{1, 1};
  size_t transparentInstanceBase_ = 0;
  int drawCalls_ = 0;
  long long frame_ = 0;
};

}  // namespace engine
