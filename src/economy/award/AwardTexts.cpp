/*
 * Supplies the award labels' English fallbacks and fills values into their placeholders.
 */
#include "economy/award/AwardTexts.h"

#include "ui/helpers/TermFallback.h"

namespace AwardTexts {

const std::unordered_map<std::string, std::string>& EnglishTerms() {
    static const std::unordered_map<std::string, std::string> terms{
        {kTitle, "You won!"},
        {kSubtitle, "Your award"},
        {kJackpot, "Jackpot"},
        {kResult, "+{0} coins"},
    };
    return terms;
}

void AddMissingTerms(engine::Localization& localization) {
    GameLocalization::AddMissingEnglish(localization, EnglishTerms());
}

std::string Format(std::string_view text, std::string_view value) {
    static constexpr std::string_view kSlot = "{0}";
    std::string out;
    out.reserve(text.size() + value.size());
    std::size_t from = 0;
    // Format("+{0} coins", "250") appends "+" and "250" here and the tail " coins" after the loop.
    // The search resumes behind the slot in the source text, so a "{0}" inside the value is not
    // expanded again.
    for (std::size_t at = text.find(kSlot); at != std::string_view::npos; at = text.find(kSlot, from)) {
        out.append(text.substr(from, at - from));
        out.append(value);
        from = at + kSlot.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace AwardTexts
