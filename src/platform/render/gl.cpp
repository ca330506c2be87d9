/*
 * Builds shader programs, streams data into buffers and counts draws. Program compiles both stages
 * through Compile, and a failed compile or link becomes an exception carrying the driver's log.
 * The draw wrappers share one counter, so draws sent to GL directly are not in it.
 */
#include "platform/render/gl.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace kestrune::render::gl {
namespace {
int draw_calls = 0;

GLuint Compile(GLenum type, const char* source, const char* name) {
  // The version directive has to come before everything else in a shader, so it goes in as a first
  // string, ahead of any defines the caller's source opens with.
  const char* parts[] = {"#version 300 es\nprecision highp float;\nprecision highp int;\n", source};
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The extra byte keeps the text terminated even when the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("shader {} ({}): {}", name,
                                         type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
  }
  return shader;
}
}  // namespace

GLuint Program(const char* vertex, const char* fragment, const char* name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader still attached is only marked for deletion and goes away with the program, so the
  // program is the one name left to manage.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetProgramInfoLog(program, len, nullptr, log.data());
    glDeleteProgram(program);
    throw std::runtime_error(fmt::format("shader {} (link): {}", name, log.data()));
  }
  return program;
}

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

StreamBuffer::~StreamBuffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

void StreamBuffer::Upload(const void* data, size_t bytes) {
  // The buffer is made on first upload, so constructing the object makes no GL call.
  if (!id_) glGenBuffers(1, &id_);
  glBindBuffer(target_, id_);
  // Reserves half as much again: 1000 bytes into a new buffer set aside 1500, and later uploads up
  // to 1500 keep that size.
  if (bytes > capacity_) capacity_ = bytes + bytes / 2;
  // Asking for new storage without data lets draws still in flight keep the old contents, so the
  // write below need not wait for them.
  glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

void StreamBuffer::Bind() const { glBindBuffer(target_, id_); }

int DrawCalls() { return draw_calls; }
void ResetDrawCalls() { draw_calls = 0; }

void DrawArrays(GLenum mode, GLint first, GLsizei count) {
  ++draw_calls;
  glDrawArrays(mode, first, count);
}
void DrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
  ++draw_calls;
  glDrawArraysInstanced(mode, first, count, instances);
}
void DrawElements(GLenum mode, GLsizei count, GLenum type, size_t offset) {
  ++draw_calls;
  // With an element buffer bound, GL takes this pointer as a byte offset into it.
  glDrawElements(mode, count, type, reinterpret_cast<const void*>(offset));
}
void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, size_t offset, GLsizei instances) {
  ++draw_calls;
  glDrawElementsInstanced(mode, count, type, reinterpret_cast<const void*>(offset), instances);
}

}  // namespace kestrune::render::gl
