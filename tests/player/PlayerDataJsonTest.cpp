/*
 * Pins the JSON form of PlayerData in both directions: the exact text written, and what reading
 * accepts, fills with zero values or refuses with a reason. KnownRecord and kKnownText describe
 * the same record by hand, one as fields and one as text, so they have to change together. The
 * username tests cut one value out of the written text and compare it with the JSON library's
 * output or with expected replacement bytes. The closing test works on the skin list alone,
 * without JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "player/PlayerData.h"

namespace {

const char* const kWall = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char* const kDeckA = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
// The same guid as kDeckA in upper case. The tests expect its text to be kept as written and to
// count as a different skin.
const char* const kDeckB = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";

PlayerData KnownRecord() {
    PlayerData d;
    d.coins = 125;
    d.wallSkinGuid = SerializableGuid(kWall);
    // A guid holding empty text, one holding null (the last list entry below) and an absent guid
    // are three separate states; they are written as {"Value":""}, {"Value":null} and plain null.
    d.deckSkinGuid = SerializableGuid("");
    d.unlockedSkins = std::vector<SerializableGuid>{SerializableGuid(kDeckA), SerializableGuid(kDeckB),
                                                    SerializableGuid(std::nullopt)};
    d.usingFirebase = true;
    d.userID = "uid/42";
    d.playerSaveType = PlayerSaveType::Apple;
    d.username = "Zo\xC3\xAB \"Z\"\n";
    d.timestamp = 4102444800;  // beyond 32 bits
    return d;
}

// The two UTF-8 bytes sit in an ordinary literal because a raw string would keep \xC3 as four
// characters. For the same reason \" and \n inside the raw parts are the JSON escapes themselves.
const std::string kKnownText =
    std::string(R"({"coins":125,"wallSkinGuid":{"Value":"0f8fad5b-d9cb-469f-a165-70867728950e"},)") +
    R"("deckSkinGuid":{"Value":""},"unlockedSkins":[{"Value":"7c9e6679-7425-40de-944b-e07fc1f90ae7"},)" +
    R"({"Value":"7C9E6679-7425-40DE-944B-E07FC1F90AE7"},{"Value":null}],"usingFirebase":true,)" +
    R"("userID":"uid/42","playerSaveType":2,"username":"Zo)" + "\xC3\xAB" +
    R"( \"Z\"\n","timestamp":4102444800})";

const std::string kZeroText =
    R"({"coins":0,"wallSkinGuid":null,"deckSkinGuid":null,"unlockedSkins":null,"usingFirebase":false,)"
    R"("userID":null,"playerSaveType":0,"username":null,"timestamp":0})";

TEST(PlayerDataJsonTest, WritesTheCompactObjectWithKeysInDeclaredOrder) {
    EXPECT_EQ(KnownRecord().ToJson(), kKnownText);
    EXPECT_EQ(PlayerData{}.ToJson(), kZeroText);
}

TEST(PlayerDataJsonTest, RoundTripsTextAndRecord) {
    for (const PlayerData& record : {KnownRecord(), PlayerData{}}) {
        const auto back = PlayerData::FromJson(record.ToJson());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, record);
    }
    // Starting from the hand-written text catches a mistake that writer and reader share, which
    // the record round trip above would let through.
    const auto read = PlayerData::FromJson(kKnownText);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ToJson(), kKnownText);
}

TEST(PlayerDataJsonTest, AbsentKeysGiveZeroValuesAndUnknownKeysAreIgnored) {
    const auto empty = PlayerData::FromJson("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, PlayerData{});

    // Keys in another order, unknown keys of every kind, a guid object with an extra key and without
    // "Value".
    const auto some =
        PlayerData::FromJson(R"({"timestamp":9,"extra":{"a":[1,{"b":null}]},"coins":-5,"more":"x",)"
                             R"("deckSkinGuid":{"other":1},"wallSkinGuid":{"Value":"w","id":3}})");
    ASSERT_TRUE(some.has_value());
    PlayerData expected;
    expected.coins = -5;
    expected.timestamp = 9;
    // An object without "Value" gives a present guid holding null, not an absent guid.
    expected.deckSkinGuid = SerializableGuid(std::nullopt);
    expected.wallSkinGuid = SerializableGuid("w");
    EXPECT_EQ(*some, expected);
    // The first 11 characters are {"coins":-5, so coins is written first although the input began
    // with timestamp.
    EXPECT_EQ(some->ToJson().substr(0, 11), R"({"coins":-5)");
}

TEST(PlayerDataJsonTest, SaveTypeIsItsIntegerNeverItsName) {
    const auto apple = PlayerData::FromJson(R"({"playerSaveType":2})");
    ASSERT_TRUE(apple.has_value());
    EXPECT_EQ(apple->playerSaveType, PlayerSaveType::Apple);
    PlayerData facebook;
    facebook.playerSaveType = PlayerSaveType::Facebook;
    // The comma in the searched text makes sure the number is exactly 1 and not the start of a
    // longer one.
    EXPECT_NE(facebook.ToJson().find(R"("playerSaveType":1,)"), std::string::npos);
    EXPECT_FALSE(PlayerData::FromJson(R"({"playerSaveType":"Apple"})").has_value());
}

TEST(PlayerDataJsonTest, TextThatIsNotARecordIsRefusedWithAReason) {
    // Besides broken syntax, this covers valid JSON that is not an object, values of the wrong
    // type and integers out of range: 2147483648 is one above the 32-bit maximum. A null is
    // accepted for a guid field, as the zero record shows, but not as an entry of the skin list.
    const char* const cases[] = {
        "",
        "{",
        R"({"coins":12,)",
        "null",
        "[]",
        "42",
        R"("text")",
        R"({"coins":"5"})",
        R"({"coins":1.5})",
        R"({"coins":2147483648})",
        R"({"coins":-2147483649})",
        R"({"timestamp":18446744073709551615})",
        R"({"usingFirebase":1})",
        R"({"userID":5})",
        R"({"username":["a"]})",
        R"({"wallSkinGuid":"0f8fad5b-d9cb-469f-a165-70867728950e"})",
        R"({"deckSkinGuid":{"Value":3}})",
        R"({"unlockedSkins":{}})",
        R"({"unlockedSkins":[null]})",
        R"({"unlockedSkins":["x"]})",
        "{\"username\":\"\xFF\"}",  // not UTF-8
        R"({"coins":1} trailing)",
    };
    for (const char* text : cases) {
        // Declared inside the loop so that a reason left by an earlier text cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(PlayerData::FromJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlayerDataJsonTest, NumbersAtTheEdgesOfTheirRanges) {
    const auto edges = PlayerData::FromJson(R"({"coins":-2147483648,"timestamp":-9223372036854775808})");
    ASSERT_TRUE(edges.has_value());
    EXPECT_EQ(edges->coins, INT32_MIN);
    EXPECT_EQ(edges->timestamp, INT64_MIN);
    const auto top = PlayerData::FromJson(R"({"coins":2147483647,"timestamp":9223372036854775807})");
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->coins, INT32_MAX);
    EXPECT_EQ(top->timestamp, INT64_MAX);
}

// The text of the "username" value as the writer puts it.
std::string WrittenName(const std::string& name) {
    PlayerData d;
    d.username = name;
    const std::string text = d.ToJson();
    const std::string key = R"("username":)";
    const auto from = text.find(key) + key.size();
    // Relies on timestamp being written directly after username. Quotes inside a name are escaped,
    // so a name cannot contain the searched text itself, and the result keeps its surrounding
    // quotes.
    return text.substr(from, text.rfind(R"(,"timestamp")") - from);
}

TEST(PlayerDataJsonTest, TextsAreEscapedLikeTheJsonLibraryDoes) {
    // The explicit lengths build the string by count; without one, "nul\0inside" would end at the
    // zero byte. The last row takes characters of two, three and four bytes, among them U+D7FF and
    // U+E000 on either side of the surrogates and U+10FFFF, the highest code point.
    const std::string cases[] = {
        "",
        "plain",
        "quote \" and backslash \\ and slash /",
        std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
        std::string("nul\0inside", 10),
        "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x82\xA1 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF",
    };
    for (const std::string& name : cases) {
        // The library's dump() throws on ill-formed UTF-8 by default, so the names in this table
        // have to be valid.
        EXPECT_EQ(WrittenName(name), nlohmann::json(name).dump()) << name;
        const auto back = PlayerData::FromJson([&] {
            PlayerData d;
            d.username = name;
            return d.ToJson();
        }());
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(back->username, name);
    }
}

TEST(PlayerDataJsonTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // U+FFFD, the replacement character, in UTF-8.
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string name, written;
    };
    // Each longest piece that could still have started a valid character becomes one replacement.
    // E2 82 is such a piece and gives one; in ED A0 80 the A0 cannot follow ED, so all three bytes
    // are replaced singly. Reading resumes at the byte that broke the sequence, which is how the
    // complete E2 82 AC after a cut one survives.
    const Case cases[] = {
        {"ab\xFF", "ab" + r},
        {"\xC3", r},         // cut short at the end
        {"\xC3(", r + "("},  // cut short before an ASCII byte, which is kept
        {"\xE2\x82", r},     // one ill-formed part, one replacement
        {"\xE2\x82\xE2\x82\xAC", r + "\xE2\x82\xAC"},
        {"\xC0\xAF", r + r},                  // overlong lead bytes are never valid
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\x80x", r + "x"},                   // a lone continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrittenName(c.name), "\"" + c.written + "\"") << c.name;
        PlayerData d;
        d.username = c.name;
        // The reader refuses raw ill-formed bytes, so without the replacement a record with such a
        // name could not be loaded again. The original bytes are lost: what comes back is the
        // replaced text.
        const auto back = PlayerData::FromJson(d.ToJson());
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(back->username, c.written);
    }
}

TEST(PlayerDataJsonTest, SkinListMembershipIsCaseSensitiveAndCopesWithNull) {
    PlayerData d;
    // The list is still absent here, which counts as holding nothing; the first AddSkin creates
    // it. Adding a skin already held returns false and leaves the list alone, so the final list
    // has two entries in the order they were added.
    EXPECT_FALSE(d.HasSkin(SerializableGuid(kDeckA)));
    EXPECT_TRUE(d.AddSkin(SerializableGuid(kDeckA)));
    EXPECT_FALSE(d.AddSkin(SerializableGuid(kDeckA)));
    EXPECT_FALSE(d.HasSkin(SerializableGuid(kDeckB)));
    EXPECT_TRUE(d.AddSkin(SerializableGuid(kDeckB)));
    ASSERT_TRUE(d.unlockedSkins.has_value());
    EXPECT_EQ(*d.unlockedSkins, (std::vector{SerializableGuid(kDeckA), SerializableGuid(kDeckB)}));
}

}  // namespace
