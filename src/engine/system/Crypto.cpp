#include "engine/system/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

namespace engine {

Sha256Digest Sha256(std::span<const std::uint8_t> data) {
    Sha256Digest digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

Sha256Digest Sha256(std::string_view data) {
    return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

std::string Sha256Hex(std::string_view data) {
    return ToHex(Sha256(data));
}

bool SecureRandom::Fill(std::span<std::uint8_t> out) {
    if (out.empty())
        return true;
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) == 1)
        return true;
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return false;
}

std::vector<std::uint8_t> SecureRandom::Bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    Fill(bytes);
    return bytes;
}

std::string SecureRandom::HexString(std::size_t byteCount) {
    return ToHex(Bytes(byteCount));
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace engine
