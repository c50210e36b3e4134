/*
 * Pins down how identifier text is parsed, compared, hashed and printed. The parser reads several
 * spellings into one value, while the serializable wrapper keeps its optional text as given and
 * works on that text. The tests set one identifier in two letter cases against each other, which
 * tells comparison by text from comparison by parsed value. Conversions between the two types tie
 * the halves together: text is normalised on the way through the parser, and text it refuses makes
 * the conversion throw.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "player/Guid.h"
#include "player/SerializableGuid.h"

namespace {

const std::string kLower = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
const std::string kUpper = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";

TEST(GuidTest, ParsesTheUsualFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The refused texts each break one rule: a digit short or over, a hyphen one place late, a
    // letter past f, a leading space that keeps the length at 36, unmatched brackets, and braces
    // around the form without hyphens.
    const Case cases[] = {
        {"7c9e6679-7425-40de-944b-e07fc1f90ae7", true},   {"7C9E6679-7425-40dE-944b-E07FC1F90AE7", true},
        {"7c9e6679742540de944be07fc1f90ae7", true},       {"{7c9e6679-7425-40de-944b-e07fc1f90ae7}", true},
        {"(7c9e6679-7425-40de-944b-e07fc1f90ae7)", true}, {"", false},
        {"7c9e6679-7425-40de-944b-e07fc1f90ae", false},   {"7c9e6679-7425-40de-944b-e07fc1f90ae7a", false},
        {"7c9e66797-425-40de-944b-e07fc1f90ae7", false},  {"7c9e6679-7425-40de-944b-e07fc1f90ag7", false},
        {" 7c9e6679-7425-40de-944b-e07fc1f90ae", false},  {"{7c9e6679-7425-40de-944b-e07fc1f90ae7)", false},
        {"{7c9e6679742540de944be07fc1f90ae7}", false},
    };
    for (const Case& c : cases) {
        const auto guid = Guid::TryParse(c.text);
        EXPECT_EQ(guid.has_value(), c.ok) << c.text;
        if (guid) {
            // Whatever spelling went in, the output is the hyphenated lower-case form without
            // brackets.
            EXPECT_EQ(guid->ToString(), kLower) << c.text;
        }
    }
    EXPECT_THROW(Guid::Parse("nope"), std::invalid_argument);
}

// 8-4-4-4-12 lower-case hex digits, version 4, RFC 4122 variant.
bool IsVersionFourText(const std::string& text) {
    // Checked first, so that the fixed indexes 14 and 19 read below are in range.
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    // Index 14 opens the third group and index 19 the fourth: in kLower they are the 4 of 40de and
    // the 9 of 944b, so it would pass.
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

TEST(SerializableGuidTest, NewIdentifiersAreDistinctVersionFourText) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // Default construction makes a fresh identifier; a null one has to be asked for with
        // std::nullopt.
        const SerializableGuid guid;
        ASSERT_TRUE(guid.Value.has_value());
        EXPECT_TRUE(IsVersionFourText(*guid.Value)) << *guid.Value;
        seen.insert(*guid.Value);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(SerializableGuidTest, EqualityIsOrdinalOnTheText) {
    const SerializableGuid lower(kLower), upper(kUpper), null(std::nullopt), empty("");
    EXPECT_TRUE(lower.Equals(SerializableGuid(kLower)));
    EXPECT_FALSE(lower.Equals(upper));
    EXPECT_EQ(lower.CompareTo(SerializableGuid(kLower)), 0);
    // CompareTo answers 0 for equal text and 1 for different text, whichever side it is called on,
    // so sorting cannot rely on it.
    EXPECT_EQ(lower.CompareTo(upper), 1);
    EXPECT_EQ(upper.CompareTo(lower), 1);  // not an ordering
    EXPECT_TRUE(null.Equals(SerializableGuid(std::nullopt)));
    // Null and empty text are different values, though IsNullOrEmpty accepts both.
    EXPECT_FALSE(null.Equals(empty));
    EXPECT_TRUE(null.IsNullOrEmpty());
    EXPECT_TRUE(empty.IsNullOrEmpty());
    EXPECT_FALSE(lower.IsNullOrEmpty());
}

TEST(SerializableGuidTest, CompareToAnObject) {
    const SerializableGuid guid(kLower);
    EXPECT_EQ(guid.CompareTo(std::any{}), 1);
    EXPECT_EQ(guid.CompareTo(std::any{SerializableGuid(kLower)}), 0);
    EXPECT_EQ(guid.CompareTo(std::any{SerializableGuid(kUpper)}), 1);
    try {
        guid.CompareTo(std::any{kLower});
        // Reached only if the call above did not throw; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "a string is not a SerializableGuid";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Must be SerializableGuid");
    }
}

TEST(SerializableGuidTest, HashFollowsTheText) {
    EXPECT_EQ(SerializableGuid(std::nullopt).GetHashCode(), 0);
    EXPECT_EQ(SerializableGuid(kLower).GetHashCode(), SerializableGuid(kLower).GetHashCode());
    // Holds for these two texts; unequal texts in general may share a hash.
    EXPECT_NE(SerializableGuid(kLower).GetHashCode(), SerializableGuid(kUpper).GetHashCode());
}

TEST(SerializableGuidTest, ToStringNormalisesGuidTextAndNeverFails) {
    struct Case {
        std::optional<std::string> value;
        std::string text;
    };
    const Case cases[] = {
        {kLower, kLower},   {kUpper, kLower}, {"{" + kUpper + "}", kLower},
        {std::nullopt, ""}, {"", ""},         {"default-deck", "default-deck"},
    };
    for (const Case& c : cases) {
        SerializableGuid guid(std::nullopt);
        // Text that does not parse, such as default-deck, comes back unchanged, and null prints as
        // an empty string.
        guid.Value = c.value;
        EXPECT_EQ(guid.ToString(), c.text) << c.value.value_or("(null)");
    }
}

TEST(SerializableGuidTest, ConvertsToAndFromThePlatformValue) {
    const Guid platform = Guid::Parse(kUpper);
    const SerializableGuid fromPlatform = platform;
    EXPECT_EQ(fromPlatform.Value, kLower);
    EXPECT_EQ(static_cast<Guid>(SerializableGuid(kUpper)), platform);
    EXPECT_THROW(static_cast<void>(static_cast<Guid>(SerializableGuid(std::nullopt))), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(static_cast<Guid>(SerializableGuid("x"))), std::invalid_argument);
}

}  // namespace
