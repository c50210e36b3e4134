#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Localization;
}

// The term keys of the award's labels with their English texts. The translation tables that come with
// the game take precedence; these fill in any key they lack, so a label never shows a raw key.
namespace AwardTexts {

inline constexpr const char* kTitle = "Award/Title";
inline constexpr const char* kSubtitle = "Award/Subtitle";
inline constexpr const char* kJackpot = "Award/Jackpot";
inline constexpr const char* kResult = "Award/Result";  // "{0}" stands for the coins won

const std::unordered_map<std::string, std::string>& EnglishTerms();

// Adds the English text of every key above that has no translation yet.
void AddMissingTerms(engine::Localization& localization);

// The text with every "{0}" replaced by `value`.
std::string Format(std::string_view text, std::string_view value);

}  // namespace AwardTexts
