/*
 * Checks term lookup from JSON files, one per language in the "i18n" folder, and the language
 * taken from the environment. A lookup falls back from the current language to English and then to
 * the key itself. The fixture writes small English and German files into a temporary folder, and
 * each test builds its own Localization on it.
 */
#include "engine/system/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class LocalizationTest : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "i18n");
        // The German file lacks "Alert/NoCoins" so that the fall back to English can be seen, and
        // "Bad" holds a number to show that only strings count as terms.
        Write("en",
              R"({"UI/Guest": "Guest", "Shop/Use": "Use", "Alert/NoCoins": "Not enough coins", "Bad": 5})");
        Write("de", R"({"UI/Guest": "Gast", "Shop/Use": "Benutzen"})");
    }
    void Write(const std::string& lang, const std::string& text) {
        std::ofstream(dir / "i18n" / (lang + ".json")) << text;
    }
    TempDir dir;
};

TEST_F(LocalizationTest, LooksUpCurrentLanguageThenEnglishThenTheKey) {
    Localization loc(dir.path(), "de");
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"UI/Guest", "Gast"},                   // German term
        {"Alert/NoCoins", "Not enough coins"},  // missing in German: English
        {"Skins/Gold", "Skins/Gold"},           // missing everywhere: the key
        {"Bad", "Bad"},                         // not a string: ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(loc.Translate(c.key), c.text) << c.key;
    std::string out;
    // Unlike Translate, which answers the key, this reports that no term was found.
    EXPECT_FALSE(loc.TryTranslate("Skins/Gold", out));

    // Codes are compared in lower case, so "EN" selects en.json and reads back as "en".
    loc.SetLanguage("EN");
    EXPECT_EQ(loc.language(), "en");
    EXPECT_EQ(loc.Translate("UI/Guest"), "Guest");
}

TEST_F(LocalizationTest, MissingOrDamagedFileWarnsOncePerFile) {
    Write("fr", "{ not json");
    LogCapture log;
    // No it.json exists, so this gives the first warning; the repeated lookups and the later
    // return to "it" must add none.
    Localization loc(dir.path(), "it");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loc.Translate("Shop/Use"), "Use");
    loc.SetLanguage("fr");
    loc.SetLanguage("it");
    loc.SetLanguage("fr");
    EXPECT_EQ(loc.Translate("UI/Guest"), "Guest");
    ASSERT_EQ(log.lines().size(), 2u) << testing::PrintToString(log.Texts());
    EXPECT_NE(log.lines()[0].text.find("it.json"), std::string::npos);
    EXPECT_NE(log.lines()[1].text.find("fr.json"), std::string::npos);
}

// The file outside "i18n" really exists, so a code used unchecked as part of a path would find it.
// The refused code leaves English selected, not the German set before, and logs one line.
TEST_F(LocalizationTest, CodesThatCouldNameOtherFilesAreRefused) {
    std::ofstream(dir / "evil.json") << R"({"UI/Guest": "pwned"})";
    LogCapture log;
    Localization loc(dir.path(), "de");
    loc.SetLanguage("../evil");
    EXPECT_EQ(loc.language(), "en");
    EXPECT_EQ(loc.Translate("UI/Guest"), "Guest");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LocalizationTest, AddedTermsOverrideFilesAndSurviveANewRoot) {
    Localization loc(dir.path(), "de");
    // One term replaces an entry of the file and the other is new, so both ways of adding are
    // covered.
    loc.AddTerms("de", {{"UI/Guest", "Besucher"}, {"Skins/Red", "Rot"}});
    EXPECT_EQ(loc.Translate("UI/Guest"), "Besucher");
    TempDir empty;
    LogCapture log;
    // The new root has no language files: added terms stay, while terms read from the old root are
    // gone, in English too, so the key comes back.
    loc.SetAssetRoot(empty.path());
    EXPECT_EQ(loc.Translate("Skins/Red"), "Rot");
    EXPECT_EQ(loc.Translate("Shop/Use"), "Shop/Use");
}

TEST_F(LocalizationTest, LanguageChangeIsAnnounced) {
    Localization loc(dir.path());
    int calls = 0;
    // The subscription lasts as long as this object, so it has to be kept in a variable.
    auto sub = loc.languageChanged.SubscribeScoped([&] { ++calls; });
    loc.SetLanguage("de");
    EXPECT_EQ(calls, 1);
}

// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnv {
  public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a literal
    // does. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

  private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SystemLanguageTest, FirstTwoLettersOfTheLocale) {
    // These two take precedence over LANG in the usual locale order, so they are cleared to let
    // LANG alone decide.
    ScopedEnv lcAll("LC_ALL", nullptr);
    ScopedEnv lcMessages("LC_MESSAGES", nullptr);
    struct Case {
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"PT_br", "pt"},   {"fr", "fr"}, {"C", "en"},
        {"POSIX", "en"},       {"C.UTF-8", "en"}, {"", "en"},   {nullptr, "en"},
    };
    for (const auto& c : cases) {
        // Ends with each round, so every case starts from the original value. "PT_br" gives "pt",
        // while "C", "POSIX", an empty and an unset value all give English.
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Localization::SystemLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
}  // namespace engine
