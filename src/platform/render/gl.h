#pragma once
// Small helpers over OpenGL ES 3.0: shader programs, buffers that grow, and a draw-call
// counter the benchmarks and tests read.
#include <cstddef>
#include <string>

#include <epoxy/gl.h>

namespace kestrune::render::gl {

// Compiles and links a program from GLSL ES 3.00 sources (the "#version" line is added);
// throws std::runtime_error with the compiler's log on failure.
GLuint Program(const char* vertex, const char* fragment, const char* name);

GLint Uniform(GLuint program, const char* name);

// A buffer object that keeps its capacity and only reallocates when data outgrows it.
class StreamBuffer {
 public:
  explicit StreamBuffer(GLenum target = GL_ARRAY_BUFFER) : target_(target) {}
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;
  // Binds the buffer and uploads bytes, orphaning the old storage.
  void Upload(const void* data, size_t bytes);
  void Bind() const;
  GLuint id() const { return id_; }

 private:
  GLenum target_;
  GLuint id_ = 0;
  size_t capacity_ = 0;
};

// Counts draw calls made through these wrappers since the last reset.
int DrawCalls();
void ResetDrawCalls();
void DrawArrays(GLenum mode, GLint first, GLsizei count);
void DrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances);
void DrawElements(GLenum mode, GLsizei count, GLenum type, size_t offset);
void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, size_t offset, GLsizei instances);

}  // namespace kestrune::render::gl
