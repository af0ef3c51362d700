// The revive advert: requested at start, shown when loaded, the reward revives for free, and a fresh advert
// follows every showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../support/LevelFixture.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/ServicesSystem.h"
#include "game/flow/CheckpointController.h"
#include "game/player/Player.h"
#include "game/services/AdmobManager.h"

namespace {

using game::AdmobManager;
using game::CheckpointController;
using game::GameManager;

// Runs the advert flow against a local provider with short timings: a load takes 0.5 s and a
// showing pays its reward after 2 s. Tests move simulated time with Seconds and Die, then read the
// outcome from the log, the game-over state and the advert held by the manager.
class ReviveAdvert : public flow_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::LocalAdOptions options;
        options.loadDelaySeconds = 0.5;
        options.countdownSeconds = 2;
        ads = std::make_shared<engine::LocalAdProvider>(options);
        // The provider, the unit id and the checkpoint level are all in place before the manager
        // is made, because it looks up its controller and requests its first advert as it starts.
        engine::Services::SetAds(ads);
        engine::BuildSettings settings;
        settings.ads.rewardedReviveUnitId = "revive-unit";
        engine::Services::SetSettings(settings);
        world.AddSystem<engine::ServicesSystem>(world);
        LoadLevel("checkpoints");
        adverts = Make<AdmobManager>("Adverts");
        Frames();
    }
    // Converts seconds to whole frames at 60 a second; the added half rounds to the nearest, so
    // 0.6 s gives 36 frames rather than 35 if the product falls just short.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void Die() {
        game::Player::currentHealth = 0;
        GameManager::PlayerDied();
    }
    std::shared_ptr<engine::LocalAdProvider> ads;
    AdmobManager* adverts = nullptr;
};

// The reward arrives while the advert is still open, so the revive is checked before Close; the
// next request is seen only after closing.
TEST_F(ReviveAdvert, WatchingToTheEndRevivesWithoutPayingAndAFreshAdvertFollows) {
    EXPECT_EQ(adverts->checkpointController.get(), world.FindObjectOfType<CheckpointController>());
    EXPECT_FALSE(adverts->rewardedAd.IsLoaded());
    Seconds(0.6f);
    ASSERT_TRUE(adverts->rewardedAd.IsLoaded());
    EXPECT_TRUE(engine::Log::Contains("HandleRewardedAdLoaded"));

    // A price of 3 that is still 3 after the revive shows the advert did not go through the paid
    // path, which would be visible here as a changed cost.
    CheckpointController::reviveCost = 3;
    Die();
    adverts->UserChoseToWatchAd();
    EXPECT_TRUE(engine::Log::Contains("Show Rewarded Ad"));
    Seconds(2.1f);
    EXPECT_TRUE(engine::Log::Contains("HandleRewardedAdOpening"));
    EXPECT_TRUE(engine::Log::Contains("Player get reward"));
    EXPECT_FALSE(GameManager::IsGameOver());
    EXPECT_EQ(CheckpointController::reviveCost, 3);

    ASSERT_TRUE(ads->Close());
    Seconds(0.1f);
    EXPECT_TRUE(engine::Log::Contains("Player closed ad"));
    Seconds(0.6f);
    EXPECT_TRUE(adverts->rewardedAd.IsLoaded()) << "ready for the next death";
}

// Closing 0.5 s into a 2 s countdown comes before the reward, so the game stays over, yet the
// replacement advert is loaded 0.6 s later.
TEST_F(ReviveAdvert, ClosingEarlyLeavesTheLoseMenuAndRequestsAgain) {
    Seconds(0.6f);
    Die();
    adverts->UserChoseToWatchAd();
    Seconds(0.5f);
    ASSERT_TRUE(ads->Close());
    Seconds(0.1f);
    EXPECT_TRUE(GameManager::IsGameOver());
    EXPECT_FALSE(engine::Log::Contains("Player get reward"));
    Seconds(0.6f);
    EXPECT_TRUE(adverts->rewardedAd.IsLoaded());
}

// Death follows SetUp at once, inside the 0.5 s load, so the advert has been requested but is not
// ready.
TEST_F(ReviveAdvert, AButtonWithoutALoadedAdvertDoesNothing) {
    Die();
    adverts->UserChoseToWatchAd();
    EXPECT_FALSE(engine::Log::Contains("Show Rewarded Ad"));
    EXPECT_TRUE(GameManager::IsGameOver());
}

TEST_F(ReviveAdvert, AFailedLoadIsAskedForAgainAfterAPauseThatDoublesUntilALoadSucceeds) {
    const auto failures = [] {
        const auto& lines = engine::Log::Captured();
        return std::count_if(lines.begin(), lines.end(),
                             [](const engine::LogLine& l) { return l.text == "HandleRewardedAdFailedToLoad"; });
    };
    // Failure is switched on before the new manager exists, so its first request already fails,
    // and the cleared log makes the count start at zero.
    ads->FailLoading(true);
    engine::Log::ClearCapture();
    LoadLevel("checkpoints");
    adverts = Make<AdmobManager>("Adverts");
    // Each load takes 0.5 s: failures at 0.5, 2 (after 1 s), 4.5 (after 2 s), 9 (after 4 s) and 17.5 (after 8 s).
    Seconds(10);
    EXPECT_EQ(failures(), 4);
    Seconds(8);
    EXPECT_EQ(failures(), 5);
    // The fifth failure is at 17.5 s, so the next request goes out at 33.5 s and loads at 34 s,
    // inside the 35 s reached here.
    ads->FailLoading(false);
    Seconds(17);
    EXPECT_EQ(failures(), 5);
    EXPECT_TRUE(adverts->rewardedAd.IsLoaded()) << "asked again 16 s after the last failure";

    // A success starts the pauses again from one second.
    ads->FailLoading(true);
    adverts->rewardedAd.Request("revive-unit", world.time().frameCount);
    Seconds(0.6f);
    EXPECT_EQ(failures(), 6);
    // The seventh failure needs a 1 s pause plus a 0.5 s load after the sixth; a pause still at 32
    // s would leave the count at 6.
    Seconds(1.5f);
    EXPECT_EQ(failures(), 7);
}

TEST_F(ReviveAdvert, TheBuildsReviveUnitStandsInForAnEmptyField) {
    EXPECT_EQ(adverts->UnitId(), "revive-unit");
    // HasAdvert is already true while the load is pending, unlike IsLoaded.
    ASSERT_TRUE(adverts->rewardedAd.HasAdvert());
}

TEST_F(ReviveAdvert, ASceneWithoutACheckpointControllerHasNoAdverts) {
    LoadLevel("level1");
    adverts = Make<AdmobManager>("Adverts");
    // Twice the load delay, so a request made at start would have shown up by now.
    Seconds(1);
    EXPECT_TRUE(engine::Log::Contains("CheckPointContoller does not found!"));
    EXPECT_FALSE(adverts->rewardedAd.HasAdvert());
}

}  // namespace
