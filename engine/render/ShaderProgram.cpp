/*
 * Compiles a vertex and a fragment body, links them into one program and sets its uniforms by
 * name. Build has to succeed before Use, and Use must come before Set, because the glUniform calls
 * write to whichever program is current. Failures surface as exceptions that carry the GL log.
 */
#include "engine/render/ShaderProgram.h"

#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
  const std::string source = std::string(gl::ShaderPreamble()) + std::string(body);
  const GLuint shader = gl::CreateShader(stage);
  // Passing no length below makes GL read up to the terminating zero, which string_view does not
  // promise; the joined std::string does.
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = GL_FALSE;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[2048] = {};
  // The log belongs to the shader object, so it is copied out before the delete.
  gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
  gl::DeleteShader(shader);
  throw std::runtime_error(std::string(name) +
                           (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                           " shader does not compile: " + log);
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) gl::DeleteProgram(program_);
}

void ShaderProgram::Build(std::string_view name, std::string_view vertexBody,
                          std::string_view fragmentBody) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vertex);
  gl::AttachShader(program_, fragment);
  gl::LinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it once the program it is attached to is
  // gone.
  gl::DeleteShader(vertex);
  gl::DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
    throw std::runtime_error(std::string(name) + " shader does not link: " + log);
  }
}

GLint ShaderProgram::Location(const char* uniform) {
  auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint location = gl::GetUniformLocation(program_, uniform);
  // A name GL does not know yields -1, which is cached as well; glUniform calls silently ignore
  // that location.
  locations_.emplace(uniform, location);
  return location;
}

void ShaderProgram::Set(const char* uniform, int value) {
  gl::Uniform1i(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, float value) {
  gl::Uniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, const glm::vec2& value) {
  gl::Uniform2f(Location(uniform), value.x, value.y);
}
void ShaderProgram::Set(const char* uniform, const glm::vec3& value) {
  gl::Uniform3f(Location(uniform), value.x, value.y, value.z);
}
void ShaderProgram::Set(const char* uniform, const glm::vec4& value) {
  gl::Uniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
  // glm stores matrices column by column as GL expects, so no transpose is asked for.
  gl::UniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
