#pragma once
// Hexadecimal texts and integers in byte arrays, in both byte orders. Every range is checked:
// one that leaves the array throws std::out_of_range.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrune::ByteUtils {

std::string ToHex(uint8_t b);
std::string ToHex(std::span<const uint8_t> bytes);
// `format` is "X2" (upper case) or "x2" (lower case); the digit gives the width.
std::string ToHex(std::span<const uint8_t> bytes, std::string_view format);
std::string ToHex(std::span<const uint8_t> bytes, int32_t offset, int32_t count);

// Bytes as UTF-8 text (the platform's own encoding too).
std::string ToStr(std::span<const uint8_t> bytes);
std::string ToStr(std::span<const uint8_t> bytes, int32_t index, int32_t count);
std::string Utf8ToStr(std::span<const uint8_t> bytes);
std::string Utf8ToStr(std::span<const uint8_t> bytes, int32_t index, int32_t count);

// Least significant byte first.
void WriteTo(std::span<uint8_t> bytes, int32_t offset, uint32_t num);
void WriteTo(std::span<uint8_t> bytes, int32_t offset, int32_t num);
void WriteTo(std::span<uint8_t> bytes, int32_t offset, int16_t num);
void WriteTo(std::span<uint8_t> bytes, int32_t offset, uint16_t num);
void WriteTo(std::span<uint8_t> bytes, int32_t offset, uint8_t num);
// Most significant byte first, as the Android side stores them.
void WriteToJava(std::span<uint8_t> bytes, int32_t offset, int32_t num);
int32_t ReadToJava(std::span<const uint8_t> bytes, int32_t offset);

// `length` (1..4) bytes at `offset`, most significant first.
uint32_t ReadBigEndian(std::span<const uint8_t> bytes, int32_t offset, int32_t length);
void WriteBigEndian(std::span<uint8_t> bytes, int32_t offset, uint32_t value, int32_t length);

// Throws unless offset .. offset + count - 1 lies inside `size` bytes.
void CheckRange(size_t size, int64_t offset, int64_t count);

}  // namespace kestrune::ByteUtils
