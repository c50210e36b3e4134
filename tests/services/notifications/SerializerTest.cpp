/*
 * Checks the stored form of pending notifications from both ends: the bytes Encode produces, and
 * what Deserialize makes of files that Serialize or the test itself wrote. Each test gets its own
 * temporary folder holding one store file, and hands the recording platform to Deserialize. A
 * missing file, an empty list and a damaged file are three different results, and the tests keep
 * them apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "services/notifications/Serializer.h"
#include "services/notifications/TestNotifyPlatform.h"

using NEB::Services::Internal::LocalDateTime;
using NEB::Services::Internal::NotificationRef;
using NEB::Services::Internal::Serializer;
using Bytes = std::vector<std::uint8_t>;

namespace {

// An id or badge left out stays unset, which the format stores as a single 0 flag instead of a 1
// followed by four bytes. The fixed default time keeps the encoded bytes the same on every run.
NotificationRef Make(std::optional<int> id, std::string title, std::optional<int> badge = {},
                     LocalDateTime at = LocalDateTime::FromParts(2026, 12, 25, 9, 30)) {
    auto n = std::make_shared<TestNotification>();
    n->Id = id;
    n->Title = std::move(title);
    n->BadgeNumber = badge;
    n->DeliveryTime = at;
    return n;
}

class SerializerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so it needs a writable string, and dir can be
        // taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "notifications-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void WriteFile(const Bytes& bytes) {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the next read. Opening it replaces an earlier file.
        std::ofstream(file(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path file() const { return dir / "notifications.bin"; }

    std::filesystem::path dir;
    TestNotifyPlatform platform;
};

TEST_F(SerializerTest, ExactBytes) {
    // An empty list is still five bytes: the version byte and a four-byte count of 0.
    EXPECT_EQ(Serializer::Encode({}), (Bytes{0, 0, 0, 0, 0}));

    // Eight different bytes make the byte order visible: a swap of any two would fail the
    // comparison below.
    const LocalDateTime at{0x0102030405060708};
    auto n = Make(7, "Hi", std::nullopt, at);
    EXPECT_EQ(Serializer::Encode({n}), (Bytes{0, 1,   0,   0, 0,              // version, count 1
                                              1, 7,   0,   0, 0,              // id 7
                                              2, 'H', 'i', 0, 0, 0,           // title, body, subtitle, group
                                              0,                              // no badge
                                              8, 7,   6,   5, 4, 3, 2, 1}));  // ticks, little-endian

    // Lengths are written seven bits at a time, low bits first, with the top bit set while more
    // follow. 200 gives 72 with the top bit set, 0xC8, and then 1. The whole is 224 bytes.
    const Bytes long200 = Serializer::Encode({Make(std::nullopt, std::string(200, 'x'), 3)});
    ASSERT_GE(long200.size(), 9u);
    EXPECT_EQ(long200[5], 0);  // no id
    EXPECT_EQ(long200[6], 0xC8);
    EXPECT_EQ(long200[7], 0x01);
    EXPECT_EQ(long200.size(), 5u + 1 + 2 + 200 + 3 + 1 + 4 + 8);
}

TEST_F(SerializerTest, RoundTripThroughTheFile) {
    Serializer serializer(file());
    EXPECT_FALSE(serializer.Deserialize(platform).has_value());  // no file: none, not an empty list

    auto a = Make(3, "Come back", 2);
    // The escaped bytes are one character of four UTF-8 bytes, which must come back unchanged.
    a->Body = "Your game waits \xF0\x9F\x83\x8F";
    a->Subtitle = "sub";
    a->Group = "Default";
    a->SmallIcon = "not stored";
    auto b = Make(std::nullopt, "No id");
    ASSERT_TRUE(serializer.Serialize({a, b}));
    ASSERT_TRUE(serializer.Serialize({a, b}));  // replaces, does not append

    auto read = serializer.Deserialize(platform);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2u);
    const auto& r = *(*read)[0];
    EXPECT_EQ(r.Id, 3);
    EXPECT_EQ(r.Title, a->Title);
    EXPECT_EQ(r.Body, a->Body);
    EXPECT_EQ(r.Subtitle, "sub");
    EXPECT_EQ(r.Group, "Default");
    EXPECT_EQ(r.BadgeNumber, 2);
    EXPECT_EQ(r.DeliveryTime, a->DeliveryTime);
    EXPECT_EQ(r.SmallIcon, "");  // the platform's default
    EXPECT_FALSE((*read)[1]->Id.has_value());
    EXPECT_FALSE((*read)[1]->BadgeNumber.has_value());

    // Storing an empty list leaves a readable file, so the result has a value of size 0, unlike
    // the missing file above.
    ASSERT_TRUE(serializer.Serialize({}));
    EXPECT_EQ(serializer.Deserialize(platform)->size(), 0u);
}

// Every way a file can be damaged ends the same: no notifications, one error line, the file moved
// aside whole, and the next read finds no file.
TEST_F(SerializerTest, DamagedFilesAreKeptAsideAndNeverCrash) {
    const Bytes whole = Serializer::Encode({Make(7, "Hi", 1), Make(8, "Second \xC3\xA9", std::nullopt)});
    std::vector<std::pair<std::string, Bytes>> damaged;
    // Covers each proper prefix, from no bytes at all to one byte short. An existing file of 0
    // bytes therefore counts as damaged, while a missing one does not.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        damaged.push_back({"cut at " + std::to_string(cut), Bytes(whole.begin(), whole.begin() + cut)});
    damaged.push_back({"negative count", {0, 0xFF, 0xFF, 0xFF, 0xFF}});
    // The count reads as 2147483647 with three bytes behind it, so the reader has to notice that
    // the entries run out.
    damaged.push_back({"huge count", {0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}});
    damaged.push_back({"garbage", {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF,
                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}});
    Bytes badTicks = Serializer::Encode({Make(1, "t")});
    // The ticks close an entry, so with a single entry they are the last eight bytes of the file.
    std::fill(badTicks.end() - 8, badTicks.end(), 0xFF);  // a negative tick count
    damaged.push_back({"impossible time", badTicks});

    Serializer serializer(file());
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        WriteFile(bytes);
        // A new capture for each case starts the line count at zero.
        engine::LogCapture log;
        EXPECT_FALSE(serializer.Deserialize(platform).has_value());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("[Notifications] damaged store file"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file()));
        // The aside path is the same for each case, so equal bytes also show that the file kept
        // from the case before was replaced.
        EXPECT_EQ(ReadFile(serializer.damagedPath()), bytes);
        EXPECT_FALSE(serializer.Deserialize(platform).has_value());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The whole file still reads; a file written with another version byte reads with this layout.
    Bytes other = whole;
    // The version byte is the first one. A different value is not treated as damage.
    other[0] = 3;
    WriteFile(other);
    EXPECT_EQ(serializer.Deserialize(platform)->size(), 2u);
}

}  // namespace
