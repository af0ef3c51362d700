// The rest of the HUD: the gem balance label, the rate request scaled in and out with its analytics events, and
// the two links handed to the browser.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HudFixture.h"
#include "engine/services/Analytics.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/UIButton.h"
#include "game/flow/GemManager.h"

namespace {

using game::UIManager;

// Keeps just the event names in the order they arrive, which lets a test compare the whole history
// with one list.
struct Capture : engine::AnalyticsSink {
    std::vector<std::string> names;
    void Record(const engine::AnalyticsEvent& e) override { names.push_back(e.name); }
};

class RateAndGems : public hud_testing::HudLevel {
protected:
    // The services are replaced before LoadLevel, so the HUD starts with the test's analytics and
    // links already in place.
    void SetUp() override {
        HudLevel::SetUp();
        auto analytics = std::make_shared<engine::Analytics>();
        analytics->AddSink(capture);
        engine::Services::SetAnalytics(analytics);
        engine::BuildSettings settings;
        settings.storeUrl = "https://play.example.org/store/game";
        settings.socialUrl = "https://social.example.org/game";
        engine::Services::SetSettings(settings);
        // The callback stands where a browser would be opened: it stores the address and returns 0
        // for success, so nothing leaves the test.
        engine::Services::SetLinks(std::make_shared<engine::LinkOpener>(settings.Links(), [this](const char* url) {
            opened.emplace_back(url);
            return 0;
        }));
        LoadLevel();
    }
    // The panel is hidden by a scale of zero, so the scale tells whether it can be seen. Only x is
    // read.
    float PanelScale() { return hud().rateGamePanel->transform.localScale.x; }

    std::shared_ptr<Capture> capture = std::make_shared<Capture>();
    std::vector<std::string> opened;
};

TEST_F(RateAndGems, TheGemLabelFollowsTheWallet) {
    EXPECT_EQ(TextOf("Gems Text"), "0");
    game::GemManager::Add(245);
    // The wallet changes at once, but the label is read after a frame has given it the chance to
    // follow.
    Frames();
    EXPECT_EQ(TextOf("Gems Text"), "245");
    game::GemManager::Substract(45);
    Frames();
    EXPECT_EQ(TextOf("Gems Text"), "200");
}

// The opening event is recorded by the call itself, before any scaling. The rate button opens the
// store without an event of its own, so the list holds just the opening and the later press. The
// waits are a little longer than the scaling, so the panel has to end at exactly 1 and 0.
TEST_F(RateAndGems, TheRatePanelScalesInAndOutAndReportsEachWay) {
    EXPECT_EQ(PanelScale(), 0);
    UIManager::ShowRateGameWindow();
    EXPECT_EQ(capture->names, std::vector<std::string>{"rate_button"});
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    Get<engine::UIButton>("Rate Button").Click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.example.org/store/game"});
    Get<engine::UIButton>("Later Button").Click();
    EXPECT_EQ(capture->names, (std::vector<std::string>{"rate_button", "rate_later_button"}));
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(PanelScale(), 0);
}

// Both directions have to check for the panel before they report: an event without a visible panel
// would count a request nobody saw.
TEST_F(RateAndGems, WithoutAPanelTheRateRequestDoesNothing) {
    hud().rateGamePanel = nullptr;
    UIManager::ShowRateGameWindow();
    hud().HideRateGameWindow();
    EXPECT_TRUE(capture->names.empty());
}

TEST_F(RateAndGems, TheLinksGoToTheBrowser) {
    hud().OpenTwitter();
    hud().OpenGooglePlay();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://social.example.org/game", "https://play.example.org/store/game"}));
}

}  // namespace
