#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// Term key -> text in the current language. Tables live in <asset root>/i18n/<lang>.json, each a flat
// JSON object of "key": "text". A lookup tries the current language, then English, then answers the
// key itself. A missing or damaged table file is reported by one warning line (once per file, never
// per lookup) and treated as empty.
class Localization : public SceneSystem {
  public:
    static constexpr const char* kFallbackLanguage = "en";

    // Uses DefaultAssetRoot() and English until told otherwise.
    Localization();
    explicit Localization(std::filesystem::path assetRoot, std::string_view language = kFallbackLanguage);

    // The folder that holds i18n/. Reloads the tables of the current language.
    void SetAssetRoot(std::filesystem::path root);
    const std::filesystem::path& assetRoot() const { return _assetRoot; }

    // Two-letter (or longer) code such as "en", "de"; lower-cased. Raises languageChanged.
    void SetLanguage(std::string_view code);
    const std::string& language() const { return _language; }

    // Current language, then English, then the key.
    std::string Translate(std::string_view key) const;
    // True when the current language or English has the term; out receives the text.
    bool TryTranslate(std::string_view key, std::string& out) const;

    // Adds or replaces terms of a language in memory (terms that come with the scene, tests).
    void AddTerms(std::string_view language, const std::unordered_map<std::string, std::string>& terms);

    // The language from the environment: LANG (then LC_ALL, LC_MESSAGES), first two letters lower-cased;
    // English for an unset, "C" or "POSIX" locale.
    static std::string SystemLanguage();
    // "assets" next to the executable or one or two folders above it; else ./assets.
    static std::filesystem::path DefaultAssetRoot();

    Event<> languageChanged;

  private:
    using Table = std::unordered_map<std::string, std::string>;
    const Table& TableFor(const std::string& language);  // loads on first use
    const Table* FindTable(const std::string& language) const;

    std::filesystem::path _assetRoot;
    std::string _language = kFallbackLanguage;
    std::unordered_map<std::string, Table> _tables;
    std::unordered_map<std::string, Table> _added;  // AddTerms, survives reloads
    std::set<std::string> _warnedFiles;
};

}  // namespace engine
