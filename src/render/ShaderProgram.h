#pragma once

#include <memory>
#include <string_view>

#include <GLES3/gl3.h>

#include "engine/Log.h"

namespace jelly {

// A linked GLES program made of one vertex and one fragment shader.
class ShaderProgram {
 public:
  // Null (with the compiler's message logged) when a stage fails to compile or link.
  static std::unique_ptr<ShaderProgram> Create(std::string_view vertexSource,
                                               std::string_view fragmentSource, Log& log);
  // Only Create makes programs; the key keeps the constructor to it.
  class Passkey {
    friend class ShaderProgram;
    Passkey() = default;
  };
  ShaderProgram(Passkey, GLuint program) : program_(program) {}
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_;
};

}  // namespace jelly
