/*
 * Computes SHA-256 digests, fills buffers with random bytes from the kernel, and converts bytes to
 * hex text. Sha256 feeds whole 64-byte blocks to Compress, which folds each into eight state
 * words, then pads the remainder and feeds that too. The text overload and the hex helpers are
 * thin layers over these parts, and nothing keeps state between calls.
 */
#include "engine/system/Crypto.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>

namespace engine {

namespace {

// SHA-256 as FIPS 180-4 defines it, written here so the game needs no crypto library for its two uses
// (digests and random bytes): libcrypto costs some 3 MB of resident pages once started.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31, because a shift by 32 is undefined; the callers here use 2 to 25.
constexpr std::uint32_t Rotate(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// Mixes one block into state, which carries the result from block to block, so blocks must come in
// message order. The sums rely on unsigned arithmetic wrapping at 32 bits.
void Compress(std::uint32_t state[8], const std::uint8_t block[64]) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t{block[i * 4]} << 24 | std::uint32_t{block[i * 4 + 1]} << 16 |
               std::uint32_t{block[i * 4 + 2]} << 8 | std::uint32_t{block[i * 4 + 3]};
    // The 16 words read from the block are stretched to 64, one for each round. Every new word
    // depends only on earlier ones, the furthest 16 back.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 =
            h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 =
            (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The variables shift by one place from the back, so each takes its neighbour's old value;
        // t1 and t2 must be computed before this starts.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding the previous state, instead of replacing it, keeps the step from being run backwards
    // from its output.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

}  // namespace

Sha256Digest Sha256(std::span<const std::uint8_t> data) {
    std::uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::size_t at = 0;
    for (; data.size() - at >= 64; at += 64)
        Compress(state, data.data() + at);
    // The rest, a one bit, zeros, and the length in bits as 64-bit big-endian: one or two blocks.
    std::uint8_t tail[128] = {};
    const std::size_t rest = data.size() - at;
    std::copy(data.begin() + static_cast<std::ptrdiff_t>(at), data.end(), tail);
    // The loop above leaves at most 63 bytes, so the marker byte fits even for empty input, where
    // it goes first.
    tail[rest] = 0x80;
    // The marker needs one byte and the length eight, so up to 55 remaining bytes fit in one
    // block. With 56 the marker would sit where the length begins, and a second block is needed.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    // Fills the length from the last byte backwards: 3 bytes of input are 24 bits, so the last
    // byte is 0x18 and the seven before it are 0.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    for (std::size_t block = 0; block < tailSize; block += 64)
        Compress(state, tail + block);
    Sha256Digest digest{};
    for (int i = 0; i < 8; ++i) {
        // Words are written highest byte first: 0x12345678 becomes 12 34 56 78.
        for (int k = 0; k < 4; ++k)
            digest[i * 4 + k] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * k));
    }
    return digest;
}

Sha256Digest Sha256(std::string_view data) {
    // Only views the characters as bytes, without copying; passing a span selects the other
    // overload, so this does not call itself.
    return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high half comes first, so 0xAB becomes "ab", and a zero byte still gives two digits.
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

std::string Sha256Hex(std::string_view data) {
    return ToHex(Sha256(data));
}

bool SecureRandom::Fill(std::span<std::uint8_t> out) {
    // The kernel's secure source; it may hand out fewer bytes than asked, or be interrupted.
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // Bytes already received are wiped as well, so after a failure the whole buffer is
            // zero instead of partly random; the return value tells the two cases apart.
            std::fill(out.begin(), out.end(), std::uint8_t{0});
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> SecureRandom::Bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    Fill(bytes);
    return bytes;
}

std::string SecureRandom::HexString(std::size_t byteCount) {
    return ToHex(Bytes(byteCount));
}

// Accepts both cases, although ToHex produces lowercase: 'b' and 'B' both give 11. Other
// characters give -1, which must be checked before the value is used as half a byte.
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
