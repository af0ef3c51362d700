// The swimmer and its lobbed water shot from their templates: the aim through the arc (a table of targets),
// the aim that never fails, facing the player, the range and the clip's moment of release, the shot's speed
// limits and bursts, its end when it misses, one hit sinking the swimmer, and a shot costing the real player a
// heart.
#include <cmath>
#include <vector>

#include "game/enemies/LobAim.h"
#include "game/enemies/Swimmer.h"
#include "game/enemies/SwimmerBullet.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/enemies/HeroWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::AudioManager;

// Checks the lob from three sides: the aim function alone, the shot flying by itself, and the
// swimmer that joins them. Where a test throws by hand it writes the velocity straight into the
// bullet, and stepping the world then applies the speed limits, gravity and collisions. Most of
// these tests place no level and keep the player far off, so that the one thing under test is what
// ends the shot. The last test swaps the motionless player for one with hearts and a sword, and
// plays the whole exchange.
constexpr float kElevation = 55 * 0.017453292f;

class SwimmerTest : public EnemyWorld {
protected:
    // A swimmer at the origin that never shoots by itself (the tests call Shot when they want one).
    engine::Ref<engine::GameObject> QuietSwimmer(Vec2 at = {0, 0}) {
        engine::GameObject* s = Spawn("Swimmer", at);
        s->GetComponent<game::Swimmer>()->shotRadius = 0;
        return s;
    }
    // Null means no shot or more than one, so a non-null result also proves that exactly one is in
    // flight.
    game::SwimmerBullet* TheShot() const {
        auto shots = world->FindObjectsOfType<game::SwimmerBullet>();
        return shots.size() == 1 ? shots[0] : nullptr;
    }
};

struct LobCase {
    const char* name;
    Vec2 target;      // from the swimmer's mouth
    float tolerance;  // how near the arc passes
};

class LobLanding : public SwimmerTest, public ::testing::WithParamInterface<LobCase> {};

// The shot leaves the mouth with the aimed velocity; its own flight (gravity 10, speed limits) carries it.
TEST_P(LobLanding, TheArcPassesThroughTheTarget) {
    const LobCase& c = GetParam();
    StillPlayer({50, 50});
    engine::GameObject* shot = Spawn("SwimmerBullet", {0, 10});
    auto* bullet = shot->GetComponent<game::SwimmerBullet>();
    // For {6, 0} at 55° the arc needs a speed of sqrt(10 * 6 / sin 110°), about 8.0, which gives a
    // velocity near (4.6, 6.5), within the limits.
    bullet->velocity = game::enemies::LobVelocity(c.target, {kElevation, 10, game::SwimmerBullet::kMaxSpeed});
    const Vec2 start = At(shot);
    // If the shot died on its first frame this value would stay and fail the tolerance check.
    float nearest = 1e9f;
    engine::Ref<engine::GameObject> alive = shot;
    for (int frame = 0; frame < 300 && Alive(alive); ++frame) {
        Frame();
        // Alive is asked again because the frame just run may have destroyed the shot, whose
        // position could then not be read. Positions are sampled once a frame: at 8 units a second
        // they lie 0.13 apart, so the tolerance has to cover about half such a gap.
        if (Alive(alive)) nearest = std::min(nearest, (At(alive.get()) - start - c.target).Length());
    }
    EXPECT_LT(nearest, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Targets, LobLanding,
                         ::testing::Values(LobCase{"threeAhead", {3, 0}, 0.1f}, LobCase{"sixAhead", {6, 0}, 0.1f},
                                           LobCase{"sixBehind", {-6, 0}, 0.1f},
                                           LobCase{"tenAhead", {10, 0}, 0.15f},
                                           LobCase{"fourteenAheadAtTheSpeedLimit", {14, 0}, 0.15f},
                                           LobCase{"upOnALedge", {6, 2}, 0.2f},
                                           LobCase{"downOnTheShore", {6, -2}, 0.3f}),
                         [](const auto& test) { return std::string(test.param.name); });

struct DegenerateCase {
    const char* name;
    Vec2 target;
    float elevationDegrees;
    float side;  // which way it must go
};

// The aim is a plain function of its arguments, so these cases need no world and no frames.
class LobNeverFails : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(LobNeverFails, ThrowsFiniteAtItsElevationTowardThePlayer) {
    const DegenerateCase& c = GetParam();
    const float elevation = c.elevationDegrees * 0.017453292f;
    const Vec2 v = game::enemies::LobVelocity(c.target, {elevation, 10, game::SwimmerBullet::kMaxSpeed});
    // This one stops the test, because comparing a NaN in the checks below would tell nothing.
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
    EXPECT_GT(v.y, 0) << "upward";
    EXPECT_EQ(std::copysign(1.0f, v.x), c.side);
    // The absolute value folds a throw to the left onto the right side, so one elevation serves
    // both directions.
    EXPECT_NEAR(std::atan2(v.y, std::abs(v.x)), elevation, 1e-4f) << "at its elevation";
}

// These targets break the arc equation, which divides by x * tan(elevation) - y. On the 30° launch
// line, {4.33, 2.5}, that is zero; for {-1, 3}, taken by its distance of 1, it is 0.58 - 3, and
// the squared speed would be negative. With x = 0 the equation gives no speed at all, or 0 / 0 at
// zero distance.
INSTANTIATE_TEST_SUITE_P(
    Targets, LobNeverFails,
    ::testing::Values(DegenerateCase{"atZeroDistance", {0, 0}, 55, 1}, DegenerateCase{"straightAbove", {0, 5}, 55, 1},
                      DegenerateCase{"straightBelow", {0, -5}, 55, 1},
                      DegenerateCase{"aHairAway", {1e-6f, 0}, 55, 1},
                      DegenerateCase{"onTheLaunchLine", {5 * 0.8660254f, 5 * 0.5f}, 30, 1},
                      DegenerateCase{"aboveTheLaunchLineBehind", {-1, 3}, 30, -1},
                      DegenerateCase{"straightAboveAFlatThrow", {0, 3}, 30, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SwimmerTest, WhereNoArcReachesItThrowsAsHighAsTheShotGoes) {
    // At 30° no arc passes through a point above the launch line; the top speed at 30°: the horizontal limit
    // of 10 binds first.
    const Vec2 v = game::enemies::LobVelocity({1, 3}, {30 * 0.017453292f, 10, game::SwimmerBullet::kMaxSpeed});
    EXPECT_NEAR(v.x, 10, 1e-3f);
    // That is 5.77, below the upward limit of 15. Both parts shrink together, so the throw keeps
    // its 30°; cutting each part on its own would bend it.
    EXPECT_NEAR(v.y, 10 * std::tan(30 * 0.017453292f), 1e-3f);
}

TEST_F(SwimmerTest, FacesThePlayerAndAPlayerStraightAboveIsAimedAtToTheRight) {
    engine::GameObject* player = StillPlayer({-3, 1});
    engine::Ref<engine::GameObject> s = QuietSwimmer();
    auto* sprite = s->GetComponent<engine::SpriteRenderer>();
    Frame();
    EXPECT_TRUE(sprite->flipX) << "player to the left";
    player->transform.localPosition = {3, 1, 0};
    Frame();
    EXPECT_FALSE(sprite->flipX);
    player->transform.localPosition = {0, 4, 0};
    Frame();
    EXPECT_TRUE(sprite->flipX) << "equal x flips";
    // Called directly, the shot needs neither the range, which is zero here, nor the clip's event.
    s->GetComponent<game::Swimmer>()->Shot();
    Frame();
    ASSERT_NE(TheShot(), nullptr);
    // Facing and aim settle equal x differently: the sprite has just flipped as for a player on
    // the left, yet the shot goes right.
    EXPECT_GT(TheShot()->velocity.x, 0) << "straight above is shot at to the right";
}

TEST_F(SwimmerTest, ShootsOnlyWhileThePlayerIsWithinItsRangeAndReleasesAtTheClipsMoment) {
    SoundBank();
    Ground(-40, 40, -3);
    engine::GameObject* player = StillPlayer({13, 0});
    engine::Ref<engine::GameObject> s = Spawn("Swimmer", {0, 0});
    auto* swimmer = s->GetComponent<game::Swimmer>();
    swimmer->shotRadius = 12;
    swimmer->shotPeriod = 2.5f;
    Frame(120);
    EXPECT_EQ(TheShot(), nullptr) << "13 units away: out of range";

    player->transform.localPosition = {11.9f, 0, 0};
    // The trigger starts the shoot clip on the next frame; its event lets the shot go 0.2 s into it.
    const int released = FramesUntil([&] { return TheShot() != nullptr; }, 60);
    // 0.2 s is 12 frames; the few above that leave room for the trigger to start the clip.
    EXPECT_GE(released, 12);
    EXPECT_LE(released, 15);
    EXPECT_TRUE(Played(&AudioManager::swimmerPopSound));
    const Vec2 mouth = At(s.get()) + Vec2{0.35f, 0.35f};
    // A shot aimed almost 12 units away flies at about 11 units a second, or 0.19 a frame, so the
    // tolerance allows one frame of flight.
    EXPECT_LT((At(TheShot()->gameObject()) - mouth).Length(), 0.2f) << "from the mouth";

    // The next one comes a period later.
    const int next = FramesUntil([&] { return Played(&AudioManager::swimmerPopSound); }, 400);
    EXPECT_NEAR(next, 150, 3);
}

TEST_F(SwimmerTest, TheShotIsHeldToItsSpeedLimitsBeforeItMoves) {
    StillPlayer({50, 50});
    engine::GameObject* shot = Spawn("SwimmerBullet", {0, 0});
    auto* bullet = shot->GetComponent<game::SwimmerBullet>();
    bullet->velocity = {-40, 60};
    const Vec2 start = At(shot);
    Frame();
    EXPECT_FLOAT_EQ(bullet->velocity.x, -10);
    // Shows the order: 60 is cut to 15 first and gravity then takes 10 / 60, leaving 14.83. With
    // gravity first the result would be exactly 15.
    EXPECT_NEAR(bullet->velocity.y, 15 - 10 * kFrame, 1e-4f);
    EXPECT_NEAR(At(shot).x - start.x, -10 * kFrame, 1e-4f);
}

struct BurstCase {
    const char* name;
    Vec2 blockMin, blockMax;
    Vec2 velocity;
};

class ShotBursts : public SwimmerTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ShotBursts, AtItsFirstTouchOfTheLevel) {
    const BurstCase& c = GetParam();
    StillPlayer({50, 50});
    Block(c.blockMin, c.blockMax);
    engine::Ref<engine::GameObject> shot = Spawn("SwimmerBullet", {0, 0});
    shot->GetComponent<game::SwimmerBullet>()->velocity = c.velocity;
    // A fall of 2 units takes about 0.63 s, or 38 frames. The limit of 120 also ends before a shot
    // that missed could have fallen out of the level.
    const int frames = FramesUntil([&] { return !Alive(shot); }, 120);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(Count("WaterBurstEffect"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ShotBursts,
                         ::testing::Values(BurstCase{"floor", {-5, -3}, {5, -2}, {0, 0}},
                                           BurstCase{"ceiling", {-5, 2}, {5, 3}, {0, 14}},
                                           BurstCase{"wallAhead", {2, -5}, {3, 5}, {8, 3}},
                                           BurstCase{"wallBehind", {-3, -5}, {-2, 5}, {-8, 3}}),
                         [](const auto& test) { return std::string(test.param.name); });

struct StrikeCase {
    const char* tag;
    bool bursts;
};

class ShotStruck : public SwimmerTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ShotStruck, TheSwordAndArrowBurstItButNotHarm) {
    StillPlayer({50, 50});
    engine::Ref<engine::GameObject> shot = Spawn("SwimmerBullet", {0, 0});
    shot->GetComponent<game::SwimmerBullet>()->velocity = {6, 0};
    // At 6 units a second the shot reaches x = 1 after 10 frames and is near x = 2 after 20, so it
    // has crossed the whole zone. Its steps of 0.1 cannot skip a zone 0.5 wide.
    Zone(GetParam().tag, {1, -3}, {1.5f, 3});
    Frame(20);
    EXPECT_EQ(!Alive(shot), GetParam().bursts);
}

INSTANTIATE_TEST_SUITE_P(Tags, ShotStruck,
                         ::testing::Values(StrikeCase{"Sword", true}, StrikeCase{"Arrow", true},
                                           StrikeCase{"Damager", false}, StrikeCase{"Enemy", false}),
                         [](const auto& test) { return std::string(test.param.tag); });

TEST_F(SwimmerTest, AShotThatMissesEverythingIsGoneAfterItsLifetimeOrOnceItHasFallenOutOfTheLevel) {
    StillPlayer({50, 50});
    engine::Ref<engine::GameObject> falling = Spawn("SwimmerBullet", {0, 0});
    engine::Ref<engine::GameObject> floating = Spawn("SwimmerBullet", {0, 0});
    // A raw pointer, good only while floating lives. The first wait can use it unchecked because
    // the fall ends long before the 8 s lifetime.
    auto* still = floating->GetComponent<game::SwimmerBullet>();
    // Out of the level: nothing below, it falls 30 units in under three seconds.
    int frames = FramesUntil([&] {
        // One frame of gravity between resets moves the shot at most about 0.003 units, little
        // more than one unit in 8 s, far from the 30 that would remove it.
        still->velocity = {0, 0};  // held in place: only its lifetime ends it
        return !Alive(falling);
    }, 600);
    EXPECT_GT(frames, 100);
    EXPECT_LT(frames, 200);
    frames = FramesUntil([&] {
        if (!Alive(floating)) return true;  // `still` went with it
        still->velocity = {0, 0};
        return false;
    }, 600);
    // The 150 stands for the first wait, which was only held between 100 and 200 frames; the wide
    // tolerance of 60 absorbs that.
    EXPECT_NEAR(frames + 150, 8 * 60, 60) << "its lifetime of 8 s";
}

struct SinkCase {
    const char* tag;
    bool sinks;
};

class SwimmerStruck : public SwimmerTest, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(SwimmerStruck, OneHitSinksIt) {
    SoundBank();
    StillPlayer({50, 50});
    engine::Ref<engine::GameObject> s = QuietSwimmer();
    Frame();
    Zone(GetParam().tag, {-0.2f, 0}, {0.2f, 0.5f});
    Frame(3);
    // The Player row shows that merely touching the player does not sink it.
    EXPECT_EQ(!Alive(s), GetParam().sinks);
    EXPECT_EQ(Count("SwimmerDeathEffect"), GetParam().sinks ? 1u : 0u);
    EXPECT_EQ(Played(&AudioManager::littleHitSound), GetParam().sinks);
}

INSTANTIATE_TEST_SUITE_P(Tags, SwimmerStruck,
                         ::testing::Values(SinkCase{"Sword", true}, SinkCase{"Arrow", true},
                                           SinkCase{"Damager", true}, SinkCase{"Enemy", false},
                                           SinkCase{"Player", false}),
                         [](const auto& test) { return std::string(test.param.tag); });

TEST_F(SwimmerTest, WithoutAPlayerItLeavesSilently) {
    engine::Ref<engine::GameObject> s = Spawn("Swimmer", {0, 0});
    Frame();
    EXPECT_FALSE(Alive(s));
    // An empty log is stricter than the absence of one message: leaving must write nothing at all.
    EXPECT_TRUE(engine::Log::Captured().empty());
}

class SwimmerAgainstTheHero : public HeroWorld {};

TEST_F(SwimmerAgainstTheHero, ItsLobCostsThePlayerAHeartAndTheSwordCutsItDown) {
    Ground(-30, 30);
    Hero({0, 0});
    const int before = Hearts();
    engine::Ref<engine::GameObject> s = Spawn("Swimmer", {-7, 0});
    // The player stands 7 units away, well inside this range, so the swimmer can shoot without
    // anyone moving.
    s->GetComponent<game::Swimmer>()->shotRadius = 12;
    EXPECT_GT(RunUntil([&] { return Hearts() < before; }, 240), 0) << "the shot came down on the player";
    // Walk up to it and strike.
    held["Horizontal"] = -1;
    RunUntil([&] { return At(hero).x < At(s.get()).x + 1.1f; }, 300);
    // The held direction lasts until it is cleared; left at -1, the hero would keep walking into
    // the swimmer during the stroke.
    held["Horizontal"] = 0;
    Press("Attack", 10);
    EXPECT_FALSE(Alive(s));
}

}  // namespace
}  // namespace enemy_test
