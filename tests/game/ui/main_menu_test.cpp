// The title screen: each way in fades to its scene, quitting asks the engine to end the game, the logo shines
// and the stars wander.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/flow/SceneFader.h"
#include "game/ui/MainMenu.h"
#include "game/ui/RandomStar.h"

namespace {

class TitleScreen : public menu_testing::MenuScene {
protected:
    // Clicks the button found by its object name, then runs frames so that what the click started
    // can show.
    void Press(const std::string& button) {
        Get<engine::UIButton>(button).Click();
        Frames();
    }
};

// The button's name also serves as the test's name, so it has to stay a plain word.
struct WayIn {
    const char* button;
    const char* scene;
};

class WaysIn : public TitleScreen, public ::testing::WithParamInterface<WayIn> {};

TEST_P(WaysIn, FadeOutThenOpenTheirScene) {
    Load("mainmenu");
    Seconds(1.1f);  // the fade-in is over
    Press(GetParam().button);
    // Part of the way through the fade-out: the old scene must still be active while the fader
    // already covers it noticeably. The further 0.7 seconds carry it past the end, where the scene
    // changes.
    Seconds(0.5f);
    EXPECT_EQ(world.scenes().activeSceneName(), "mainmenu") << "still fading";
    EXPECT_GT(Find<game::SceneFader>().alpha(), 0.3f);
    Seconds(0.7f);
    EXPECT_EQ(world.scenes().activeSceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, WaysIn,
                         ::testing::Values(WayIn{"Play", "levelselect"}, WayIn{"Shop", "shop"},
                                           WayIn{"Wheel", "wheel"}, WayIn{"Practice", "practice"}),
                         [](const auto& test) { return std::string(test.param.button); });

TEST_F(TitleScreen, QuitEndsTheGameThroughTheEngine) {
    Load("mainmenu");
    // Checked before the press as well, so the request seen afterwards can only come from the
    // button.
    EXPECT_FALSE(world.quitRequested());
    Press("Quit");
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(TitleScreen, TheGamesNameStandsOnIt) {
    Load("mainmenu");
    EXPECT_EQ(Get<engine::UIText>("Name").DisplayedText(), "Orbkeeper");
}

TEST_F(TitleScreen, TheLogoShinesAtOnceAndThenEveryFewSeconds) {
    Load("mainmenu");
    auto& glow = Get<engine::UIImage>("Glow");
    // The glow's alpha between shines. The samples fall about 0.3, 1.8 and 5.3 seconds after
    // loading: during the first shine, at rest, and during the repeat.
    const float resting = 0.35f;
    Seconds(0.3f);
    EXPECT_GT(glow.color.a, resting + 0.2f) << "the first shine";
    Seconds(1.5f);
    EXPECT_NEAR(glow.color.a, resting, 0.01f);
    Seconds(3.5f);  // 5 s after the start
    EXPECT_GT(glow.color.a, resting + 0.2f) << "the repeat";
}

TEST_F(TitleScreen, StarsTwinkleInNewPlaces) {
    Load("mainmenu");
    auto stars = world.FindObjectsOfType<game::RandomStar>();
    ASSERT_FALSE(stars.empty());
    auto* rect = stars[0]->GetComponent<engine::RectTransform>();
    auto* image = stars[0]->GetComponent<engine::UIImage>();
    const engine::Vec2 start = rect->anchoredPosition;
    Seconds(1.3f);
    EXPECT_NE(rect->anchoredPosition.x, start.x);
    // xRange is a pair of limits, not a point: its x is the lowest position and its y the highest.
    EXPECT_GE(rect->anchoredPosition.x, stars[0]->xRange.x);
    EXPECT_LE(rect->anchoredPosition.x, stars[0]->xRange.y);
    EXPECT_GT(image->color.a, 0.3f) << "twinkling";
}

// The screens with a way back: Esc, a pad's Start and a phone's back button (all the "Escape" input) lead back
// to the title as their back button does, fading first.
class WaysBack : public TitleScreen, public ::testing::WithParamInterface<const char*> {
protected:
    // One frame fed by hand: the device value has to be set between BeginFeed and Latch, and Step
    // then runs the game on the latched input.
    void FrameWithEscape(bool held) {
        engine::Input& input = world.input();
        input.BeginFeed();
        input.device().Set("Escape", held ? 1.0f : 0.0f);
        input.Latch();
        world.Step(menu_testing::kFrame);
    }
};

TEST_P(WaysBack, EscapeLeadsBackToTheTitle) {
    Load(GetParam());
    Seconds(1.1f);
    // Held for one frame and released in the next, which makes a single press.
    FrameWithEscape(true);
    FrameWithEscape(false);
    // Covers the whole fade-out; checked sooner, the old screen would still be active.
    Seconds(1.2f);
    EXPECT_EQ(world.scenes().activeSceneName(), "mainmenu");
}

INSTANTIATE_TEST_SUITE_P(Screens, WaysBack, ::testing::Values("levelselect", "shop", "wheel"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
