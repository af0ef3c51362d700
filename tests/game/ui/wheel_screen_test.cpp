// The fortune wheel's screen: the local rewarded advert spins it, the spin animation turns it to the prize and
// ends with the payout shown; a prize earned is kept when the player leaves mid-spin; a sector table with no
// chance at all is refused with the scene.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuFixture.h"
#include "engine/core/Errors.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/services/AdmobRewarded.h"
#include "game/ui/FortuneWheel.h"

namespace {

class WheelScreen : public menu_testing::MenuScene {
protected:
    void Open(bool advertsFail = false) {
        engine::LocalAdOptions options;
        options.loadDelaySeconds = 0.2;
        options.countdownSeconds = 1.0;
        if (advertsFail) options.failLoading = true;
        provider = std::make_shared<engine::LocalAdProvider>(options);
        engine::Services::SetAds(provider);
        Load("wheel");
        Seconds(0.5f);  // the advert is ready
    }
    game::FortuneWheel& wheel() { return Find<game::FortuneWheel>(); }
    // The player presses spin and watches the advert to its end.
    void WatchAdvert() {
        Get<engine::UIButton>("Spin").Click();
        Frames();
        ASSERT_TRUE(provider->Overlay().visible);
        Seconds(1.1f);
        provider->Close();
        Frames(2);
    }
    float Angle() { return wheel().gameObject()->transform.localEulerAngles.z; }
    std::shared_ptr<engine::LocalAdProvider> provider;
};

TEST_F(WheelScreen, TheAdvertSpinsTheWheelToThePrizeAndShowsThePayout) {
    Open();
    WatchAdvert();
    ASSERT_TRUE(wheel().isRolling);
    const int prize = wheel().wonPrize()->gems;
    EXPECT_EQ(game::GemManager::GetCount(), prize);
    Seconds(1);
    EXPECT_NE(Angle(), 0) << "the wheel turns";
    Seconds(4);
    EXPECT_FALSE(wheel().isRolling) << "the animation's end gives the award";
    EXPECT_GT(Get<engine::UIParticleBurst>("Gem Burst").ParticleCount(), 0);
    EXPECT_EQ(game::GemManager::GetCount(), prize) << "paid once";
    Seconds(3);
    EXPECT_NEAR(std::fmod(Angle(), 360.0f), 0, 1e-3) << "back at rest, ready for the next spin";
}

TEST_F(WheelScreen, ThePrizeStopsUnderThePointer) {
    Open();
    WatchAdvert();
    const int prize = wheel().wonPrize()->gems;
    Seconds(4.6f);  // the spin is over, the prize on show
    // Sector i sits i x 45 degrees clockwise from the top; the wheel has turned it back to the top.
    const auto& sectors = wheel().prize;
    int sector = -1;
    for (size_t i = 0; i < sectors.size(); ++i)
        if (sectors[i].gems == prize) sector = static_cast<int>(i);
    ASSERT_GE(sector, 0);
    const float turned = std::fmod(-Angle(), 360.0f);  // clockwise degrees
    EXPECT_NEAR(std::fmod(turned + sector * 45.0f, 360.0f), 0, 0.5f);
}

TEST_F(WheelScreen, AFailingAdvertNeverSpinsTheWheel) {
    Open(true);
    Get<engine::UIButton>("Spin").Click();
    Seconds(2);
    EXPECT_FALSE(provider->Overlay().visible);
    EXPECT_FALSE(wheel().isRolling);
    EXPECT_EQ(game::GemManager::GetCount(), 0);
}

TEST_F(WheelScreen, APrizeEarnedIsKeptWhenThePlayerLeavesMidSpin) {
    Open();
    WatchAdvert();
    const int prize = wheel().wonPrize()->gems;
    Seconds(0.5f);
    Get<engine::UIButton>("Back").Click();
    Seconds(1.5f);
    EXPECT_EQ(world.scenes().activeSceneName(), "mainmenu");
    EXPECT_EQ(game::GemManager::GetCount(), prize);
    EXPECT_EQ(store().GetInt("currentGems", 0), prize);
}

TEST_F(WheelScreen, ATableWithNoChanceIsRefusedWithTheScene) {
    const auto path = std::filesystem::temp_directory_path() / ("menus-dead-wheel-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"objects": [{"name": "Dead Wheel", "components": [
        {"type": "FortuneWheel", "fields": {"prize": [{"gems": 10, "spawnRate": 0}, {"gems": 20, "spawnRate": 0}]}}]}]})";
    try {
        world.scenes().LoadNow(world.scenes().Resolve(path.string()));
        ADD_FAILURE() << "the scene was accepted";
    } catch (const engine::LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Dead Wheel"), std::string::npos) << message;
        EXPECT_NE(message.find("prize"), std::string::npos) << message;
    }
    std::filesystem::remove(path);
}

}  // namespace
