// Breaking platforms, boxes, chests and Bézier followers from their real templates, through the engine loop.
#include <cmath>
#include <string>

#include "../enemies/EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics2D.h"
#include "game/flow/GameManager.h"
#include "game/level/BezierFollow.h"
#include "game/level/Box.h"
#include "game/level/BreakingPlatform.h"
#include "game/level/Chest.h"
#include "game/level/Route.h"

namespace {

using engine::Vec2;

// Spawns the real templates, pokes them and steps frames to see how they react. Touch calls the
// trigger hooks directly instead of waiting for a physics contact, so a test knows exactly when a
// delay starts, and Seconds then runs the clock to just before or after the moment of interest.
// BoxHits adds a table of hit sequences to this fixture, and Followers adds a builder for curves.
class Mechanisms : public enemy_test::EnemyWorld {
protected:
    // Touches `target`'s trigger with a stand-in carrying `tag`, as the contact hooks do.
    static void Touch(engine::Component* target, engine::GameObject& toucher) {
        // Every Behaviour on the object gets the call, not just the target; components that are no
        // Behaviour are skipped by the cast. The toucher must carry a BoxCollider2D, since its
        // pointer is dereferenced unchecked.
        for (const auto& c : target->gameObject()->components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()))
                b->OnTriggerEnter2D(*toucher.GetComponent<engine::BoxCollider2D>());
    }
    // Placed around (100, 100), far from the objects spawned near the origin, so that only an
    // explicit Touch brings the two together.
    engine::GameObject& Toucher(const char* tag) { return *Zone(tag, {100, 100}, {101, 101}); }
    // Rounds to the nearest whole frame, so the time run can differ from s by up to half a frame;
    // the return value is the time really run.
    float Seconds(float s) {
        const int frames = static_cast<int>(std::lround(s / enemy_test::kFrame));
        Frame(frames);
        return static_cast<float>(frames) * enemy_test::kFrame;
    }
};

// --- breaking platforms ----------------------------------------------------------------------------------------

TEST_F(Mechanisms, ABreakingPlatformGivesWayASecondAfterTheLandingAndIsBackTwoSecondsLater) {
    auto* platform = Spawn("BreakingPlatform", {0, 0})->GetComponent<game::BreakingPlatform>();
    engine::GameObject& player = Toucher("Player");
    Frame();
    engine::GameObject* solid = platform->solidPart.get();
    ASSERT_NE(solid, nullptr);

    Touch(platform, player);
    EXPECT_TRUE(platform->gameObject()->GetComponent<engine::Animator>()->IsTriggerSet("Shake")) << "it shakes";
    // 0.95 and then 0.1 more make 1.05 seconds, so the two checks stand on either side of the
    // break at one second.
    Seconds(0.95f);
    EXPECT_TRUE(solid->activeSelf()) << "still holding just before the second is up";
    Seconds(0.1f);
    EXPECT_FALSE(solid->activeSelf());
    EXPECT_TRUE(platform->broken());

    Touch(platform, player);  // standing in the empty trigger area while it is down restarts nothing
    // 1.05 + 1.9 = 2.95 seconds since the landing, just short of the return due at 1 + 2 = 3; the
    // next 0.1 passes it.
    Seconds(1.9f);
    EXPECT_FALSE(solid->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(solid->activeSelf()) << "back two seconds after breaking";
    EXPECT_FALSE(platform->broken());
    Seconds(3);
    EXPECT_TRUE(solid->activeSelf()) << "the contact while it was down started no second cycle";

    Touch(platform, player);  // landing again once it is back
    Seconds(1.05f);
    EXPECT_FALSE(solid->activeSelf());
}

TEST_F(Mechanisms, ABrokenPlatformWaitsForTheWayToBeClearBeforeGrowingBack) {
    auto* platform = Spawn("BreakingPlatform", {0, 0})->GetComponent<game::BreakingPlatform>();
    Frame();
    Touch(platform, Toucher("Player"));
    Seconds(1.1f);
    ASSERT_FALSE(platform->solidPart->activeSelf());
    engine::GameObject* body = StillPlayer({0, -0.5f});  // jumping up through where it was
    auto* box = body->AddComponent<engine::BoxCollider2D>();
    box->size = {0.8f, 1.4f};
    // An offset of half the height puts the bottom of the box at the body's position. It spans y
    // -0.5 to 0.9 and so covers the platform's place at the origin.
    box->offset = {0, 0.7f};
    // 1.1 + 2.5 = 3.6 seconds since the landing, well past the return at 3, so only the body in
    // the way can be holding the platform back.
    Seconds(2.5f);
    EXPECT_FALSE(platform->solidPart->activeSelf()) << "not around the player";
    body->transform.localPosition = {0, 3, 0};
    // Two frames are enough, which shows that the platform keeps checking for a clear way and does
    // not wait another two seconds.
    Frame(2);
    EXPECT_TRUE(platform->solidPart->activeSelf()) << "back as soon as the way is clear";
}

TEST_F(Mechanisms, OnlyThePlayerBreaksAPlatform) {
    auto* platform = Spawn("BreakingPlatform", {0, 0})->GetComponent<game::BreakingPlatform>();
    Frame();
    for (const char* tag : {"Enemy", "Sword", "Damager"}) Touch(platform, Toucher(tag));
    // 1.5 seconds lies after the break a landing would cause at 1 and before the return at 3, so a
    // wrongly broken platform would be caught while down.
    Seconds(1.5f);
    EXPECT_TRUE(platform->solidPart->activeSelf());
}

// --- boxes -------------------------------------------------------------------------------------------------------

struct BoxCase {
    const char* name;
    int hp;
    std::vector<const char*> hits;
    bool bursts;
    // The bursting hit does not lower HP. With 3 HP, two hits leave 1, and the third bursts the
    // box with HP still at 1.
    int hpLeft;
};

// Mechanisms already brings in the gtest fixture, so only the parameter interface is added, which
// supplies GetParam.
class BoxHits : public Mechanisms, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxHits, EveryHitShakesAndTheLastBurstsIt) {
    const BoxCase& k = GetParam();
    SoundBank();
    engine::GameObject* o = Spawn("Box", {3, 1});
    auto* box = o->GetComponent<game::Box>();
    box->HP = k.hp;
    Frame();
    int shakes = 0;
    for (const char* tag : k.hits) {
        // The shake time is a static shared by the whole program, so it is cleared before each
        // touch. It is read right after the touch, before a frame can change it, so that each hit
        // is counted on its own.
        game::CameraShake::ShakeElapsedTime = 0;
        Touch(box, Toucher(tag));
        shakes += game::CameraShake::ShakeElapsedTime > 0;
        Frame();
    }
    // The tags are compared as std::string because == on two const char* would compare addresses.
    const int harmful = static_cast<int>(std::count_if(k.hits.begin(), k.hits.end(), [](const char* t) {
        return std::string(t) == "Sword" || std::string(t) == "Damager";
    }));
    EXPECT_EQ(shakes, harmful) << "every sword or hazard hit shakes the camera, the bursting one too";
    // A burst box is switched off rather than destroyed, which is why o and box can still be read
    // here.
    EXPECT_EQ(o->activeSelf(), !k.bursts);
    EXPECT_EQ(box->HP, k.hpLeft);
    EXPECT_EQ(Count("BoxBreakEffect"), k.bursts ? 1u : 0u);
    if (k.bursts) {
        EXPECT_TRUE(Played(&game::AudioManager::heavyHitSound));
    }
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BoxHits,
                         ::testing::Values(BoxCase{"ThreeSwordHits", 3, {"Sword", "Sword", "Sword"}, true, 1},
                                           BoxCase{"TwoHitsLeaveItStanding", 3, {"Sword", "Damager"}, false, 1},
                                           BoxCase{"OneHitBox", 1, {"Damager"}, true, 1},
                                           BoxCase{"ArrowsDoNotHarmIt", 1, {"Arrow", "Arrow", "Player"}, false, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Mechanisms, ABoxIsSolidToStandOnUntilItBursts) {
    engine::GameObject* o = Spawn("Box", {3, 0.5f});
    Frame();
    // The ray starts above the box and reaches down to y -2, seeing only the Ground layer. The
    // box's top is expected 0.47 above its spawn height of 0.5.
    const engine::RaycastHit2D top = engine::Physics2D::Raycast({3, 3}, {0, -1}, 5, engine::Layers::GetMask({"Ground"}));
    ASSERT_TRUE(top);
    EXPECT_NEAR(top.point.y, 0.97f, 1e-3);
    o->GetComponent<game::Box>()->HP = 1;
    Touch(o->GetComponent<game::Box>(), Toucher("Sword"));
    Frame();
    // The same ray now finds nothing at all, so the box's collider no longer blocks and no other
    // ground lies beneath it to confuse the result.
    EXPECT_FALSE(engine::Physics2D::Raycast({3, 3}, {0, -1}, 5, engine::Layers::GetMask({"Ground"})));
}

// --- chests ------------------------------------------------------------------------------------------------------

TEST_F(Mechanisms, AChestLightsOneIndicatorForEachOrbCollected) {
    auto* level = world->CreateObject("Level")->AddComponent<game::GameManager>();
    auto* chest = Spawn("Chest", {0, 0})->GetComponent<game::Chest>();
    ASSERT_EQ(chest->inds.size(), 5u);
    Frame();
    // Draws one character per light in list order, so a comparison checks which lights are on as
    // well as how many.
    auto lit = [&] {
        std::string shown;
        for (const auto& light : chest->inds) shown += light->activeSelf() ? '*' : '.';
        return shown;
    };
    EXPECT_EQ(lit(), ".....");
    level->grabbedOrbsCount = 3;
    Frame();
    EXPECT_EQ(lit(), "***..");
    level->grabbedOrbsCount = 9;
    Frame();
    EXPECT_EQ(lit(), "*****") << "more orbs than lights light them all";
    level->grabbedOrbsCount = 1;
    Frame();
    EXPECT_EQ(lit(), "*****") << "lights never go out";
}

// --- Bézier followers --------------------------------------------------------------------------------------------

class Followers : public Mechanisms {
protected:
    // Adds the control points as children in curve order. The route sits at the origin, so their
    // local positions are also world positions.
    engine::GameObject* RouteThrough(std::vector<Vec2> points) {
        engine::GameObject* route = Spawn("Route", {0, 0});
        for (size_t i = 0; i < points.size(); ++i) {
            engine::GameObject* p = world->CreateObject("Point " + std::to_string(i), route);
            p->transform.localPosition = {points[i].x, points[i].y, 0};
        }
        return route;
    }
};

TEST_F(Followers, FollowsEachCurveEndToEndThenTheNextAndStartsOver) {
    engine::GameObject* first = RouteThrough({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    engine::GameObject* second = RouteThrough({{4, 0}, {4, -4}, {0, -4}, {0, 0}});
    engine::GameObject* wisp = Spawn("BezierFollow", {0, 0});
    auto* follower = wisp->GetComponent<game::BezierFollow>();
    // The curve parameter grows by speed each second, so at 0.5 one curve takes two seconds.
    follower->speed = 0.5f;
    follower->routes = {first, second};
    Frame();

    // The curve parameter moves on in the frame a route starts, and its last step may pass the end point a
    // little: positions are checked to within a few frames' travel.
    Seconds(1);
    // At parameter 0.5 the four control points weigh 1/8, 3/8, 3/8 and 1/8: x = (0 + 0 + 12 + 4) /
    // 8 = 2 and y = (0 + 12 + 12 + 0) / 8 = 3.
    EXPECT_NEAR(At(wisp).x, 2, 0.15f) << "half way along the first curve after a second";
    EXPECT_NEAR(At(wisp).y, 3, 0.05f) << "the top of the arch: 3/4 of its control points' height";
    Seconds(1);
    EXPECT_NEAR(At(wisp).x, 4, 0.15f);
    EXPECT_NEAR(At(wisp).y, 0, 0.15f) << "at the end of the first curve";
    Seconds(1);
    EXPECT_EQ(follower->route(), 1);
    EXPECT_NEAR(At(wisp).y, -3, 0.05f) << "down the second curve";
    // This brings the total to 4.05 seconds, just past two curves of two seconds each, so the
    // route index has wrapped from 1 to 0.
    Seconds(1.05f);
    EXPECT_EQ(follower->route(), 0) << "after the last route, the first again";
    EXPECT_NEAR(wisp->transform.position().z, 0, 1e-6);
}

TEST_F(Followers, OneRouteRestartsFromItsStartEveryTwoSeconds) {
    // Evenly spaced points on a line make x equal to 3 times the parameter, a steady 1.5 units per
    // second.
    engine::GameObject* only = RouteThrough({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    engine::GameObject* wisp = Spawn("BezierFollow", {0, 0});
    auto* follower = wisp->GetComponent<game::BezierFollow>();
    follower->speed = 0.5f;
    follower->routes = {only};
    Frame();
    float maxX = 0;
    bool jumpedBack = false;
    for (int i = 0; i < 150; ++i) {
        const float before = At(wisp).x;
        Frame();
        maxX = std::max(maxX, At(wisp).x);
        // Normal travel moves only a small step forward per frame, so a drop of more than 2 can
        // only be the restart from near 3 to near 0.
        jumpedBack |= At(wisp).x < before - 2;
    }
    EXPECT_GT(maxX, 2.95f);
    EXPECT_TRUE(jumpedBack);
}

TEST_F(Followers, AFollowerPausedStandsStill) {
    engine::GameObject* only = RouteThrough({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    engine::GameObject* wisp = Spawn("BezierFollow", {0, 0});
    wisp->GetComponent<game::BezierFollow>()->routes = {only};
    wisp->GetComponent<game::BezierFollow>()->speed = 0.5f;
    // Gets the follower moving first; otherwise one that never started would pass as paused.
    Frame(30);
    const Vec2 at = At(wisp);
    world->time().timeScale = 0;
    Frame(30);
    EXPECT_EQ(At(wisp), at);
    world->time().timeScale = 1;
}

}  // namespace
