#include "engine/system/Crypto.h"

#include <gtest/gtest.h>

#include "engine/system/DataFolder.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(CryptoTest, Sha256MatchesKnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, SecureRandomGivesFreshBytes) {
    const auto a = SecureRandom::Bytes(32);
    const auto b = SecureRandom::Bytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(SecureRandom::HexString(8).size(), 16u);
}

TEST(DataFolderTest, OverrideIsCreatedWithItsParents) {
    TempDir dir;
    const DataFolder folder(dir / "a" / "b");
    EXPECT_TRUE(folder.ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    EXPECT_EQ(folder.File("prefs.json"), dir / "a" / "b" / "prefs.json");
    EXPECT_FALSE(DataFolder::DefaultPath().empty());
}

}  // namespace
}  // namespace engine
