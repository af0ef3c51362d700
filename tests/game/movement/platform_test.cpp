// Moving platforms and the elevator carrying real ray-cast characters through the engine loop.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "game/movement/ElevatorController.h"
#include "game/movement/ElevatorLever.h"
#include "game/movement/PlatformController.h"
#include "game/movement/leverlever.h"
#include "tests/support/Characters.h"

using engine::Vec2;
using engine::Vec3;
using game::Controller2D;
using game::PlatformController;

namespace {

// Platform() gives its collider this height and Top() adds half of it to the centre, so a platform
// centred at y = 5 has its top at 5.22 and its underside at 4.78. Some cases below carry those
// sums as plain literals, such as the 5.22 feet in RidingUpIntoACeiling, and have to change along
// with it.
constexpr float kPlatformHeight = 0.44f;

// Stands in for the player: falls under gravity and lands, moving through its controller every frame.
class Rider : public engine::Behaviour {
public:
    // Update() uses it without a check, so it has to be set before the first world step; RiderOn()
    // does so right after adding the component.
    engine::Ref<Controller2D> controller;
    float vy = 0;
    int crushed = 0;
    // Gravity adds 30 units a second squared, capped at 20 units a second, and a contact above or
    // below clears the speed. A grounded rider therefore starts each 1/60 s frame afresh at -0.5
    // and asks for only about 0.008 down, far less than a platform moving at 3 covers in a frame
    // (0.05), so staying on a sinking platform depends on being carried.
    void Update() override {
        const float dt = world().time().deltaTime;
        vy = std::max(vy - 30 * dt, -20.0f);
        controller->Move({0, vy * dt}, {0, 0});
        if (controller->collision.below || controller->collision.above) vy = 0;
    }
    // Like the player, taken back to its checkpoint.
    void EnterDeadZone() {
        // Being crushed is counted rather than ending anything, so a test can tell one hit from
        // several. The new place, x = 20, is the value Crushing looks for; it lies beyond the
        // reach of the platforms there, and the collider is synced at once so that it agrees with
        // the transform.
        ++crushed;
        transform().SetPosition({20, 0, 0});
        controller->coll->SyncTransform();
    }
    // Rider sits in an unnamed namespace, so code outside can reach EnterDeadZone() only through
    // the name registered here. No test calls it directly, and without this entry the crushed
    // count could not rise.
    static void Describe(engine::TypeBuilder<Rider>& t) { t.Op("EnterDeadZone", &Rider::EnterDeadZone); }
};

// Fixture for the platform tests. A test builds a platform with Platform(), places a body, gives
// it gravity with RiderOn() if it should fall, and then drives everything through world steps, so
// platform and rider run in the engine's own order.
class Platforms : public testsupport::MovementScene {
protected:
    void SetUp() override {
        MovementScene::SetUp();
        // SetUp() runs for each test but the type registry is global, so a function-local static
        // makes the registration happen on the first pass only.
        static const bool registered = [] {
            engine::TypeRegistry::Global().Add<Rider>("PlatformTestRider");
            return true;
        }();
        (void)registered;
    }

    // A platform 3 wide whose top is at `top`, centred on x.
    template <class P = PlatformController>
    P* Platform(Vec2 center, std::vector<Vec3> localWaypoints = {}, float speed = 3) {
        // The waypoints are offsets from `center`, not world positions: {3, 0, 0} on a platform at
        // {10, 5} means the stop at {13, 5}. Only the layers in passengerMask are named as
        // passengers, so a body that should ride needs to be on Player or Enemy.
        engine::GameObject* o = Object("platform", center, "Ground");
        o->AddComponent<engine::BoxCollider2D>()->size = {3, kPlatformHeight};
        auto* p = o->AddComponent<P>();
        p->passengerMask = Mask({"Player", "Enemy"});
        p->localWaypoints = std::move(localWaypoints);
        p->speed = speed;
        return p;
    }
    static float Top(const PlatformController* p) { return p->transform().position().y + kPlatformHeight / 2; }
    // Without this a controller gets no gravity and moves only when something else moves it, which
    // the push-down test relies on.
    Rider* RiderOn(Controller2D* c) {
        auto* r = c->gameObject()->AddComponent<Rider>();
        r->controller = c;
        return r;
    }
    // Each step gets the same frame time, so at normal time scale n steps make n * dt seconds of
    // game time.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
};

struct RideCase {
    const char* name;
    Vec3 to;   // the second waypoint, from the first
    float dt;  // frame time
};

class Riding : public Platforms, public ::testing::WithParamInterface<RideCase> {};

// Each case runs the same ride with another direction or frame time. The rider must keep its feet
// within 0.002 of the top and its sideways offset from the platform on every single frame, so a
// one-frame lag between platform and passenger fails even if it evens out later.
TEST_P(Riding, ThePlayerRidesWithoutJitterOrFallingThrough) {
    const RideCase& k = GetParam();
    PlatformController* p = Platform({0, 5}, {{0, 0, 0}, k.to}, 3);
    p->waitTime = 0.2f;
    Controller2D* c = Player({0.4f, Top(p) + 0.5f});
    Rider* rider = RiderOn(c);
    // Land first.
    p->speed = 0;
    Frames(30, 1.0f / 60);
    ASSERT_TRUE(c->collision.below);
    p->speed = 3;
    // Taken after landing and before the platform moves, as the offset the rider has to keep from
    // then on.
    const float offsetX = Feet(c).x - p->transform().position().x;
    // Six seconds of game time whatever the frame time: 360 frames at 1/60, 18 at 1/3 and 864 at
    // 1/144. A 6 unit trip takes 2 s plus the 0.2 s rest, so the ride includes reversals, where a
    // rider would most easily lift off or sink.
    const float frames = 6 / k.dt;  // a few trips there and back
    int off = 0;
    for (int i = 0; i < frames; ++i) {
        world->Step(k.dt);
        const float gap = Feet(c).y - Top(p);
        // Counts a gap in either direction, so hovering shows up here, while the check below names
        // the frame in which the feet sink.
        if (std::fabs(gap) > 2e-3f) ++off;
        EXPECT_GT(gap, -2e-3f) << "frame " << i << ": the feet sank into the platform";
        EXPECT_NEAR(Feet(c).x - p->transform().position().x, offsetX, 2e-3f) << "frame " << i;
    }
    EXPECT_EQ(off, 0) << "frames with the feet off the platform's top";
    EXPECT_TRUE(c->collision.below);
    EXPECT_EQ(rider->crushed, 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, Riding,
                         ::testing::Values(RideCase{"Horizontal", {6, 0, 0}, 1.0f / 60},
                                           RideCase{"Vertical", {0, 6, 0}, 1.0f / 60},
                                           RideCase{"Diagonal", {4, 4, 0}, 1.0f / 60},
                                           RideCase{"HorizontalAtThirdSecondFrames", {6, 0, 0}, 1.0f / 3},
                                           RideCase{"VerticalAtThirdSecondFrames", {0, 6, 0}, 1.0f / 3},
                                           RideCase{"DiagonalAtThirdSecondFrames", {4, 4, 0}, 1.0f / 3},
                                           RideCase{"FastVerticalAt144", {0, 6, 0}, 1.0f / 144}),
                         [](const auto& p) { return std::string(p.param.name); });

struct RouteCase {
    const char* name;
    bool cyclic;
    std::vector<int> expected;  // the waypoints reached, in order
};

class Routes : public Platforms, public ::testing::WithParamInterface<RouteCase> {};

// The platform's position is sampled before each step, so the starting waypoint is recorded as
// well, and the list grows until it is as long as the expected one.
TEST_P(Routes, WaypointsAreVisitedInOrder) {
    const RouteCase& k = GetParam();
    const std::vector<Vec3> points{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
    PlatformController* p = Platform({10, 5}, points, 3);
    p->cyclic = k.cyclic;
    p->waitTime = 0.25f;
    std::vector<int> reached;
    // The 8 s limit only ends a run that goes wrong. The cyclic route needs the longer time: four
    // 3 unit legs, one diagonal leg of 4.24 units and the rests come to under 7 s.
    for (int frame = 0; frame < 60 * 8 && reached.size() < k.expected.size(); ++frame) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 at = points[i] + Vec3{10, 5, 0};
            // A rest of 0.25 s keeps the platform at a waypoint for about 15 frames; comparing
            // with the last entry records that stay once, while a later return to the same
            // waypoint still counts.
            if (Vec3::Distance(p->transform().position(), at) < 1e-4f && (reached.empty() || reached.back() != i))
                reached.push_back(i);
        }
        world->Step(1.0f / 60);
    }
    EXPECT_EQ(reached, k.expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, Routes,
                         ::testing::Values(RouteCase{"BackAndForth", false, {0, 1, 2, 1, 0, 1}},
                                           RouteCase{"Cyclic", true, {0, 1, 2, 0, 1, 2}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Platforms, RestsForItsWaitTimeAtEachWaypointThenEasesOn) {
    PlatformController* p = Platform({0, 5}, {{0, 0, 0}, {3, 0, 0}}, 3);
    p->waitTime = 0.5f;
    p->easeAmount = 2;
    // -1 means not seen yet, so each time is taken from the first frame that meets its condition.
    float arrived = -1, left = -1, quarterX = 0;
    // Two seconds in all: one for the trip, half for the rest and half for the way back, enough to
    // see it leave.
    for (int i = 0; i < 200; ++i) {
        const float before = p->transform().position().x;
        world->Step(0.01f);
        const float x = p->transform().position().x;
        const float t = static_cast<float>(world->time().time);
        // The window is half a step to either side, which picks out the frame at 0.25 s.
        if (std::fabs(t - 0.25f) < 0.005f) quarterX = x;
        if (arrived < 0 && x >= 3 - 1e-5f) arrived = t;
        // Leaving is the first frame in which x drops, so a platform still at rest cannot set it.
        if (arrived > 0 && left < 0 && x < before) left = t;
    }
    EXPECT_NEAR(arrived, 1.0f, 0.02f) << "3 units at 3 units a second";
    // Eased, it comes within 1e-5 of the stop a few hundredths of a second before it is there.
    EXPECT_NEAR(left - arrived, 0.5f, 0.04f) << "then it rests";
    // Eased with 2: a quarter of the way in time is x^3 / (x^3 + (1 - x)^3) = 1/28 of the distance.
    EXPECT_NEAR(quarterX, 3.0f / 28, 0.02f);
}

// Time spent at a zero time scale must not count towards the trip or the rest. The 2 s of paused
// frames are longer than the rest of the trip and the wait together, so a platform using unscaled
// time would be somewhere else afterwards.
TEST_F(Platforms, StandsStillWhileTheGameIsPausedAndRestsNoLonger) {
    PlatformController* p = Platform({0, 5}, {{0, 0, 0}, {3, 0, 0}}, 3);
    p->waitTime = 0.5f;
    Frames(30, 1.0f / 60);
    const Vec3 at = p->transform().position();
    world->time().timeScale = 0;
    Frames(120, 1.0f / 60);
    EXPECT_EQ(p->transform().position(), at);
    world->time().timeScale = 1;
    Frames(45, 1.0f / 60);  // 1.25 s of game time in all: there, and half way through its rest
    EXPECT_NEAR(p->transform().position().x, 3, 1e-4);
    // This brings game time to 1.75 s. The rest ended at 1.5 s, so the platform has been going
    // back for a quarter second and is near x = 2.25.
    Frames(30, 1.0f / 60);
    EXPECT_LT(p->transform().position().x, 3) << "on its way back after the rest";
}

// The platform's right edge starts at -1.5 and the body's left edge at -0.5, so the first unit of
// travel closes the gap. After one second the edge is at 1.5 and the body should stand just ahead
// of it at x = 2, still on the floor.
TEST_F(Platforms, ShovesABodyStandingBesideItAndKeepsItGrounded) {
    Ground(-10, 10, 0);
    PlatformController* p = Platform({-3, 0.5f}, {{0, 0, 0}, {6, 0, 0}}, 3);
    Controller2D* c = Player({0, 0});
    RiderOn(c);
    Frames(60, 1.0f / 60);
    const float platformRight = p->transform().position().x + 1.5f;
    EXPECT_NEAR(Feet(c).x - 0.5f, platformRight, 0.02f) << "pushed ahead of the platform";
    EXPECT_NEAR(Feet(c).y, 0, 1e-3);
    EXPECT_TRUE(c->collision.below);
}

// The platform sinks 0.05 a frame and has a gap of 0.58 to close, so contact comes in about the
// twelfth step. The body has no Rider and so no gravity: if its feet end below 1.2, the platform
// pushed it there.
TEST_F(Platforms, PushesDownABodyBelowByTheStepBeyondTheGap) {
    PlatformController* p = Platform({0, 3}, {{0, 0, 0}, {0, -2, 0}}, 3);
    Controller2D* c = Player({0, 1.2f});  // its head at 2.2, the platform's underside at 2.78
    Frames(1, 1.0f / 60);
    for (int i = 0; i < 20; ++i) {
        world->Step(1.0f / 60);
        const float underside = p->transform().position().y - kPlatformHeight / 2;
        EXPECT_LE(Feet(c).y + 1, underside + 1e-4f) << "frame " << i << ": the head stays below the platform";
    }
    EXPECT_LT(Feet(c).y, 1.2f);
}

// A solid and a platform that drives a body against it; `min` and `max` are opposite corners of
// the solid.
struct CrushCase {
    const char* name;
    Vec2 start;         // the platform's middle
    Vec3 to;            // its second waypoint, from the first
    Vec2 feet;          // the rider's
    Vec2 min, max;      // the solid it is driven against
};

class Crushing : public Platforms, public ::testing::WithParamInterface<CrushCase> {};

TEST_P(Crushing, ABodyDrivenIntoSolidGroundIsCrushedNotLeftInside) {
    const CrushCase& k = GetParam();
    Ground(-10, 10, 0);
    Wall(k.min.x, k.max.x, k.min.y, k.max.y);
    Platform({k.start.x, k.start.y}, {{0, 0, 0}, k.to}, 3);
    Controller2D* c = Player(k.feet);
    Rider* rider = RiderOn(c);
    Frames(180, 1.0f / 60);
    // Exactly one: a second count would mean the body was still being hit after it had been moved
    // away.
    EXPECT_EQ(rider->crushed, 1) << "crushed like in a pit, once";
    EXPECT_NEAR(Feet(c).x, 20, 1e-3) << "and taken back to its checkpoint";
}

INSTANTIATE_TEST_SUITE_P(Solids, Crushing,
                         ::testing::Values(CrushCase{"RidingUpIntoACeiling", {0, 5}, {0, 6, 0}, {0, 5.22f}, {-5, 9}, {5, 10}},
                                           CrushCase{"ShovedIntoAWall", {-1, 0.5f}, {6, 0, 0}, {3, 0}, {3.5f, 0}, {4.5f, 3}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The long wait keeps the platform at its far stop after the 2 unit trip, so the final positions
// can be compared directly: the crate goes from -1 to 1 and the walker from 0.8 to 2.8. Turned by
// 180 degrees, the walker's own +x points to world -x, so a move applied in its local space would
// take it to -1.2 instead.
TEST_F(Platforms, BodiesWithoutAControllerRideByTheirPositionAndTurnedWalkersByTheWorld) {
    PlatformController* p = Platform({0, 5}, {{0, 0, 0}, {2, 0, 0}}, 3);
    p->waitTime = 100;
    engine::GameObject* crate = Object("crate", {-1, Top(p) + 0.25f}, "Player");
    crate->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    game::PatrolController2D* walker = Walker({0.8f, Top(p)}, {0.5f, 0.5f});
    walker->gameObject()->layer = Layer("Enemy");
    walker->transform().localEulerAngles = {0, 180, 0};  // facing left
    Frames(120, 1.0f / 60);
    EXPECT_NEAR(crate->transform.position().x, 1, 1e-3) << "carried the whole way";
    EXPECT_NEAR(Feet(walker).x, 2.8f, 1e-3) << "carried towards world +x though it faces -x";
}

// One waypoint gives no leg to travel. The platform must stay put and report it once, not on each
// of the 30 frames; the echo is off meanwhile so the expected error does not clutter the test
// output.
TEST_F(Platforms, AShortWaypointListLeavesThePlatformWhereItIs) {
    PlatformController* p = Platform({0, 5}, {{0, 0, 0}}, 3);
    engine::Log::SetEcho(false);
    Frames(30, 1.0f / 60);
    engine::Log::SetEcho(true);
    EXPECT_EQ(p->transform().position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

// --- the elevator -------------------------------------------------------------------------------------------

class Elevator : public Platforms {
protected:
    // Wires the levers both ways: the main lever lists the extra ones and each extra one points
    // back to it, while the elevator knows only the main lever. The stops are local offsets, 10
    // units apart.
    void SetUp() override {
        Platforms::SetUp();
        lever = world->Instantiate({"ElevatorLever"}, {-5, 0, 0})->GetComponent<game::ElevatorLever>();
        extra = world->Instantiate({"leverlever"}, {5, 0, 0})->GetComponent<game::leverlever>();
        other = world->Instantiate({"leverlever"}, {8, 0, 0})->GetComponent<game::leverlever>();
        extra->elevlever = lever;
        other->elevlever = lever;
        lever->levers = {extra, other};
        elevator = Platform<game::ElevatorController>({0, 0});
        elevator->lever = lever;
        elevator->localTopPos = {0, 10, 0};
        elevator->localBottomPos = {0, 0, 0};
        // The sword is parked far from everything, so it touches no lever by itself; the tests
        // hand it to OnTriggerEnter2D() when a lever should be struck.
        sword = Box("sword", {100, 100}, {1, 1}, "PlayerAttack", true);
        sword->gameObject()->tag = "Sword";
    }
    // True stands for sending the elevator down. It reads the animator, that is what the player
    // sees, rather than the lever's own flag.
    static bool Shows(engine::Component* lever) {
        return lever->gameObject()->GetComponent<engine::Animator>()->GetBool("RightState");
    }
    float Y() const { return elevator->transform().position().y; }

    game::ElevatorLever* lever = nullptr;
    game::leverlever* extra = nullptr;
    game::leverlever* other = nullptr;
    game::ElevatorController* elevator = nullptr;
    engine::BoxCollider2D* sword = nullptr;
};

// One frame runs before the first strike so the components have started. Each strike gets 4 s,
// well above the time 10 units take at 12 units a second, so the heights are read after the
// elevator has settled.
TEST_F(Elevator, EitherLeverCallsItAndEveryLeverShowsWhereItGoes) {
    Frames(1, 1.0f / 60);
    EXPECT_TRUE(Shows(lever) && Shows(extra) && Shows(other)) << "all start sending it down";

    lever->OnTriggerEnter2D(*sword);
    Frames(240, 1.0f / 60);
    EXPECT_NEAR(Y(), 10, 1e-3) << "the main lever sent it to the top";
    EXPECT_FALSE(Shows(lever) || Shows(extra) || Shows(other));

    extra->OnTriggerEnter2D(*sword);
    Frames(240, 1.0f / 60);
    EXPECT_NEAR(Y(), 0, 1e-3) << "the extra lever sent it back down";
    EXPECT_TRUE(Shows(lever) && Shows(extra) && Shows(other));

    // Same layer as the sword but without its tag, so the lever has to keep its state.
    engine::GameObject* stick = Object("stick", {100, 100}, "PlayerAttack");
    lever->OnTriggerEnter2D(*stick->AddComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(lever->isRightState) << "only the sword works a lever";
}

// The first 15 frames cover 0.25 s * 12 = 3 units and the next 20 another 4, which puts the
// elevator at 7, exactly where 3 units remain and the slowing begins.
TEST_F(Elevator, ClimbsAtTwelveUnitsASecondThenSettlesWithoutPassingTheStop) {
    Frames(1, 1.0f / 60);
    lever->OnTriggerEnter2D(*sword);
    Frames(15, 1.0f / 60);
    EXPECT_NEAR(Y(), 3, 1e-3) << "12 units a second for a quarter second";
    Frames(20, 1.0f / 60);
    EXPECT_NEAR(Y(), 7, 1e-3) << "still at full speed until 3 units remain";
    // The first previousStep is larger than a full-speed step of 12 / 60 = 0.2, so the first
    // comparison always passes.
    float previous = Y(), previousStep = 1;
    for (int i = 0; i < 240; ++i) {
        Frames(1, 1.0f / 60);
        EXPECT_LE(Y(), 10 + 1e-5f);
        const float step = Y() - previous;
        // Steps are compared only a little past the point where slowing sets in, since before it
        // the speed is meant to be constant.
        if (Y() > 7.05f) {
            EXPECT_LE(step, previousStep + 1e-5f) << "slowing down near the stop";
        }
        previous = Y();
        previousStep = step;
    }
    EXPECT_NEAR(Y(), 10, 1e-3);
}

// At full speed a 1/3 s frame covers 4 units: 4, 8, and a third such step would reach 12. The
// elevator has to shorten that step rather than overshoot and come back.
TEST_F(Elevator, NeverPassesItsStopAtTheLongestFrames) {
    Frames(1, 1.0f / 60);
    lever->OnTriggerEnter2D(*sword);
    for (int i = 0; i < 12; ++i) {
        Frames(1, 1.0f / 3);
        EXPECT_LE(Y(), 10 + 1e-5f) << "frame " << i;
    }
    EXPECT_NEAR(Y(), 10, 1e-3);
}

// Going down, the elevator drops up to 0.2 a frame while the rider's own gravity asks for about
// 0.008, so the rider stays on only by being carried. Striking the same lever again reverses the
// direction.
TEST_F(Elevator, CarriesThePlayerUpAndDown) {
    Controller2D* c = Player({0.5f, kPlatformHeight / 2});
    RiderOn(c);
    Frames(10, 1.0f / 60);
    lever->OnTriggerEnter2D(*sword);
    Frames(240, 1.0f / 60);
    EXPECT_NEAR(Feet(c).y, 10 + kPlatformHeight / 2, 2e-3);
    lever->OnTriggerEnter2D(*sword);
    Frames(240, 1.0f / 60);
    EXPECT_NEAR(Feet(c).y, kPlatformHeight / 2, 2e-3);
    EXPECT_TRUE(c->collision.below);
}

}  // namespace
