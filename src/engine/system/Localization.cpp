/*
 * Translates keys through JSON tables that are loaded once per language and then held in memory.
 * SetLanguage and SetAssetRoot load the English table and the current one through TableFor, and
 * only then raise languageChanged, so listeners can translate at once. Lookups are const and read
 * no files: they see just what those two calls loaded, plus the terms given to AddTerms.
 */
#include "engine/system/Localization.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/system/AtomicFile.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast is required because std::tolower is undefined for negative values other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only letters, digits, '-' and '_' make a language code, so a code can never name a path elsewhere.
bool ValidCode(std::string_view code) {
    if (code.empty() || code.size() > 16)
        return false;
    for (char c : code) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    }
    return true;
}

}  // namespace

Localization::Localization() : Localization(DefaultAssetRoot()) {}

Localization::Localization(std::filesystem::path assetRoot, std::string_view language)
    : _assetRoot(std::move(assetRoot)) {
    // Loads the tables during construction; the languageChanged raised here comes before anyone
    // can subscribe.
    SetLanguage(language);
}

void Localization::SetAssetRoot(std::filesystem::path root) {
    _assetRoot = std::move(root);
    // Dropping the cached tables makes TableFor read from the new root. Clearing the warned names
    // lets a file that is still missing be reported again, while the terms in _added stay.
    _tables.clear();
    _warnedFiles.clear();
    TableFor(kFallbackLanguage);
    TableFor(_language);
    languageChanged.Invoke();
}

void Localization::SetLanguage(std::string_view code) {
    std::string lang = Lower(code);
    // The code becomes part of a file name in TableFor, so it must be checked before any load.
    // "DE" becomes "de" and passes; "../x" contains dots and a slash, so English takes its place.
    if (!ValidCode(lang)) {
        Log::Warning("Localization: \"" + std::string(code) + "\" is not a language code; using " +
                     kFallbackLanguage);
        lang = kFallbackLanguage;
    }
    _language = lang;
    TableFor(kFallbackLanguage);
    TableFor(_language);
    languageChanged.Invoke();
}

const Localization::Table& Localization::TableFor(const std::string& language) {
    auto found = _tables.find(language);
    if (found != _tables.end())
        return found->second;
    // The empty table is stored before the file is read. A missing or damaged file therefore
    // counts as loaded and is not tried again until SetAssetRoot clears the cache, which also ends
    // the life of references returned from here.
    Table& table = _tables[language];
    const std::filesystem::path file = _assetRoot / "i18n" / (language + ".json");
    const std::string fileName = file.string();
    std::string text;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || !ReadWholeFile(file, text)) {
        if (_warnedFiles.insert(fileName).second)
            Log::Warning("Localization: no translation file " + fileName);
        return table;
    }
    // With exceptions turned off by the last argument, a syntax error gives a discarded value,
    // which the next check catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (_warnedFiles.insert(fileName).second)
            Log::Warning("Localization: translation file " + fileName + " is not a JSON object; ignored");
        return table;
    }
    for (const auto& [key, value] : doc.items()) {
        // Entries that are not strings are skipped, so their keys go on to the English table or
        // come back as the key itself.
        if (value.is_string())
            table.emplace(key, value.get<std::string>());
    }
    return table;
}

const Localization::Table* Localization::FindTable(const std::string& language) const {
    auto it = _tables.find(language);
    return it == _tables.end() ? nullptr : &it->second;
}

bool Localization::TryTranslate(std::string_view key, std::string& out) const {
    const std::string k(key);
    static const std::string fallback = kFallbackLanguage;
    // For "de" the order is added German terms, the German file, added English terms, then the
    // English file. When the current language is English, the second pass just repeats the first.
    // If nothing matches, out is left as it was.
    for (const std::string* language : {&_language, &fallback}) {
        if (auto added = _added.find(*language); added != _added.end()) {
            if (auto it = added->second.find(k); it != added->second.end()) {
                out = it->second;
                return true;
            }
        }
        if (const Table* table = FindTable(*language)) {
            if (auto it = table->find(k); it != table->end()) {
                out = it->second;
                return true;
            }
        }
    }
    return false;
}

std::string Localization::Translate(std::string_view key) const {
    std::string text;
    if (TryTranslate(key, text))
        return text;
    return std::string(key);
}

void Localization::AddTerms(std::string_view language,
                            const std::unordered_map<std::string, std::string>& terms) {
    // The new terms count from the next lookup on, but languageChanged is not raised. They live
    // apart from the file tables, so a later load cannot overwrite them.
    Table& table = _added[Lower(language)];
    for (const auto& [key, text] : terms)
        table[key] = text;
}

std::string Localization::SystemLanguage() {
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string_view locale(value);
        // A plain C locale settles the answer at once, without a look at the remaining variables.
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
            return kFallbackLanguage;
        // "de_DE.UTF-8" gives "de". A value that does not start with two letters is passed over
        // and the next variable is tried.
        if (locale.size() >= 2 && std::isalpha(static_cast<unsigned char>(locale[0])) &&
            std::isalpha(static_cast<unsigned char>(locale[1])))
            return Lower(locale.substr(0, 2));
    }
    return kFallbackLanguage;
}

std::filesystem::path Localization::DefaultAssetRoot() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path dir = exe.parent_path();
        // For an executable in /opt/game/bin this tests /opt/game/bin/assets, /opt/game/assets and
        // /opt/assets. The count also ends the walk at the root, whose parent path is the root
        // itself and so never becomes empty.
        for (int up = 0; up < 3 && !dir.empty(); ++up) {
            if (std::filesystem::is_directory(dir / "assets", ec))
                return dir / "assets";
            dir = dir.parent_path();
        }
    }
    return "assets";
}

}  // namespace engine
