/*
 * Compiles two GLSL sources, links them into a program and sets its uniforms. A failure at either
 * step is thrown with the driver's log, and the GL objects made so far are deleted first, because
 * a constructor that throws never gets its destructor run. The set() overloads write to whichever
 * program is current, so use() has to come before them.
 */
#include "platform/render/gl_program.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "platform/render/gl.hpp"

namespace skycar::render {

namespace {

std::string info_log(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminating null and is 0 when there is no log; one byte is
  // kept so the buffer is never empty.
  std::string log(std::size_t(length > 0 ? length : 1), '\0');
  if (is_program) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log;
}

GLuint compile(GLenum stage, std::string_view source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // A string_view need not end in a null, so the length goes along with the pointer.
  auto length = GLint(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = info_log(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader compile failed: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertex_source, std::string_view fragment_source) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_source);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragment_source);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only flagged for deletion here; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = info_log(id_, true);
    glDeleteProgram(id_);
    throw std::runtime_error("shader link failed: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

void GlProgram::use() const {
  glUseProgram(id_);
}

int GlProgram::uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

void GlProgram::set(int location, const glm::mat4& m) const {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::set(int location, glm::vec3 v) const {
  glUniform3f(location, v.x, v.y, v.z);
}
void GlProgram::set(int location, glm::vec2 v) const {
  glUniform2f(location, v.x, v.y);
}
void GlProgram::set(int location, int v) const {
  glUniform1i(location, v);
}

}  // namespace skycar::render
