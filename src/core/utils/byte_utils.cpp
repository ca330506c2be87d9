/*
 * Turns bytes into hex or text and stores integers at an offset in either byte order. Functions
 * that take an offset pass through CheckRange before touching the data, so a bad range throws and
 * leaves the array unchanged. WriteTo puts the low byte first, while the BigEndian and Java
 * functions put the high byte first, so the two families do not read each other's output.
 */
#include "core/utils/byte_utils.h"

#include <stdexcept>

#include <fmt/format.h>

namespace kestrune::ByteUtils {
namespace {

// Byte i takes bits 8*i and up: 0x0102 with size 2 is stored as 02 01.
void WriteLittle(std::span<uint8_t> bytes, int32_t offset, uint64_t value, int size) {
  CheckRange(bytes.size(), offset, size);
  for (int i = 0; i < size; ++i)
    bytes[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::span<const uint8_t> Range(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  CheckRange(bytes.size(), index, count);
  return bytes.subspan(static_cast<size_t>(index), static_cast<size_t>(count));
}

}  // namespace

void CheckRange(size_t size, int64_t offset, int64_t count) {
  // The sum is made in 64 bits, so two large 32-bit values cannot wrap past the test. An empty
  // range at the very end passes; offset 4 with count 4 in 6 bytes throws.
  if (offset < 0 || count < 0 || offset + count > static_cast<int64_t>(size))
    throw std::out_of_range(fmt::format("bytes {}..{} outside an array of {}", offset, offset + count, size));
}

std::string ToHex(uint8_t b) { return fmt::format("{:02X}", b); }

std::string ToHex(std::span<const uint8_t> bytes) { return ToHex(bytes, "X2"); }

// The first character picks the case, and a digit in second place the minimum width; otherwise
// there is no padding. Byte 10 gives "0A" for "X2", "0a" for "x2" and "A" for "X".
std::string ToHex(std::span<const uint8_t> bytes, std::string_view format) {
  const bool lower = !format.empty() && format[0] == 'x';
  int width = format.size() > 1 ? format[1] - '0' : 0;
  if (width < 0 || width > 9) width = 0;
  std::string out;
  for (uint8_t b : bytes) out += lower ? fmt::format("{:0{}x}", b, width) : fmt::format("{:0{}X}", b, width);
  return out;
}

std::string ToHex(std::span<const uint8_t> bytes, int32_t offset, int32_t count) {
  return ToHex(Range(bytes, offset, count));
}

std::string ToStr(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string ToStr(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  return ToStr(Range(bytes, index, count));
}
std::string Utf8ToStr(std::span<const uint8_t> bytes) { return ToStr(bytes); }
std::string Utf8ToStr(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  return ToStr(bytes, index, count);
}

void WriteTo(std::span<uint8_t> bytes, int32_t offset, uint32_t num) { WriteLittle(bytes, offset, num, 4); }
void WriteTo(std::span<uint8_t> bytes, int32_t offset, int32_t num) {
  WriteLittle(bytes, offset, static_cast<uint32_t>(num), 4);
}
void WriteTo(std::span<uint8_t> bytes, int32_t offset, int16_t num) {
  WriteLittle(bytes, offset, static_cast<uint16_t>(num), 2);
}
void WriteTo(std::span<uint8_t> bytes, int32_t offset, uint16_t num) { WriteLittle(bytes, offset, num, 2); }
void WriteTo(std::span<uint8_t> bytes, int32_t offset, uint8_t num) { WriteLittle(bytes, offset, num, 1); }

uint32_t ReadBigEndian(std::span<const uint8_t> bytes, int32_t offset, int32_t length) {
  // Four bytes are the most a uint32_t can hold; zero is refused as well.
  if (length < 1 || length > 4)
    throw std::out_of_range(fmt::format("cannot read {} bytes as an integer", length));
  CheckRange(bytes.size(), offset, length);
  uint32_t v = 0;
  // Each step moves the earlier bytes up by eight bits: 01 02 becomes 1, then 258.
  for (int32_t i = 0; i < length; ++i) v = v << 8 | bytes[static_cast<size_t>(offset + i)];
  return v;
}

void WriteBigEndian(std::span<uint8_t> bytes, int32_t offset, uint32_t value, int32_t length) {
  if (length < 1 || length > 4)
    throw std::out_of_range(fmt::format("cannot write {} bytes of an integer", length));
  CheckRange(bytes.size(), offset, length);
  // Fills from the last byte backwards, and high bytes beyond length are dropped: 0x123456 with
  // length 2 writes 34 56.
  for (int32_t i = length - 1; i >= 0; --i, value >>= 8)
    bytes[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(value);
}

void WriteToJava(std::span<uint8_t> bytes, int32_t offset, int32_t num) {
  WriteBigEndian(bytes, offset, static_cast<uint32_t>(num), 4);
}

// The cast restores the sign: FF FF FF FE reads as -2.
int32_t ReadToJava(std::span<const uint8_t> bytes, int32_t offset) {
  return static_cast<int32_t>(ReadBigEndian(bytes, offset, 4));
}

}  // namespace kestrune::ByteUtils
