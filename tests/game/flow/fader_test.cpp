// The fader's sequences at a steady 60 frames per second.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "engine/ui/UIImage.h"
#include "game/flow/SceneFader.h"

namespace {

using game::SceneFader;

// Each test makes one fader and follows its opacity through alpha() while the world is stepped.
// The opening fade starts by itself on the fader's first frame, so tests of the other sequences
// let 70 frames pass before they ask for one. The frame bounds leave a little room for rounding in
// the summed frame times.
class Fader : public flow_testing::LevelFixture {
protected:
    SceneFader& MakeFader() { return *Make<SceneFader>("Fader"); }
    // Frames until the opacity reaches `target` (at most 200).
    int FramesUntil(const SceneFader& f, float target) {
        // Steps before it looks, so the count is at least 1 even if the target already holds. The
        // -1 of a fade that never arrives falls below the callers' lower bounds and fails them.
        for (int n = 1; n <= 200; ++n) {
            Frames();
            if (f.alpha() == target) return n;
        }
        return -1;
    }
};

TEST_F(Fader, TheLevelOpensWithAOneSecondFadeFromBlack) {
    SceneFader& f = MakeFader();
    EXPECT_EQ(f.alpha(), 0.0f) << "nothing before the fader's first frame";
    Frames();
    EXPECT_GT(f.alpha(), 0.95f) << "the first frame drawn is nearly black";
    // The one added is the frame already stepped above.
    const int frames = FramesUntil(f, 0.0f) + 1;
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

TEST_F(Fader, AFadeOutTakesASecondAndLoadsTheSceneTheFrameAfter) {
    SceneFader& f = MakeFader();
    Frames(70);
    f.FadeTo("level2");
    const int frames = FramesUntil(f, 1.0f);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 60);
    EXPECT_EQ(world.scenes().activeSceneName(), "level1") << "still here in the frame the clock reaches 1";
    Frames();
    EXPECT_EQ(world.scenes().activeSceneName(), "level2");
}

TEST_F(Fader, FadeToBlackStaysBlack) {
    SceneFader& f = MakeFader();
    Frames(70);
    f.FadetoBlack();
    // Twice the length of a fade, so a fade back or a scene load that followed would have shown by
    // now.
    Frames(120);
    EXPECT_EQ(f.alpha(), 1.0f);
    EXPECT_EQ(world.scenes().activeSceneName(), "level1");
}

TEST_F(Fader, TheCheckpointBlinkIsBlackAtOnceAndClearAfterASecond) {
    SceneFader& f = MakeFader();
    Frames(70);
    f.StartFadeOutnIn();
    EXPECT_NEAR(f.alpha(), 59.0f / 60.0f, 1e-4f) << "black, and the fade back has taken its first step";
    const int frames = FramesUntil(f, 0.0f);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

TEST_F(Fader, TheOpacityFollowsTheCurve) {
    SceneFader& f = MakeFader();
    f.curve = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);  // black from half way on
    Frames(70);
    f.FadetoBlack();
    Frames(15);
    // Sixteen steps put the clock at 16/60, and the curve doubles that to 16/30, about 0.53. After
    // 15 more the clock is past 0.5 and the curve holds at 1.
    EXPECT_NEAR(f.alpha(), 16.0f / 30.0f, 1e-3f) << "one step when asked, then one a frame";
    Frames(15);
    EXPECT_EQ(f.alpha(), 1.0f);
}

TEST_F(Fader, TheImageIsBlackWithTheFadersOpacity) {
    SceneFader& f = MakeFader();
    auto* image = world.CreateObject("Image")->AddComponent<engine::UIImage>();
    image->color = {1, 0.5f, 0.2f, 1};
    f.img = image;
    Frames(10);
    EXPECT_EQ(image->color.r, 0);
    EXPECT_EQ(image->color.g, 0);
    EXPECT_EQ(image->color.b, 0);
    EXPECT_FLOAT_EQ(image->color.a, f.alpha());
    // Ten frames into the opening fade the opacity is still about 0.83, so the match with the
    // image above is not one of two zeros.
    EXPECT_GT(f.alpha(), 0.5f);
}

TEST_F(Fader, APausedGameHoldsTheFade) {
    SceneFader& f = MakeFader();
    Frames(30);
    const float held = f.alpha();
    // Stopped about half way through the opening fade, where a fade that ignored the time scale
    // would run on to 0.
    world.time().timeScale = 0;
    Frames(30);
    EXPECT_EQ(f.alpha(), held);
}

}  // namespace
