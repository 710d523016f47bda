/*
 * Compiles a vertex and a fragment shader and links them into one GLES program, giving back either
 * an owning object or null with the driver's message in the log. Create compiles each stage, links
 * them and checks every step through Succeeded, which serves shaders and programs alike because
 * the matching GL calls come in as a GlObjectKind. A GL context must be current when a program is
 * made, used or destroyed.
 */
#include "render/ShaderProgram.h"

#include <algorithm>
#include <string>

namespace jelly {

namespace {

// Shaders and programs report their status and messages through twin calls.
struct GlObjectKind {
  void (*getParameter)(GLuint, GLenum, GLint*);
  void (*getInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
  GLenum status;
  const char* failure;
};

const GlObjectKind kShader{glGetShaderiv, glGetShaderInfoLog, GL_COMPILE_STATUS,
                           "Shader compilation failed: "};
const GlObjectKind kProgram{glGetProgramiv, glGetProgramInfoLog, GL_LINK_STATUS,
                            "Shader link failed: "};

// True when the step worked; otherwise the driver's message is logged.
bool Succeeded(const GlObjectKind& kind, GLuint object, Log& log) {
  GLint ok = GL_FALSE;
  kind.getParameter(object, kind.status, &ok);
  if (ok == GL_TRUE) {
    return true;
  }
  GLint length = 0;
  kind.getParameter(object, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  kind.getInfoLog(object, length, nullptr, text.data());
  // Going through c_str() cuts the text at its first zero, so the terminator that GL counts in the
  // length stays out of the log line.
  log.Error(kind.failure + std::string(text.c_str()));
  return false;
}

GLuint Compile(GLenum stage, std::string_view source, Log& log) {
  const GLuint shader = glCreateShader(stage);
  // A string_view need not end in a zero, so its length goes along with the pointer.
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  if (!Succeeded(kShader, shader, log)) {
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
  // Both stages are compiled before this test, so one run logs the errors of both. glDeleteShader
  // ignores the 0 of a failed stage.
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
  if (!Succeeded(kProgram, program, log)) {
    glDeleteProgram(program);
    return nullptr;
  }
  return std::make_unique<ShaderProgram>(Passkey{}, program);
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

}  // namespace jelly
