// Tweens: landing on the target, completion callbacks and chains, game time against real time under a time
// scale of 0, cancelling, and the easing curves.
#include "UIFixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

using TweenTest = UITest;

// At 0.02 s a frame, ten frames make 0.2 s. Durations that are no multiple of it, such as 0.05 s,
// end on the first frame past them.
constexpr float kFrame = 0.02f;

TEST_F(TweenTest, AScaleTweenLandsOnItsTargetAndCallsBackOnce) {
    GameObject* panel = world.CreateObject("Panel");
    panel->transform.localScale = {0, 0, 0};
    int done = 0;
    tweens.TweenScale(*panel, {1, 1, 0}, 0.2f, Ease::Linear, [&] { ++done; });
    // Five frames are 0.1 s, half of the 0.2 s duration, so a linear scale from 0 to 1 stands at
    // 0.5 with the tween still running.
    for (int i = 0; i < 5; ++i) Frame(kFrame);
    EXPECT_NEAR(panel->transform.localScale.x, 0.5f, 1e-4f);
    EXPECT_TRUE(tweens.IsTweening(*panel));
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 5; ++i) Frame(kFrame);
    // The comparison is exact: the last step has to write the target itself, not an interpolated
    // value that is merely close to it.
    EXPECT_EQ(panel->transform.localScale, (Vec3{1, 1, 0}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.IsTweening(*panel));
    // One frame beyond the end shows that a finished tween is not stepped, or its callback called,
    // again.
    Frame(kFrame);
    EXPECT_EQ(done, 1);
}

// The results panel pops in with a squash: three tweens, each started by the previous one's completion.
TEST_F(TweenTest, CompletionCallbacksChainTweens) {
    GameObject* panel = world.CreateObject("Panel");
    panel->transform.localScale = {0, 0, 0};
    std::vector<std::string> steps;
    // Each callback starts the next tween on the same object while the previous one is still
    // completing, so the tween system has to accept new tweens from inside a completion. The
    // lambdas capture locals by reference, which holds because every frame is run before the test
    // returns.
    tweens.TweenScale(*panel, {1, 1, 0}, 0.2f, Tweens::kDefaultEase, [&] {
        steps.push_back("in");
        tweens.TweenScale(*panel, {0.8f, 0.8f, 0}, 0.05f, Tweens::kDefaultEase, [&] {
            steps.push_back("squash");
            tweens.TweenScale(*panel, {1, 1, 0}, 0.1f, Tweens::kDefaultEase, [&] { steps.push_back("out"); });
        });
    });
    // The panel still reads exactly 1 after these 0.2 s, so the squash started by the callback
    // must not take its first step in the same frame.
    for (int i = 0; i < 10; ++i) Frame(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"in"}));
    EXPECT_EQ(panel->transform.localScale, (Vec3{1, 1, 0}));
    // 0.05 s is two and a half frames, so the third one ends the squash. The 0.01 s left over does
    // not go to the next tween: the scale is still exactly 0.8.
    for (int i = 0; i < 3; ++i) Frame(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"in", "squash"}));
    EXPECT_EQ(panel->transform.localScale, (Vec3{0.8f, 0.8f, 0}));
    // 0.1 s is five frames; the sixth leaves room for rounding.
    for (int i = 0; i < 6; ++i) Frame(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"in", "squash", "out"}));
    EXPECT_EQ(panel->transform.localScale, (Vec3{1, 1, 0}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, UnderATimeScaleOfZeroOnlyRealTimeTweensMove) {
    GameObject* hud = world.CreateObject("HUD panel");
    GameObject* menu = world.CreateObject("Pause menu");
    hud->transform.localScale = menu->transform.localScale = {0, 0, 0};
    bool hudDone = false, menuDone = false;
    tweens.TweenScale(*hud, {1, 1, 1}, 0.1f, Ease::Linear, [&] { hudDone = true; });
    // Real time is chosen on the returned handle, after the tween has been created but before its
    // first step.
    tweens.TweenScale(*menu, {1, 1, 1}, 0.1f, Ease::Linear, [&] { menuDone = true; }).SetUnscaledTime();
    // The scale changes once both tweens exist, so it has to be read at each step and not when a
    // tween starts.
    world.time().timeScale = 0;
    // 0.2 s of real time, twice what the menu's tween needs, while game time stands still.
    for (int i = 0; i < 10; ++i) Frame(kFrame);
    EXPECT_TRUE(menuDone);
    EXPECT_EQ(menu->transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_FALSE(hudDone);
    EXPECT_EQ(hud->transform.localScale, (Vec3{0, 0, 0}));
    // The waiting tween has been kept, not dropped, and goes on once game time moves: 0.01 s a
    // frame, ten frames for its 0.1 s.
    world.time().timeScale = 0.5f;
    for (int i = 0; i < 10; ++i) Frame(kFrame);
    EXPECT_TRUE(hudDone) << "at half speed 0.2 s of frames is 0.1 s of game time";
}

TEST_F(TweenTest, CancellingEndsTweensWithOrWithoutTheirEnd) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    int aDone = 0, bDone = 0;
    tweens.TweenScale(*a, {2, 2, 2}, 1, Ease::Linear, [&] { ++aDone; });
    tweens.TweenScale(*b, {2, 2, 2}, 1, Ease::Linear, [&] { ++bDone; });
    // A tenth of the one second, so a scale going from 1 to 2 stands at 1.1.
    Frame(0.1f);
    // Cancel returns how many tweens it ended. Without the second argument the object keeps its
    // current scale and the callback is not called; with true, the tween jumps to its target and
    // calls back.
    EXPECT_EQ(tweens.Cancel(*a), 1);
    EXPECT_EQ(tweens.Cancel(*b, true), 1);
    EXPECT_NEAR(a->transform.localScale.x, 1.1f, 1e-4f) << "cancelled where it was";
    EXPECT_EQ(b->transform.localScale, (Vec3{2, 2, 2})) << "completed at its target";
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    // The tween is already gone, so a second cancel finds nothing to end.
    EXPECT_EQ(tweens.Cancel(*a), 0);

    // A handle cancels its own tween; a new scale tween replaces the old one of the same object.
    auto handle = tweens.TweenScale(*a, {3, 3, 3}, 1, Ease::Linear, [&] { ++aDone; });
    EXPECT_TRUE(handle.Running());
    // Being replaced counts as a plain cancel: the old tween's callback stays silent, which the
    // unchanged aDone shows at the end.
    tweens.TweenScale(*a, {0, 0, 0}, 0.1f, Ease::Linear);
    EXPECT_FALSE(handle.Running());
    for (int i = 0; i < 10; ++i) Frame(kFrame);
    EXPECT_EQ(a->transform.localScale, (Vec3{0, 0, 0}));
    EXPECT_EQ(aDone, 0);
}

TEST_F(TweenTest, ADestroyedObjectsTweenEndsWithoutItsCallback) {
    GameObject* a = world.CreateObject("A");
    bool done = false;
    tweens.TweenScale(*a, {2, 2, 2}, 0.1f, Ease::Linear, [&] { done = true; });
    // The object goes before the tween has taken a single step, so the tween must notice the loss
    // by itself, neither writing to the object nor calling back, and must leave the active count
    // too.
    world.Destroy(a);
    for (int i = 0; i < 10; ++i) Frame(kFrame);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DelaysAndValueTweens) {
    GameObject* owner = world.CreateObject("Fader");
    std::vector<float> values;
    bool done = false;
    tweens.TweenValue(*owner, 1, 0, 0.1f, [&](float v) { values.push_back(v); }, Ease::Linear, [&] { done = true; })
        .SetDelay(0.05f);
    // Shorter than the 0.05 s delay: the setter is not called at all, not even with the start
    // value.
    Frame(0.04f);
    EXPECT_TRUE(values.empty());
    Frame(0.06f);  // 0.01 of delay left, then 0.05 of tweening
    // One call a step, even in the frame in which the delay runs out.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values.back(), 0.5f, 1e-4f);
    // This brings the tweening time to 0.11 s, past the 0.1 s duration; progress stops at the end,
    // so the last value is exactly 0 and not below it.
    Frame(0.06f);
    EXPECT_TRUE(done);
    EXPECT_EQ(values.back(), 0.0f);
    // Zero seconds: the target at the next step.
    GameObject* snap = world.CreateObject("Snap");
    // A zero duration must not end up as a division by zero when progress is worked out.
    tweens.TweenScale(*snap, {4, 4, 4}, 0);
    Frame(kFrame);
    EXPECT_EQ(snap->transform.localScale, (Vec3{4, 4, 4}));
}

class Easings : public ::testing::TestWithParam<Ease> {};

// Tweens rely on both ends: a curve that missed 1 would make the object jump when the exact target
// is written.
TEST_P(Easings, StartAtZeroAndEndAtOne) {
    EXPECT_NEAR(Evaluate(GetParam(), 0), 0, 1e-5f);
    EXPECT_NEAR(Evaluate(GetParam(), 1), 1, 1e-5f);
    EXPECT_NEAR(Evaluate(GetParam(), -3), 0, 1e-5f) << "progress is clamped";
}

// The list is kept by hand, so a new curve is checked only once it is added here.
INSTANTIATE_TEST_SUITE_P(All, Easings,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                           Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,
                                           Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack,
                                           Ease::OutElastic, Ease::OutBounce));

TEST(EasingShapes, CurvesBendTheWayTheirNamesSay) {
    EXPECT_NEAR(Evaluate(Ease::Linear, 0.3f), 0.3f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    // At half time an ease-in is still behind the straight line and an ease-out is already ahead
    // of it.
    EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
    float peak = 0;
    // The curve is sampled in hundredths, so the test does not depend on where exactly the peak
    // lies.
    for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, Evaluate(Ease::OutBack, t));
    EXPECT_GT(peak, 1.05f) << "out-back overshoots before settling";
    // Names are matched with their case, and an unknown one gives an empty optional instead of
    // falling back to some curve.
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("outback"), std::nullopt);
}

}  // namespace
