/*
 * Checks how an AnimationCurve turns its keys into a value at a given time, and how ReadCurve
 * builds one from JSON. A table of cases covers the interpolation modes, times outside the keys,
 * unsorted keys and an empty curve. The reading tests then cover the list form and the object
 * form, and require each refusal to name its file and field.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Errors.h"

using engine::AnimationCurve;
using engine::Interpolation;
using engine::Keyframe;

namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, GivesTheValueAtTheTime) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// At the middle key the slope through its neighbours is (0 - 0) / 2 = 0, so the curve is flat at
// its peak; for the ramp below it is (2 - 0) / 2 = 1.
const AnimationCurve kThreeSmooth({{0, 0, Interpolation::Smooth}, {1, 1, Interpolation::Smooth}, {2, 0, Interpolation::Smooth}});
const AnimationCurve kRamp({{0, 0, Interpolation::Smooth}, {1, 1, Interpolation::Smooth}, {2, 2, Interpolation::Smooth}});

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluate,
    ::testing::Values(
        CurveCase{"linear midpoint", AnimationCurve::Linear(0, 0, 2, 1), 0.5f, 0.25f},
        CurveCase{"linear before the first key holds it", AnimationCurve::Linear(1, 3, 2, 5), -4.0f, 3.0f},
        CurveCase{"linear after the last key holds it", AnimationCurve::Linear(1, 3, 2, 5), 9.0f, 5.0f},
        // Two smooth keys ease in and out: 3u^2 - 2u^3.
        CurveCase{"smooth quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"smooth half", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        CurveCase{"smooth peak passes through its key", kThreeSmooth, 1.0f, 1.0f},
        // Hermite with a flat start and slope 1 at the interior key: 0.5 * 1 - 0.125 * 1 = 0.375.
        CurveCase{"smooth interior key uses its neighbours' slope", kRamp, 0.5f, 0.375f},
        CurveCase{"constant holds the left key", AnimationCurve({{0, 2, Interpolation::Constant}, {1, 7}}), 0.99f, 2.0f},
        CurveCase{"constant reaches the right key at its time", AnimationCurve({{0, 2, Interpolation::Constant}, {1, 7}}), 1.0f, 7.0f},
        CurveCase{"keys given out of order are sorted", AnimationCurve({{1, 1}, {0, 0}}), 0.5f, 0.5f},
        CurveCase{"empty curve reads zero", AnimationCurve(), 0.5f, 0.0f}));

// At 0.25 the value is 0.15625 from the end value less 0.046875 from the end slope, about 0.109,
// well under the straight line's 0.25.
TEST(CurveSmooth, FirstSegmentOfRampEasesInFromAFlatStart) {
    // Flat at the first key, slope 1 at the interior key: below the straight line early on.
    EXPECT_LT(kRamp.Evaluate(0.25f), 0.25f);
    EXPECT_NEAR(kRamp.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(CurveRead, ReadsListsAndObjectsWithModes) {
    engine::DataPlace place{"fade.json", "", "", "curve"};
    const AnimationCurve a = engine::ReadCurve(engine::json::parse(R"([[0, 0], [1, 1, "smooth"], [2, 0]])"), place);
    ASSERT_EQ(a.keys().size(), 3u);
    // A key without a mode of its own is linear in the list form.
    EXPECT_EQ(a.keys()[0].mode, Interpolation::Linear);
    EXPECT_EQ(a.keys()[1].mode, Interpolation::Smooth);
    // In the object form the shared mode applies to keys that give none: linear keys would read
    // 0.25 here, not 0.15625.
    const AnimationCurve b =
        engine::ReadCurve(engine::json::parse(R"({"interpolation": "smooth", "keys": [[0, 0], [1, 1]]})"), place);
    EXPECT_NEAR(b.Evaluate(0.25f), 0.15625f, 1e-5f);
}

TEST(CurveRead, RefusesBadCurvesNamingThePlace) {
    engine::DataPlace place{"fade.json", "'Fader'", "SceneFader", "curve"};
    // Times that go backwards are refused here, although the constructor sorts the keys it is
    // given.
    const char* bad[] = {R"([])", R"([[0]])", R"([[1, 0], [0, 1]])", R"([[0, 0, "bouncy"]])", R"({"keys": [[0, 0]], "extra": 1})",
                         R"("fast")"};
    for (const char* text : bad) {
        try {
            engine::ReadCurve(engine::json::parse(text), place);
            // ADD_FAILURE does not end the test, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("fade.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("curve"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
