#include "render/ShaderProgram.h"

#include <algorithm>
#include <string>

namespace jelly {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.c_str();
}

GLuint Compile(GLenum stage, std::string_view source, Log& log) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    log.Error("Shader compilation failed: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(std::string_view vertexSource,
                                                     std::string_view fragmentSource, Log& log) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (vertex == 0 || fragment == 0) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps the compiled stages alive as long as it needs them.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    log.Error("Shader link failed: " + InfoLog(program, true));
    glDeleteProgram(program);
    return nullptr;
  }
  return std::make_unique<ShaderProgram>(Passkey{}, program);
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

}  // namespace jelly
