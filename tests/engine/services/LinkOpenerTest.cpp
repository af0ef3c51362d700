/*
 * Tests which addresses the game may hand to the system for opening. A LinkOpener gets a list of
 * allowed addresses and the function that does the opening; here that function only notes the
 * address, so no browser starts. The tests compare the result of Open with the noted addresses and
 * the captured warnings, and a table at the end checks IsWebAddress by itself.
 */
#include "engine/services/LinkOpener.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

const std::string kStore = "https://play.google.com/store/apps/details?id=org.example.platformer";
const std::string kSocial = "https://twitter.com/example_platformer";

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }

    // The result is what the opening function reports: 0 for success, a negative number for
    // failure. The function captures the fixture, so the opener must not outlive the test.
    LinkOpener MakeOpener(int result = 0) {
        return LinkOpener({kStore, kSocial}, [this, result](const char* url) {
            // Copies the text, so the pointer need not stay valid after the call.
            opened.emplace_back(url);
            return result;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(LinkOpenerTest, TheGamesOwnLinksAreHandedToTheSystem) {
    const LinkOpener links = MakeOpener();
    EXPECT_TRUE(links.Open(kStore));
    EXPECT_TRUE(links.Open(kSocial));
    EXPECT_EQ(opened, (std::vector<std::string>{kStore, kSocial}));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(LinkOpenerTest, EverythingElseIsRefusedWithAWarning) {
    // The comparison with the allowed list is exact, so even the store address in capitals is
    // refused. In the entry with an @, the part before it is user information and the real host
    // comes after.
    const std::vector<std::string> refused = {
        "https://evil.example/",                    // a web address, but not one of ours
        kStore + "&ref=x",                           // ours with something added
        "HTTPS://PLAY.GOOGLE.COM/store/apps/details?id=org.example.platformer",
        "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example", "/usr/bin/xterm", "",
        "https://play.google.com@evil.example/", "https://", "https://host name/", "https://a.example/\nx",
    };
    const LinkOpener links = MakeOpener();
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // Cleared for each address, so the count below means one warning per refusal.
        Log::ClearCapture();
        EXPECT_FALSE(links.Open(url));
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
        EXPECT_TRUE(Log::Contains("refused to open"));
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(LinkOpenerTest, AllowedEntriesThatAreNoWebAddressesAreDropped) {
    const LinkOpener links({"file:///tmp/x", kStore}, [this](const char* url) {
        opened.emplace_back(url);
        return 0;
    });
    // Counted before any call to Open, because the refusal on the next line adds a warning of its
    // own.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_FALSE(links.Open("file:///tmp/x"));
    EXPECT_TRUE(links.Open(kStore));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LinkOpenerTest, ASystemFailureIsAWarningAndReportsFalse) {
    const LinkOpener links = MakeOpener(-1);
    EXPECT_FALSE(links.Open(kStore));
    // The system was asked once and not again after it failed.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Log::Contains("could not open"));
}

TEST(LinkOpenerAddress, WebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme may be in any case. A colon needs a port number after it, and 99999 is above the
    // highest port, 65535. Hosts with an empty label, a leading hyphen or an underscore are
    // rejected, as are user information, spaces and backslashes.
    const Case cases[] = {
        {"https://example.com", true},     {"http://example.com/a/b?c=d#e", true}, {"HtTpS://Example.com/", true},
        {"https://example.com:8080/x", true}, {"https://example.com:/x", false}, {"https://example.com:99999/", false},
        {"https://.example.com", false},   {"https://-example.com", false},        {"https://ex_ample.com", false},
        {"https:/example.com", false},     {"ftp://example.com", false},           {"https://a.example\\b", false},
        {"https://a.example/ b", false},   {"https://user:pw@a.example", false},   {"example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::IsWebAddress(c.url), c.web) << c.url;
    // 18 + 3000 characters are too long, although the form is right. The exact limit is not pinned
    // down here.
    EXPECT_FALSE(LinkOpener::IsWebAddress("https://a.example/" + std::string(3000, 'x')));
}

}  // namespace
}  // namespace engine
