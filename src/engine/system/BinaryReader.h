#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Reads what BinaryWriter wrote. Reading past the end, an overlong length prefix or a string longer
// than the data left never crashes: the read returns false, leaves the output at zero/empty, and the
// reader stays failed (every later read fails too), so a caller may check failed() once at the end.
// The reader does not own the bytes.
class BinaryReader {
  public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    bool ReadUInt8(std::uint8_t& out);
    bool ReadInt8(std::int8_t& out);
    bool ReadUInt16(std::uint16_t& out);
    bool ReadInt16(std::int16_t& out);
    bool ReadUInt32(std::uint32_t& out);
    bool ReadInt32(std::int32_t& out);
    bool ReadUInt64(std::uint64_t& out);
    bool ReadInt64(std::int64_t& out);
    bool ReadFloat(float& out);
    bool ReadDouble(double& out);
    bool ReadBool(bool& out);                     // any non-zero byte is true
    bool Read7BitEncodedInt(std::uint32_t& out);  // at most five bytes
    bool ReadString(std::string& out);

    bool failed() const { return _failed; }
    std::size_t position() const { return _pos; }
    std::size_t remaining() const { return _bytes.size() - _pos; }

  private:
    bool Take(std::size_t n, const std::uint8_t*& out);
    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
    bool _failed = false;
};

}  // namespace engine
