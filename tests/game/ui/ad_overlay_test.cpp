// The local advert's overlay: shown over everything while the advert plays, its ring counting the seconds down
// frame by frame, a close button that works once the provider allows it and closes the advert.
#include <gtest/gtest.h>

#include <memory>

#include "HudFixture.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISpriteAtlas.h"
#include "game/flow/GemManager.h"
#include "game/player/Player.h"
#include "game/ui/AdOverlay.h"

namespace {

using game::AdOverlay;
using game::GameManager;

// One moment of an advert's countdown and the ring picture expected for it, out of frames 0 to 23.
struct RingCase {
    double secondsLeft, countdown;
    int frame;
};

// The watched share is spread over 24 frames and rounded down: with 4.7 of 5 s left, 0.06 * 24 =
// 1.44 gives frame 1. The end would give 24 and is held at 23, more time left than the countdown
// stays at 0, and a countdown of zero counts as finished.
TEST(AdRing, TheFrameFollowsTheTimeWatched) {
    for (const RingCase c : {RingCase{5, 5, 0}, RingCase{4.8, 5, 0}, RingCase{4.7, 5, 1}, RingCase{2.5, 5, 12},
                             RingCase{0.2, 5, 23}, RingCase{0, 5, 23}, RingCase{6, 5, 0}, RingCase{0, 0, 23}})
        EXPECT_EQ(AdOverlay::RingFrame(c.secondsLeft, c.countdown), c.frame) << c.secondsLeft << " of " << c.countdown;
}

// Runs the test level with a local advert that loads in 0.5 s, counts down 3 s and may be closed
// after 1 s. HudLevel::SetUp resets the services, so the provider and the unit id are set after
// it, yet before the level loads and its objects can ask for an advert.
class AdvertOverlay : public hud_testing::HudLevel {
protected:
    void SetUp() override {
        HudLevel::SetUp();
        engine::LocalAdOptions options;
        options.loadDelaySeconds = 0.5;
        options.countdownSeconds = 3;
        options.closeDelaySeconds = 1;
        ads = std::make_shared<engine::LocalAdProvider>(options);
        engine::Services::SetAds(ads);
        engine::BuildSettings settings;
        settings.ads.rewardedReviveUnitId = "revive-unit";
        engine::Services::SetSettings(settings);
        LoadLevel();
        Seconds(0.6f);  // the revive advert is ready
    }
    // Sets the death up by hand, then presses the advert button on the lose menu. The closing
    // frame lets the overlay pick up the provider's state, and it already counts towards the
    // countdown.
    void DieAndWatch() {
        game::Player::currentHealth = 0;
        world.FindObjectOfType<game::Player>()->isDead = true;
        GameManager::PlayerDied();
        Get<engine::UIButton>("Advert Button").Click();
        Frames();
    }
    // Named also finds inactive objects, so this works while the overlay is hidden.
    bool Shown() { return Named("Screen")->activeSelf(); }
    engine::UISprite Cell(int k) {
        return *engine::UISpriteAtlas::Load("sprites/ui/ui.json").Find("ad_countdown_fill", k);
    }
    // The lose menu is hidden by disabling its canvas, so the canvas is what has to be asked, not
    // whether the object is active.
    bool LoseMenuOpen() { return Get<engine::Canvas>("Lose Canvas").enabled(); }

    std::shared_ptr<engine::LocalAdProvider> ads;
};

TEST_F(AdvertOverlay, ItCountsDownAndClosingEarlyEarnsNothing) {
    EXPECT_FALSE(Shown());
    DieAndWatch();
    ASSERT_TRUE(ads->Overlay().visible);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Get<engine::Canvas>("Advert Overlay").sortOrder, 1000) << "over the HUD, the menus and the fader";

    int lastFrame = -1;
    // With the frame from DieAndWatch this makes 51 frames, or 0.85 s. The ring is then at 0.85 /
    // 3 * 24 = 6.8, frame 6, and the 2.15 s left are rounded up to the 3 on the label.
    for (int i = 0; i < 50; ++i) {  // under a second of the three
        Frames();
        const engine::AdOverlayState& state = ads->Overlay();
        const int frame = AdOverlay::RingFrame(state.secondsLeft, state.countdownSeconds);
        EXPECT_EQ(Get<engine::UIImage>("Ring Fill").sprite, Cell(frame));
        EXPECT_GE(frame, lastFrame) << "the ring only runs down";
        lastFrame = frame;
        EXPECT_EQ(TextOf("Seconds"), "3");
    }
    EXPECT_GE(lastFrame, 6);
    EXPECT_EQ(TextOf("Caption"), "Reward in 3 s");
    EXPECT_FALSE(Get<engine::UIButton>("Close Button").IsInteractable()) << "not in the first second";
    Get<engine::UIButton>("Close Button").Click();
    EXPECT_TRUE(ads->Overlay().visible) << "the provider refuses too";

    // Brings the advert to about 1.35 s: past the 1 s close delay, with 1.65 s left, shown as 2.
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Seconds"), "2");
    ASSERT_TRUE(Get<engine::UIButton>("Close Button").IsInteractable());
    Get<engine::UIButton>("Close Button").Click();
    EXPECT_FALSE(ads->Overlay().visible);
    EXPECT_FALSE(Shown());
    // Longer than the rest of the countdown, so a reward that still came after the close would
    // show up here.
    Seconds(3);
    EXPECT_TRUE(LoseMenuOpen()) << "no reward: the player is still dead";
    EXPECT_TRUE(engine::Log::Contains("Player closed ad"));
    EXPECT_FALSE(engine::Log::Contains("Player get reward"));
}

TEST_F(AdvertOverlay, WatchingToTheEndRevivesAndTheOverlayWaitsToBeClosed) {
    DieAndWatch();
    // The revive comes when the countdown runs out, not at the close: the lose menu is already
    // gone while the overlay is still up.
    Seconds(3.1f);
    EXPECT_TRUE(Shown()) << "the overlay stays until closed";
    EXPECT_EQ(TextOf("Caption"), "Reward earned");
    EXPECT_FALSE(Get<engine::UIImage>("Ring Fill").enabled());
    EXPECT_FALSE(Get<engine::UIText>("Seconds").enabled());
    EXPECT_TRUE(Named("Reward Earned")->activeSelf());
    EXPECT_FALSE(LoseMenuOpen()) << "revived at the last checkpoint";
    EXPECT_EQ(game::CheckpointController::reviveCost, 1) << "an advert leaves the price";

    Get<engine::UIButton>("Close Button").Click();
    EXPECT_FALSE(Shown());
    // One more frame makes sure that the overlay's own update does not bring it back.
    Frames();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(engine::Log::Contains("Player closed ad"));
}

TEST_F(AdvertOverlay, ItCatchesEveryPointerWhileShown) {
    const SDL_Rect viewport{0, 0, 1920, 1080};
    // The picture can be tiny because hits are worked out from the viewport, not from the target's
    // size.
    ui_testing::SoftwareTarget target(16, 9);
    engine::UISystem& ui = engine::UISystem::Of(world);
    const engine::Vec2 revive{960 - 170, 540 - 320 + 246};  // the lose menu's revive button, in screen pixels
    // Draws before each raycast, since drawing is what lays the canvases out for this viewport;
    // without it the hit would be tested against an old layout.
    auto hitAt = [&](engine::Vec2 p) {
        ui.Draw(target.renderer(), viewport);
        engine::GameObject* hit = ui.Raycast(p, viewport);
        return hit ? hit->name : std::string("nothing");
    };
    game::Player::currentHealth = 0;
    GameManager::PlayerDied();
    EXPECT_EQ(hitAt(revive), "Revive Button");
    Get<engine::UIButton>("Advert Button").Click();
    Frames();
    EXPECT_EQ(hitAt(revive), "Frame") << "the overlay lies over it";
}

// After the reset no local provider has been set. The screen object starts out active, so finding
// it inactive after one frame shows that the overlay hid it.
TEST(AdOverlayAlone, WithoutALocalProviderItStaysHidden) {
    engine::Services::Reset();
    engine::World world;
    game::RegisterBehaviours();
    world.BeginBatch();
    engine::GameObject* screen = world.CreateObject("Screen");
    auto* overlay = world.CreateObject("Overlay")->AddComponent<AdOverlay>();
    overlay->screen = screen;
    world.EndBatch();
    world.Step(hud_testing::kFrame);
    EXPECT_FALSE(screen->activeSelf());
}

}  // namespace
