/*
 * Turns translation keys into readable English and adds it to the localization for keys that have
 * no text. AddFallbackTerms makes a text for each key with ReadableFallback and hands the map to
 * AddMissingEnglish, which filters out the keys that already translate and adds the rest in one
 * call.
 */
#include "ui/helpers/TermFallback.h"

#include <cctype>

#include "engine/system/Localization.h"

namespace GameLocalization {
namespace {

bool IsUpper(char c) {
    // std::isupper is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string ReadableFallback(std::string_view key) {
    const std::size_t slash = key.rfind('/');
    // Without a slash the whole key is the name; a key that ends in a slash gives an empty one.
    const std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    std::string out;
    out.reserve(name.size() + 4);
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '_' || c == '-')
            c = ' ';
        // A capital starts a new word unless it continues a run of capitals ("NoCoins", but "UI").
        const bool wordStart = i > 0 && IsUpper(c) && !IsUpper(name[i - 1]) && name[i - 1] != ' ';
        if (wordStart) {
            out.push_back(' ');
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        out.push_back(c);
    }
    return out;
}

void AddMissingEnglish(engine::Localization& localization,
                       const std::unordered_map<std::string, std::string>& texts) {
    std::unordered_map<std::string, std::string> missing;
    std::string ignored;
    for (const auto& [key, text] : texts) {
        if (!key.empty() && !localization.TryTranslate(key, ignored))
            missing.emplace(key, text);
    }
    if (!missing.empty())
        localization.AddTerms(engine::Localization::kFallbackLanguage, missing);
}

void AddFallbackTerms(engine::Localization& localization, std::initializer_list<std::string_view> keys) {
    std::unordered_map<std::string, std::string> texts;
    // A key listed twice keeps its first entry, which has the same text anyway.
    for (std::string_view key : keys)
        texts.emplace(std::string(key), ReadableFallback(key));
    AddMissingEnglish(localization, texts);
}

}  // namespace GameLocalization
