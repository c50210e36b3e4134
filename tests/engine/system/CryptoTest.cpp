/*
 * Compares SHA-256 digests with known values, checks the size and plausibility of secure random
 * bytes, and makes sure that a data folder is created where it was asked for. The digest inputs
 * are chosen by length, because the hash works on 64-byte blocks and its padding is where mistakes
 * hide.
 */
#include "engine/system/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/system/DataFolder.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(CryptoTest, Sha256MatchesKnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Exactly 15625 blocks, so the padding gets a block of its own.
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // Lengths around the block edges, where the padding takes one block or spills into a second.
    const struct {
        // Padding needs at least 9 bytes, one marker and eight for the length: 55 + 9 fills one
        // block, 56 spills into a second, and 119 and 120 repeat this one block later.
        std::size_t length;
        const char* digest;
    } edges[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {65, "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const auto& e : edges)
        EXPECT_EQ(Sha256Hex(std::string(e.length, 'a')), e.digest) << e.length;
    // The cast wraps at 256, so every byte value occurs three times, including those that are
    // negative as signed char.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 3 * 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(ToHex(Sha256(bytes)), "f3a25aa93aa2fbba28d79260535bbd6a5eb0fc1c24a8b0f04e12b484c1dfe363");
}

TEST(CryptoTest, SecureRandomGivesFreshBytes) {
    const auto a = SecureRandom::Bytes(32);
    const auto b = SecureRandom::Bytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(SecureRandom::HexString(8).size(), 16u);
    // A large request comes back whole (the kernel may give fewer bytes per call) and not left zero.
    const auto large = SecureRandom::Bytes(1 << 20);
    ASSERT_EQ(large.size(), 1u << 20);
    EXPECT_GT(std::count(large.begin(), large.end(), std::uint8_t{0}), 0);
    // About 4096 zeros are expected in 1048576 bytes; some 4100 bytes left unfilled would pass the
    // limit.
    EXPECT_LT(std::count(large.begin(), large.end(), std::uint8_t{0}), 8192) << "about 1 in 256 is zero";
}

TEST(DataFolderTest, OverrideIsCreatedWithItsParents) {
    TempDir dir;
    // Neither "a" nor "b" exists yet, so both have to be made.
    const DataFolder folder(dir / "a" / "b");
    EXPECT_TRUE(folder.ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    EXPECT_EQ(folder.File("prefs.json"), dir / "a" / "b" / "prefs.json");
    EXPECT_FALSE(DataFolder::DefaultPath().empty());
}

}  // namespace
}  // namespace engine
