/*
 * Decodes little-endian values from a byte span by moving a position forward. The reads all reach
 * the bytes through Take, which checks the bounds and sets the lasting _failed flag; wider types
 * build on the integer reads, and strings on a length prefix. Reads must come in the order in
 * which the values were written, as the data carries no type marks.
 */
#include "engine/system/BinaryReader.h"

#include <bit>

namespace engine {
namespace {

template <class T>
T LittleEndian(const std::uint8_t* p) {
    // Built byte by byte, so neither the host's byte order nor alignment matters: 34 12 gives
    // 0x1234. For a signed type the final cast restores the sign, so FE FF as 16 bits gives -2.
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return static_cast<T>(v);
}

}  // namespace

bool BinaryReader::Take(std::size_t n, const std::uint8_t*& out) {
    // Comparing with remaining() avoids the overflow that _pos + n could have. A failed take does
    // not move _pos, so with 3 bytes left a 4-byte read consumes nothing.
    if (_failed || n > remaining()) {
        _failed = true;
        return false;
    }
    out = _bytes.data() + _pos;
    _pos += n;
    return true;
}

#define ENGINE_READ_INT(Name, Type)      \
    bool BinaryReader::Name(Type& out) { \
        out = 0;                         \
        const std::uint8_t* p = nullptr; \
        if (!Take(sizeof(Type), p))      \
            return false;                \
        out = LittleEndian<Type>(p);     \
        return true;                     \
    }

ENGINE_READ_INT(ReadUInt8, std::uint8_t)
ENGINE_READ_INT(ReadInt8, std::int8_t)
ENGINE_READ_INT(ReadUInt16, std::uint16_t)
ENGINE_READ_INT(ReadInt16, std::int16_t)
ENGINE_READ_INT(ReadUInt32, std::uint32_t)
ENGINE_READ_INT(ReadInt32, std::int32_t)
ENGINE_READ_INT(ReadUInt64, std::uint64_t)
ENGINE_READ_INT(ReadInt64, std::int64_t)
#undef ENGINE_READ_INT

bool BinaryReader::ReadFloat(float& out) {
    std::uint32_t bits = 0;
    const bool ok = ReadUInt32(bits);
    out = ok ? std::bit_cast<float>(bits) : 0.0f;
    return ok;
}

bool BinaryReader::ReadDouble(double& out) {
    std::uint64_t bits = 0;
    const bool ok = ReadUInt64(bits);
    out = ok ? std::bit_cast<double>(bits) : 0.0;
    return ok;
}

bool BinaryReader::ReadBool(bool& out) {
    std::uint8_t byte = 0;
    const bool ok = ReadUInt8(byte);
    out = byte != 0;
    return ok;
}

bool BinaryReader::Read7BitEncodedInt(std::uint32_t& out) {
    out = 0;
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint8_t byte = 0;
        if (!ReadUInt8(byte))
            return false;
        // The fifth byte may carry only the top four bits of a 32-bit value.
        if (i == 4 && byte > 0x0f) {
            _failed = true;
            return false;
        }
        // Each byte adds seven bits, lowest first: C8 01 gives 0x48 + (1 << 7) = 200.
        value |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0) {
            out = value;
            return true;
        }
    }
    _failed = true;
    return false;
}

bool BinaryReader::ReadString(std::string& out) {
    out.clear();
    std::uint32_t length = 0;
    if (!Read7BitEncodedInt(length))
        return false;
    const std::uint8_t* p = nullptr;
    // The length is checked against the bytes left before anything is allocated, so a corrupt
    // prefix cannot request a huge string.
    if (!Take(length, p))
        return false;
    out.assign(reinterpret_cast<const char*>(p), length);
    return true;
}

}  // namespace engine
