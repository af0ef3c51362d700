/*
 * Checks the arithmetic that fits the picture into an output and maps world positions to pixels
 * and back. A table of output sizes goes through Letterbox, while the view tests build a View with
 * Make and compare its scale, edges and conversions. It all works on plain numbers, without a
 * window or renderer.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/View.h"

using engine::Letterbox;
using engine::View;

namespace {

struct LetterboxCase {
    int outW, outH;
    SDL_Rect expected;
};

class LetterboxFit : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxFit, KeepsSixteenByNineCentred) {
    const auto& c = GetParam();
    const SDL_Rect r = Letterbox(c.outW, c.outH, engine::Camera::kAspect);
    // SDL_Rect has no comparison operator, so the fields are compared one by one.
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxFit,
                         ::testing::Values(LetterboxCase{1280, 720, {0, 0, 1280, 720}},       // exact
                                           LetterboxCase{1000, 1000, {0, 218, 1000, 563}},    // square: bars above and below
                                           LetterboxCase{2000, 720, {360, 0, 1280, 720}},     // wide: bars at the sides
                                           LetterboxCase{2340, 1080, {210, 0, 1920, 1080}},   // a tall phone held sideways
                                           LetterboxCase{0, 720, {0, 0, 0, 0}}));             // minimised

TEST(ViewMapping, UsesWholePixelsPerUnitNearTheCamerasHeight) {
    // 720 / (2 * 5.6) = 64.3: the view uses 64 and so shows 5.625 units up and down.
    const View v = View::Make(1280, 720, {0, 0}, 5.6f);
    EXPECT_EQ(v.pixelsPerUnit, 64);
    // 720 / 64 = 11.25 units high and 1280 / 64 = 20 wide.
    EXPECT_FLOAT_EQ(v.Top() - v.Bottom(), 11.25f);
    EXPECT_FLOAT_EQ(v.Right() - v.Left(), 20.0f);
}

TEST(ViewMapping, PutsTheCameraAtTheCentreWithYUp) {
    // A half height of 5.625 gives exactly 64 pixels a unit, so rounding plays no part here.
    const View v = View::Make(1280, 720, {10, 3}, 5.625f);
    EXPECT_EQ(v.ScreenX(10), 640);
    EXPECT_EQ(v.ScreenY(3), 360);
    EXPECT_EQ(v.ScreenX(11), 640 + 64);
    EXPECT_EQ(v.ScreenY(4), 360 - 64) << "world y runs up, screen y down";
    // From the centre, 32 pixels right is half a unit and 64 pixels down is one unit lower.
    const engine::Vec2 back = v.ToWorld(640 + 32, 360 + 64);
    EXPECT_FLOAT_EQ(back.x, 10.5f);
    EXPECT_FLOAT_EQ(back.y, 2.0f);
}

TEST(ViewMapping, NeverDropsBelowOnePixelPerUnit) {
    // 9 / (2 * 500) would round to zero pixels a unit.
    EXPECT_EQ(View::Make(16, 9, {0, 0}, 500).pixelsPerUnit, 1);
    // A zero height has no meaningful scale; only the lower bound is checked.
    EXPECT_GE(View::Make(1280, 720, {0, 0}, 0).pixelsPerUnit, 1);
}

}  // namespace
