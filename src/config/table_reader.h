#pragma once
// Binary table files: a compact-integer record count, then the records' fields back to back.
// TableReader is the bounds-checked read cursor every row is built from; TableWriter produces
// the same encoding for the packer and for tests.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kestrune::cfg {

// A read past the end of the data, or a negative list count.
class TableReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TableReader {
 public:
  explicit TableReader(std::vector<uint8_t> bytes);

  int32_t Remaining() const { return writer_ - reader_; }
  int32_t Position() const { return reader_; }

  int32_t ReadCompactInt();
  uint8_t ReadByte();
  float ReadFloat();
  std::string ReadString();
  glm::vec2 ReadVector2();
  glm::vec3 ReadVector3();
  // A list count, clamped to the bytes left so that no count can allocate more than the file.
  int32_t ReadCount();
  // The next n raw bytes, without copying.
  std::span<const uint8_t> ReadBytes(int32_t n);

 private:
  void Need(int32_t n) const;

  std::vector<uint8_t> bytes_;
  int32_t reader_ = 0;
  int32_t writer_ = 0;
};

class TableWriter {
 public:
  void WriteCompactInt(int32_t v);
  void WriteByte(uint8_t v) { bytes_.push_back(v); }
  void WriteFloat(float v);
  void WriteString(const std::string& s);
  void WriteVector2(glm::vec2 v);
  void WriteVector3(glm::vec3 v);
  void WriteBytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace kestrune::cfg
