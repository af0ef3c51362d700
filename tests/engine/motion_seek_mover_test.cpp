// The seek mover: steady speed, a heading that turns toward the target by at most its turn rate, finding its
// target by tag (and again when it appears late), and a quick target that sidesteps it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/motion/SeekMover.h"

using namespace engine;

namespace {

// Tests fly a seeker through a fresh World one sixtieth of a second at a time and judge it by
// where it gets to. Seeker() places the mover and remembers its object, Target() places something
// tagged "Player", and Run() steps the world between readings of At(). No test hands the mover its
// target, so the tag is what joins the two. The turning rule is checked apart, with no world.
constexpr float kFrame = 1.0f / 60;

class SeekMoverTest : public ::testing::Test {
protected:
    // Call this before At(), which reads the object stored here. The start heading is set after
    // the component is added, so it must be in place before the first step.
    SeekMover* Seeker(Vec2 at, Vec2 heading) {
        GameObject* o = world.CreateObject("Seeker");
        o->transform.localPosition = {at.x, at.y, 0};
        seeker = o;
        SeekMover* m = o->AddComponent<SeekMover>();
        m->startHeading = heading;
        return m;
    }
    GameObject* Target(Vec2 at) {
        GameObject* o = world.CreateObject("Target");
        o->tag = "Player";
        o->transform.localPosition = {at.x, at.y, 0};
        return o;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    Vec2 At() const { return seeker->transform.position().xy(); }

    World world;
    GameObject* seeker = nullptr;
};

struct TurnCase {
    const char* name;
    Vec2 heading, desired;
    float maxDegrees;
    float expectedDegrees;  // the heading's angle afterwards
};

class SeekTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SeekTurn, TurnsTheShortWayByAtMostItsLimit) {
    const TurnCase& c = GetParam();
    const Vec2 h = SeekMover::TurnToward(c.heading, c.desired, c.maxDegrees);
    EXPECT_NEAR(h.Length(), 1, 1e-5f);
    EXPECT_NEAR(std::atan2(h.y, h.x) * 57.29578f, c.expectedDegrees, 1e-3f);
}

// The fourth case starts at 174.29 degrees and wants -174.29: 11.42 degrees across the 180 line,
// well within its limit of 90, where the long way round would be 348.58.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeekTurn,
    ::testing::Values(TurnCase{"withinTheLimit", {1, 0}, {1, 1}, 90, 45},
                      TurnCase{"heldToTheLimit", {1, 0}, {0, 1}, 30, 30},
                      TurnCase{"clockwise", {1, 0}, {0, -1}, 30, -30},
                      TurnCase{"acrossTheBackTheShortWay", {-1, 0.1f}, {-1, -0.1f}, 90, -174.2894f},
                      TurnCase{"noTurnAllowed", {0, 1}, {1, 0}, 0, 90}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SeekMoverTest, FliesAtItsSpeedAndReachesAStillTarget) {
    Target({6, 0});
    SeekMover* m = Seeker({0, 0}, {0, 1});
    m->speed = 5;
    Run(1);
    const Vec2 first = At();
    EXPECT_NEAR(first.Length(), 5 * kFrame, 1e-4f);
    float nearest = 1e9f;
    // The last position alone could miss a fly-past, so the closest approach over three seconds is
    // kept. A frame covers 5/60, about 0.083, so a path through the target has a sample within
    // 0.1.
    for (int i = 0; i < 180; ++i) {
        Run(1);
        nearest = std::min(nearest, (At() - Vec2{6, 0}).Length());
    }
    EXPECT_LT(nearest, 0.1f);
}

TEST_F(SeekMoverTest, FindsATargetThatAppearsLateAndFacesItsHeading) {
    SeekMover* m = Seeker({0, 0}, {1, 0});
    m->faceHeading = true;
    Run(10);
    EXPECT_NEAR(At().y, 0, 1e-5f) << "straight on while there is nothing to seek";
    Target({At().x, 10});
    Run(60);
    EXPECT_GT(At().y, 1);
    EXPECT_NEAR(seeker->transform.localEulerAngles.z, std::atan2(m->heading().y, m->heading().x) * 57.29578f, 1e-3f);
}

TEST_F(SeekMoverTest, AQuickTargetSidestepsASlowTurner) {
    GameObject* target = Target({0, 6});
    SeekMover* m = Seeker({0, 0}, {0, 1});
    m->speed = 6;
    m->turnRate = 30;
    Run(30);
    // The seeker has flown about 3 units up, so the target now lies some 80 degrees off its
    // heading. At 30 degrees a second, the next 30 frames can turn it by 15.
    target->transform.localPosition = {At().x + 3, At().y + 0.5f, 0};  // a step aside as it comes
    float nearest = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Run(1);
        nearest = std::min(nearest, (At() - target->transform.position().xy()).Length());
    }
    EXPECT_GT(nearest, 1);
}

}  // namespace
