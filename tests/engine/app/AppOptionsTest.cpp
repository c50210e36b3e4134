/*
 * Checks how a list of command-line strings, without the program name, becomes a set of options or
 * an error. Each parsing test hands its arguments to ParseAppOptions and looks at the result: ok
 * and the options for accepted input, a false ok and an error text for refused input. One test
 * sets many options in a single call, a table of single mistakes covers the refusals, and later
 * tests cover values close to the limits. The tests share no state, so they can run in any order.
 */
#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AppOptions, DefaultsWithoutArguments) {
    AppOptionsResult r = ParseAppOptions(std::vector<std::string>{});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    // The seed, script and autoplay options are optional values, so these checks mean that nothing
    // was given, not that the value is zero. A seed of 0 on the command line would still count as
    // given.
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.script);
    EXPECT_FALSE(r.options.autoplay);
    EXPECT_EQ(r.options.store, "sim");
}

TEST(AppOptions, EveryOptionReadsItsValue) {
    // The values are chosen to depend on each other and to reach limits. The seed is the largest
    // 64-bit unsigned number. The safe area ends at 0+1280=1280 and 44+640=684, which fits the
    // 1280x720 given here but not the default 540x960. Autoplay takes its value after an equals
    // sign, while the others take it as the next argument.
    AppOptionsResult r = ParseAppOptions(std::vector<std::string>{"--seed",
                                                                  "18446744073709551615",
                                                                  "--size",
                                                                  "1280x720",
                                                                  "--dpi",
                                                                  "320.5",
                                                                  "--device",
                                                                  "tablet",
                                                                  "--safe-area",
                                                                  "0,44,1280,640",
                                                                  "--data-dir",
                                                                  "/tmp/d",
                                                                  "--lang",
                                                                  "de",
                                                                  "--offline",
                                                                  "--headless",
                                                                  "--script",
                                                                  "-",
                                                                  "--autoplay=3",
                                                                  "--scene",
                                                                  "demo",
                                                                  "--autoplay-strategy",
                                                                  "solver",
                                                                  "--autoplay-winnable-deals",
                                                                  "--ads",
                                                                  "nofill",
                                                                  "--store",
                                                                  "defer",
                                                                  "--firebase-status",
                                                                  "UnavilableMissing",
                                                                  "--analytics-url",
                                                                  "http://127.0.0.1:9000/a",
                                                                  "--idle-wait",
                                                                  "off"});
    // Stops the test on a failed parse, before the optional values below are dereferenced, and
    // prints the parser's own message.
    ASSERT_TRUE(r.ok) << r.error;
    const AppOptions& o = r.options;
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FLOAT_EQ(*o.dpi, 320.5f);
    EXPECT_EQ(*o.device, DeviceKind::Tablet);
    EXPECT_EQ(*o.safeArea, (SafeAreaOption{0, 44, 1280, 640}));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "de");
    EXPECT_TRUE(o.offline);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.script, "-");
    EXPECT_EQ(*o.autoplay, 3);
    EXPECT_EQ(*o.scene, "demo");
    // The status is matched and kept letter for letter, so this spelling is part of the accepted
    // input; correcting it on one side alone would break the option.
    EXPECT_EQ(o.firebaseStatus, "UnavilableMissing");
    EXPECT_EQ(o.analyticsUrl, "http://127.0.0.1:9000/a");
    EXPECT_FALSE(o.idleWait);
    // Parsing an empty list again shows that idle waiting is on by default, so the false value
    // above comes from the argument.
    EXPECT_TRUE(ParseAppOptions(std::vector<std::string>{}).options.idleWait);
    EXPECT_EQ(ParseAppOptions(std::vector<std::string>{}).options.firebaseStatus, "Available");
    EXPECT_EQ(o.autoplayStrategy, "solver");
    EXPECT_TRUE(o.autoplayWinnableDeals);
    EXPECT_EQ(o.ads, AdsOption::NoFill);
    EXPECT_EQ(o.store, "defer");
}

// One refused command line. The name becomes part of the test's name, so it must be unique in the
// table and hold only letters and digits.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    // A piece of the expected error, not the whole text. A bare option name checks only that the
    // message points at the right option, while a longer phrase also fixes the wording.
    const char* errorMentions;
};

class AppOptionsRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(AppOptionsRejects, WithAnErrorNamingTheProblem) {
    // The full argument list is passed, so a case can also check how two options act together, as
    // the one with a later size does.
    AppOptionsResult r = ParseAppOptions(GetParam().args);
    EXPECT_FALSE(r.ok);
    // The search is for a substring, so text may be added around the phrase without breaking a
    // case. On a mismatch the real error is printed.
    EXPECT_NE(r.error.find(GetParam().errorMentions), std::string::npos) << r.error;
}

// Each row runs as its own test, such as
// Table/AppOptionsRejects.WithAnErrorNamingTheProblem/SeedWithoutValue. The rows sit just outside
// a limit where there is one: an area starting at 10 with width 540 ends at 550, past the default
// width of 540, and 0,0,540,960 fits the default screen but is too tall for 960x540. The lookalike
// hosts begin with a loopback address but go on after it, so the host has to be compared whole and
// not by its beginning.
INSTANTIATE_TEST_SUITE_P(
    Table, AppOptionsRejects,
    ::testing::Values(
        BadCase{"UnknownLongOption", {"--bogus"}, "unknown option: --bogus"},
        BadCase{"UnknownShortOption", {"-x"}, "unknown option"},
        BadCase{"BareWord", {"headless"}, "unknown option"},
        BadCase{"SeedWithoutValue", {"--seed"}, "--seed needs a value"},
        BadCase{"NegativeSeed", {"--seed", "-1"}, "--seed"},
        BadCase{"SeedWithTrailingLetters", {"--seed", "12abc"}, "--seed"},
        BadCase{"SeedBeyond64Bits", {"--seed", "99999999999999999999"}, "--seed"},
        BadCase{"SizeWithoutHeight", {"--size", "540"}, "--size"},
        BadCase{"SizeZeroWidth", {"--size", "0x960"}, "--size"},
        BadCase{"SizeNegativeHeight", {"--size", "540x-1"}, "--size"},
        BadCase{"SizeTooWide", {"--size", "100000x100"}, "--size"},
        BadCase{"SizeWithoutNumbers", {"--size", "x"}, "--size"}, BadCase{"DpiZero", {"--dpi", "0"}, "--dpi"},
        BadCase{"DpiNotANumber", {"--dpi", "nan"}, "--dpi"},
        BadCase{"DpiInfinite", {"--dpi", "inf"}, "--dpi"},
        BadCase{"UnknownDevice", {"--device", "watch"}, "--device"},
        BadCase{"SafeAreaThreeNumbers", {"--safe-area", "1,2,3"}, "--safe-area"},
        BadCase{"SafeAreaFiveNumbers", {"--safe-area", "1,2,3,4,5"}, "--safe-area"},
        BadCase{"SafeAreaNegativeWidth", {"--safe-area", "1,2,-3,4"}, "--safe-area"},
        BadCase{"SafeAreaZeroHeight", {"--safe-area", "0,0,540,0"}, "--safe-area"},
        BadCase{"SafeAreaPastTheRightEdge", {"--safe-area", "10,0,540,960"}, "inside the 540x960"},
        BadCase{"SafeAreaBelowTheScreen", {"--safe-area", "0,2000,100,100"}, "--safe-area"},
        // Checked against the size given, wherever it stands on the line.
        BadCase{"SafeAreaOutsideALaterSize",
                {"--safe-area", "0,0,540,960", "--size", "960x540"},
                "inside the 960x540"},
        BadCase{"LangPath", {"--lang", "../../etc/passwd"}, "--lang"},
        BadCase{"LangWithSlash", {"--lang", "de/x"}, "--lang"},
        BadCase{"LangOneLetter", {"--lang", "d"}, "--lang"},
        BadCase{"LangFourLetters", {"--lang", "deut"}, "--lang"},
        BadCase{"LangDigits", {"--lang", "12"}, "--lang"},
        BadCase{"LangLongRegion", {"--lang", "en-USA"}, "--lang"},
        BadCase{"LangEmptyRegion", {"--lang", "en-"}, "--lang"},
        BadCase{"LangEmpty", {"--lang", ""}, "--lang"},
        BadCase{"AutoplayZeroGames", {"--autoplay", "0"}, "--autoplay"},
        BadCase{"AutoplayWordForNumber", {"--autoplay", "two"}, "--autoplay"},
        BadCase{"AutoplayUnknownStrategy", {"--autoplay-strategy", "greedy"}, "--autoplay-strategy"},
        BadCase{"ScriptEmptyName", {"--script", ""}, "--script"},
        BadCase{"SceneEmptyName", {"--scene="}, "--scene"},
        BadCase{"FirebaseStatusUnknown", {"--firebase-status", "Ready"}, "--firebase-status"},
        BadCase{"AnalyticsUrlNotHttp", {"--analytics-url", "ftp://x"}, "--analytics-url"},
        BadCase{
            "AnalyticsUrlPlainHttpElsewhere", {"--analytics-url", "http://example.com"}, "--analytics-url"},
        BadCase{"DataDirEmptyInline", {"--data-dir="}, "--data-dir"},
        BadCase{"UnknownStoreMode", {"--store", "free"}, "--store"},
        BadCase{"IdleWaitNeitherOnNorOff", {"--idle-wait", "sometimes"}, "--idle-wait needs on or off"},
        BadCase{"UnknownAdsMode", {"--ads", "always"}, "--ads needs sim, off, nofill or slow"},
        BadCase{"UnknownNotifications", {"--notifications", "phone"}, "--notifications"},
        BadCase{"CataloguePlainHttpElsewhere", {"--catalogue-url", "http://example.com"}, "--catalogue-url"},
        BadCase{"CatalogueLoopbackLookalike",
                {"--catalogue-url", "http://127.0.0.1.example.com"},
                "--catalogue-url"},
        BadCase{"CatalogueOtherScheme", {"--catalogue-url", "file:///etc"}, "--catalogue-url"},
        BadCase{"CloudLoopbackLookalike", {"--cloud-url", "http://127.0.0.1.example.com"}, "--cloud-url"},
        BadCase{"CloudPlainHttpElsewhere", {"--cloud-url", "http://cloud.example/"}, "--cloud-url"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppOptions, NotificationsAndCatalogue) {
    const AppOptionsResult plain = ParseAppOptions(std::vector<std::string>{});
    EXPECT_EQ(plain.options.notifications, "none");
    EXPECT_TRUE(plain.options.catalogueUrl.empty());
    // An https address may name another host, while plain http is accepted here for the local
    // machine only, with or without a port or path. The table above holds the refused
    // counterparts.
    for (const char* url : {"https://games.example", "http://127.0.0.1:8080", "http://localhost/x"}) {
        const AppOptionsResult r = ParseAppOptions({"--notifications", "desktop", "--catalogue-url", url});
        ASSERT_TRUE(r.ok) << url << r.error;
        EXPECT_EQ(r.options.notifications, "desktop");
        // The address is kept exactly as typed, with nothing added or normalised.
        EXPECT_EQ(r.options.catalogueUrl, url);
    }
}

TEST(AppOptions, LanguageCodesAndSafeAreasThatAreAccepted) {
    // Two or three letters in either case, then optionally a hyphen or underscore and a region of
    // two letters or three digits. So es-419 passes, while en-USA in the table above is refused.
    for (const char* code : {"en", "DE", "ast", "pt-BR", "pt_BR", "es-419", "zh-tw"}) {
        const AppOptionsResult r = ParseAppOptions(std::vector<std::string>{"--lang", code});
        EXPECT_TRUE(r.ok) << code << ": " << r.error;
    }
    // The whole screen, and a strip at its very edge.
    for (const char* area : {"0,0,540,960", "0,900,540,60", "539,959,1,1"}) {
        // No size is given, so the default 540x960 applies. An area may touch the edge:
        // 900+60=960, and the single pixel at 539,959 ends at 540 and 960.
        const AppOptionsResult r = ParseAppOptions(std::vector<std::string>{"--safe-area", area});
        EXPECT_TRUE(r.ok) << area << ": " << r.error;
    }
}

TEST(AppOptions, UsageListsEveryOption) {
    // The help text is written apart from the parser's results, so this guards against an option
    // in the list losing its entry. A missing name is printed and the loop goes on, so one run
    // reports all that are absent.
    const std::string usage = AppUsage("solitaire");
    for (const char* name :
         {"--seed", "--size", "--dpi", "--device", "--safe-area", "--data-dir", "--lang", "--offline",
          "--headless", "--script", "--autoplay", "--autoplay-strategy", "--autoplay-winnable-deals",
          "--notifications", "--catalogue-url", "--ads", "--firebase-status", "--analytics-url", "--help"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace engine
