#pragma once
// A linked GL program built from GLSL bodies written to the ES 3.0 subset; the version line
// comes from gl::ShaderPreamble(). Engine private.
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Throws std::runtime_error with the compiler's log (and `name`) on failure.
  void Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

  void Use() const { gl::UseProgram(program_); }
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, const glm::vec2& value);
  void Set(const char* uniform, const glm::vec3& value);
  void Set(const char* uniform, const glm::vec4& value);
  void Set(const char* uniform, const glm::mat4& value);

 private:
  GLint Location(const char* uniform);

  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
