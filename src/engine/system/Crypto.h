#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// SHA-256 digests, hex text and the system's secure random bytes.
namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::span<const std::uint8_t> data);
Sha256Digest Sha256(std::string_view data);
std::string Sha256Hex(std::string_view data);  // lower-case hex
std::string ToHex(std::span<const std::uint8_t> bytes);
// The value of one hex digit (either case), or -1 for any other character.
int HexDigitValue(char c);

class SecureRandom {
  public:
    // Fills the buffer from the system's secure source; false (buffer zeroed) if that failed.
    static bool Fill(std::span<std::uint8_t> out);
    static std::vector<std::uint8_t> Bytes(std::size_t count);
    // Hex string of byteCount random bytes (nonces, ids).
    static std::string HexString(std::size_t byteCount);
};

}  // namespace engine
