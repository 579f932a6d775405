/*
 * Defines the pointers for the functions listed in Gl.h, fills them through the caller's loader,
 * and supplies the opening lines for shaders.
 */
#include "engine/render/Gl.h"

namespace engine::gl {

#define FISTFALL_GL_DEFINE(type, name) type name = nullptr;
FISTFALL_GL_FUNCTIONS(FISTFALL_GL_DEFINE)
#undef FISTFALL_GL_DEFINE

bool Load(ProcLoader loader, std::string* missing) {
  // Gathers every name that came back null, so one call reports them all, for example "glClear,
  // glEnable".
  std::string absent;
#define FISTFALL_GL_LOAD(type, name)                 \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  if (!name) absent += std::string(absent.empty() ? "" : ", ") + "gl" #name;
  FISTFALL_GL_FUNCTIONS(FISTFALL_GL_LOAD)
#undef FISTFALL_GL_LOAD
  if (missing) *missing = absent;
  return absent.empty();
}

const char* ShaderPreamble() {
#if defined(FISTFALL_GLES)
  return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
  return "#version 330 core\n";
#endif
}

}  // namespace engine::gl
