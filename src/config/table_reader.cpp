/*
 * Decodes and encodes the binary table format. TableReader moves one cursor, reader_, over a byte
 * buffer it owns: a read checks the bytes left with Need, decodes, then advances, so a failed
 * check throws and leaves the cursor where the check was made. Strings and counts start with a
 * compact integer, and vectors are consecutive floats. TableWriter appends the same layouts, so
 * fields must be written in the order they are read. Compact integers are stored high byte first,
 * floats low byte first.
 */
#include "config/table_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <fmt/format.h>

namespace kestrune::cfg {

// writer_ takes its size from bytes_, not from the moved-from parameter; this works because bytes_
// is declared first and so initialised first.
TableReader::TableReader(std::vector<uint8_t> bytes)
    : bytes_(std::move(bytes)), writer_(static_cast<int32_t>(bytes_.size())) {
  if (bytes_.size() > static_cast<size_t>(INT32_MAX)) throw TableReadError("table file larger than 2 GiB");
}

// Compares with the bytes left instead of adding n to reader_, a sum that could overflow. A
// negative n passes, so callers must deal with it beforehand.
void TableReader::Need(int32_t n) const {
  if (n > Remaining()) {
    throw TableReadError(
        fmt::format("read of {} bytes at offset {} passes the end ({} bytes)", n, reader_, writer_));
  }
}

int32_t TableReader::ReadCompactInt() {
  Need(1);
  uint32_t h = bytes_[reader_];
  if (h < 0x80) {
    reader_ += 1;
    return static_cast<int32_t>(h);
  }
  // The first byte's range gives the length: 0x81 is below 0xC0, so two bytes, and 0x81 0x2C
  // decodes to (1 << 8) | 0x2C = 300.
  int32_t len = h < 0xC0 ? 2 : h < 0xE0 ? 3 : h < 0xF0 ? 4 : 5;
  Need(len);
  const uint8_t* b = &bytes_[reader_];
  uint32_t v;
  switch (len) {
    case 2:
      v = ((h & 0x3F) << 8) | b[1];
      break;
    case 3:
      v = ((h & 0x1F) << 16) | (uint32_t{b[1]} << 8) | b[2];
      break;
    case 4:
      v = ((h & 0x0F) << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
      break;
    default:
      // The first byte only marks the length here; the next four hold all 32 bits, which is how
      // negative values are stored.
      v = (uint32_t{b[1]} << 24) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 8) | b[4];
      break;
  }
  reader_ += len;
  return static_cast<int32_t>(v);
}

uint8_t TableReader::ReadByte() {
  Need(1);
  return bytes_[reader_++];
}

float TableReader::ReadFloat() {
  Need(4);
  uint32_t bits = uint32_t{bytes_[reader_]} | (uint32_t{bytes_[reader_ + 1]} << 8) |
                  (uint32_t{bytes_[reader_ + 2]} << 16) | (uint32_t{bytes_[reader_ + 3]} << 24);
  reader_ += 4;
  return std::bit_cast<float>(bits);
}

std::string TableReader::ReadString() {
  int32_t len = ReadCompactInt();
  // A zero or negative length gives an empty string, with only the length consumed.
  if (len < 1) return {};
  Need(len);
  std::string s(reinterpret_cast<const char*>(&bytes_[reader_]), static_cast<size_t>(len));
  reader_ += len;
  return s;
}

glm::vec2 TableReader::ReadVector2() {
  float x = ReadFloat();
  return {x, ReadFloat()};
}

glm::vec3 TableReader::ReadVector3() {
  float x = ReadFloat();
  float y = ReadFloat();
  return {x, y, ReadFloat()};
}

int32_t TableReader::ReadCount() {
  int32_t n = ReadCompactInt();
  n = std::min(n, Remaining());  // measured after the count itself
  // std::min keeps a negative n, so the check still sees it after the clamp.
  if (n < 0) throw TableReadError(fmt::format("negative list count before offset {}", reader_));
  return n;
}

std::span<const uint8_t> TableReader::ReadBytes(int32_t n) {
  if (n < 0) throw TableReadError(fmt::format("negative byte count at offset {}", reader_));
  Need(n);
  // The span points into bytes_, so it must not outlive this reader's buffer.
  std::span<const uint8_t> out(&bytes_[reader_], static_cast<size_t>(n));
  reader_ += n;
  return out;
}

// Picks the shortest form of the unsigned value: 127 takes one byte, 128 becomes 0x80 0x80, and -1
// becomes 0xF0 and four 0xFF bytes.
void TableWriter::WriteCompactInt(int32_t value) {
  auto v = static_cast<uint32_t>(value);
  if (v < 0x80) {
    bytes_.push_back(static_cast<uint8_t>(v));
  } else if (v < 0x4000) {
    bytes_.insert(bytes_.end(), {static_cast<uint8_t>(0x80 | (v >> 8)), static_cast<uint8_t>(v)});
  } else if (v < 0x200000) {
    bytes_.insert(bytes_.end(), {static_cast<uint8_t>(0xC0 | (v >> 16)), static_cast<uint8_t>(v >> 8),
                                 static_cast<uint8_t>(v)});
  } else if (v < 0x10000000) {
    bytes_.insert(bytes_.end(), {static_cast<uint8_t>(0xE0 | (v >> 24)), static_cast<uint8_t>(v >> 16),
                                 static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
  } else {
    bytes_.insert(bytes_.end(), {uint8_t{0xF0}, static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                 static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
  }
}

void TableWriter::WriteFloat(float f) {
  auto bits = std::bit_cast<uint32_t>(f);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void TableWriter::WriteString(const std::string& s) {
  WriteCompactInt(static_cast<int32_t>(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void TableWriter::WriteVector2(glm::vec2 v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
}

void TableWriter::WriteVector3(glm::vec3 v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

}  // namespace kestrune::cfg
