/*
 * Checks how links are rewritten, refused and handed on for opening. DesktopUrl does the rewriting
 * and answers an empty string for a refusal; Open passes its result to the installed opener, or
 * only logs it in headless mode. Opener and headless flag are shared by the whole process, so a
 * test must put both back.
 */
#include "engine/system/Links.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LinksTest, DesktopUrlRewritesStoreLinksAndRefusesUnsafeOnes) {
    struct Case {
        const char* url;
        const char* expected;  // "" = refused
    };
    const Case cases[] = {
        {"market://details?id=com.neb.solitaire",
         "https://play.google.com/store/apps/details?id=com.neb.solitaire"},
        {"https://example.com/privacy?a=1&b=2", "https://example.com/privacy?a=1&b=2"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"mailto:support@example.com", ""},
        {"", ""},
        {"example.com", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"https://example.com/a b", ""},
        {"https://example.com/\n--x", ""},
        {"https://example.com/;$(id)`id`", "https://example.com/;$(id)`id`"},  // harmless: no shell
    };
    for (const auto& c : cases)
        EXPECT_EQ(Links::DesktopUrl(c.url), c.expected) << c.url;
}

TEST(LinksTest, OpenHandsTheRewrittenLinkToTheOpenerOrLogsHeadless) {
    std::vector<std::string> opened;
    auto previous = Links::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Links::Open("market://details?id=x.y"));
    {
        LogCapture log;
        // A refused link returns false, leaves one log line and never reaches the opener, as the
        // list checked below shows.
        EXPECT_FALSE(Links::Open("ftp://x"));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=x.y"});
    // The opener refers to the local vector, so it must be replaced before this test returns.
    Links::SetOpener(std::move(previous));

    Links::SetHeadless(true);
    LogCapture log;
    EXPECT_TRUE(Links::Open("https://example.com"));
    Links::SetHeadless(false);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Open URL: https://example.com"});
}

}  // namespace
}  // namespace engine
