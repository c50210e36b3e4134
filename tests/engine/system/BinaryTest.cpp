/*
 * Pins down the byte format of the binary writer and checks that the reader takes it back and
 * refuses damaged input. Exact bytes are compared for integers and string length prefixes. One
 * record with a value of each type is then read back whole and cut short at each possible length.
 * After a failed read the reader has to stay failed and leave an empty or zero result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/system/BinaryReader.h"
#include "engine/system/BinaryWriter.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

// Each prefix byte carries seven bits of the length, lowest first, and its top bit says that
// another byte follows. 200 is 0x48 in the low seven bits plus 1 above them, giving 0xc8, 0x01.
// The cases sit on both sides of the steps to two and three bytes.
TEST(BinaryTest, StringLengthPrefixIsSevenBitEncoded) {
    const PrefixCase cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7f}},
        {128, {0x80, 0x01}},
        {200, {0xc8, 0x01}},
        {16383, {0xff, 0x7f}},
        {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        BinaryWriter w;
        const std::string text(c.length, 'x');
        w.WriteString(text);
        const Bytes& bytes = w.bytes();
        // Stops the test on a mismatch, since the slice below needs at least the prefix's bytes to
        // be there.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())),
                  c.prefix)
            << c.length;
        BinaryReader r(bytes);
        std::string back;
        EXPECT_TRUE(r.ReadString(back));
        EXPECT_EQ(back, text);
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(BinaryTest, IntegersAreLittleEndian) {
    BinaryWriter w;
    w.WriteUInt16(0x0102);
    // Two's complement makes -2 the bytes fe ff ff ff, and no padding separates the values.
    w.WriteInt32(-2);
    w.WriteUInt64(0x0102030405060708ull);
    EXPECT_EQ(w.bytes(),
              (Bytes{0x02, 0x01, 0xfe, 0xff, 0xff, 0xff, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
}

// One of everything, used by the round trip and the truncation tests.
Bytes Record() {
    BinaryWriter w;
    w.WriteInt8(-5);
    w.WriteUInt8(250);
    w.WriteInt16(-30000);
    // Too large for the signed type of the same width, like 250 and 4000000000, so a mix-up of
    // signs would show.
    w.WriteUInt16(65000);
    w.WriteInt32(std::numeric_limits<std::int32_t>::min());
    w.WriteUInt32(4000000000u);
    w.WriteInt64(std::numeric_limits<std::int64_t>::min());
    w.WriteUInt64(std::numeric_limits<std::uint64_t>::max());
    w.WriteFloat(-1.5f);
    w.WriteDouble(3.141592653589793);
    w.WriteBool(true);
    // Six bytes for five characters, as the accented letter takes two in UTF-8.
    w.WriteString("h\xC3\xA9llo");
    return w.TakeBytes();
}

// Reads Record() back; returns false as soon as a read fails.
bool ReadRecord(BinaryReader& r, bool checkValues) {
    std::int8_t i8;
    std::uint8_t u8;
    std::int16_t i16;
    std::uint16_t u16;
    std::int32_t i32;
    std::uint32_t u32;
    std::int64_t i64;
    std::uint64_t u64;
    float f;
    double d;
    bool b;
    std::string s;
    // The order must match the writes in Record(). The chain stops at the first failure, so the
    // variables, which start uninitialized, are looked at only when each read succeeded.
    const bool ok = r.ReadInt8(i8) && r.ReadUInt8(u8) && r.ReadInt16(i16) && r.ReadUInt16(u16) &&
                    r.ReadInt32(i32) && r.ReadUInt32(u32) && r.ReadInt64(i64) && r.ReadUInt64(u64) &&
                    r.ReadFloat(f) && r.ReadDouble(d) && r.ReadBool(b) && r.ReadString(s);
    if (ok && checkValues) {
        EXPECT_EQ(i8, -5);
        EXPECT_EQ(u8, 250);
        EXPECT_EQ(i16, -30000);
        EXPECT_EQ(u16, 65000);
        EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(u32, 4000000000u);
        EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
        EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
        EXPECT_EQ(f, -1.5f);
        EXPECT_EQ(d, 3.141592653589793);
        EXPECT_TRUE(b);
        EXPECT_EQ(s, "h\xC3\xA9llo");
    }
    return ok;
}

TEST(BinaryTest, EverythingRoundTrips) {
    const Bytes bytes = Record();
    BinaryReader r(bytes);
    EXPECT_TRUE(ReadRecord(r, true));
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(BinaryTest, EveryTruncationFailsCleanlyAndStaysFailed) {
    const Bytes bytes = Record();
    // The longest cut lacks just the last byte of the string, so the prefix then promises one byte
    // too many.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // A copy of exactly `cut` bytes, so the sanitizers see any read past the end.
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        BinaryReader r(part);
        EXPECT_FALSE(ReadRecord(r, false)) << "cut at " << cut;
        EXPECT_TRUE(r.failed());
        // Starts at 1 so that the zero written by the failed read can be seen.
        std::uint8_t more = 1;
        EXPECT_FALSE(r.ReadUInt8(more));
        EXPECT_EQ(more, 0);
    }
}

TEST(BinaryTest, BadLengthPrefixesFail) {
    // Five bytes carry 35 bits, so the fifth may add only four to a 32-bit length: 0x0f would be
    // its largest value, and 0x1f sets bit 32.
    const Bytes cases[] = {
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // more than five bytes
        {0xff, 0xff, 0xff, 0xff, 0x1f},        // above 32 bits
        {0xc8, 0x01, 'a', 'b'},                // says 200 bytes, has 2
        {0x80},                                // ends inside the prefix
    };
    for (const Bytes& bytes : cases) {
        BinaryReader r(bytes);
        std::string s = "unchanged";
        EXPECT_FALSE(r.ReadString(s));
        EXPECT_TRUE(s.empty());
        EXPECT_TRUE(r.failed());
    }
}

}  // namespace
}  // namespace engine
