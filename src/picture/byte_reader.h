// Little-endian fields of the BMP and icon files, read from bytes in memory. A field that reaches
// past the end of the bytes reads as 0, so a file that is cut short never leads a reader outside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qim {

inline uint32_t ReadLe16(const std::vector<uint8_t>& bytes, size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return 0;
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

inline uint32_t ReadLe32(const std::vector<uint8_t>& bytes, size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return 0;
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

inline int32_t ReadLeSigned32(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int32_t>(ReadLe32(bytes, at));
}

inline void AppendLe16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

inline void AppendLe32(std::string& out, uint32_t value) {
  AppendLe16(out, value & 0xFFFF);
  AppendLe16(out, value >> 16);
}

// Up to `count` bytes of an open file from `offset` on; fewer when the file ends first.
inline std::vector<uint8_t> ReadFileRange(std::FILE* file, int64_t offset, size_t count) {
  std::vector<uint8_t> bytes(count);
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return {};
  bytes.resize(std::fread(bytes.data(), 1, count, file));
  return bytes;
}

// The size of an open file in bytes; -1 when it cannot be told.
inline int64_t FileSizeOf(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  return size < 0 ? -1 : int64_t{size};
}

}  // namespace qim
