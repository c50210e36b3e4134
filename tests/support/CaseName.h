#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

// Readable names for parameterized test cases. GoogleTest accepts only letters, digits and '_' in a
// case name, so a description such as "nearer z is drawn later" becomes "NearerZIsDrawnLater" and a
// number such as 7.5 becomes "7_5". Use it inside the name generator given to INSTANTIATE_TEST_SUITE_P.
namespace testsupport {

inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
            continue;
        }
        // A decimal point or a minus sign before a digit carries meaning; any other character only
        // ends a word.
        const bool digitFollows =
            i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (c == '.' && digitFollows && !name.empty() &&
            std::isdigit(static_cast<unsigned char>(name.back())))
            name += '_';
        else if (c == '-' && digitFollows)
            name += "Minus";
        wordStart = true;
    }
    return name.empty() ? std::string("Empty") : name;
}

template <class Number>
requires std::is_arithmetic_v<Number> std::string CaseName(Number value) {
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {  // drop to_string's trailing zeros: 7.500000 -> 7.5
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return CaseName(std::string_view(text));
}

// A name generator for cases that describe themselves through PrintTo.
struct PrintedCaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return CaseName(testing::PrintToString(info.param));
    }
};

}  // namespace testsupport
