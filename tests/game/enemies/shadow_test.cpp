// The shadow from its template: the strict distance at which it explodes, exploding in place when struck, the
// explosion and what it hurts, its step sound, and a missing explosion template.
#include "game/enemies/Shadow.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::AudioManager;

// A shadow removes itself when the scene has no player, so tests that need it alive place one even
// where it plays no part, often far off at (50, 50).
class ShadowTest : public EnemyWorld {
protected:
    // A shadow that stands still where it is put.
    engine::Ref<engine::GameObject> StandingShadow(Vec2 feet, float distanceToExplode = 1) {
        // Both settings are written before the shadow's first frame, so it takes no step and uses
        // the caller's limit from the start.
        engine::GameObject* s = Spawn("Shadow", feet);
        auto* shadow = s->GetComponent<game::Shadow>();
        shadow->moveSpeed = 0;
        shadow->distanceToExplode = distanceToExplode;
        return s;
    }
};

struct DistanceCase {
    const char* name;
    Vec2 playerOffset;
    float distanceToExplode;
    bool explodes;
};

class ShadowDistance : public ShadowTest, public ::testing::WithParamInterface<DistanceCase> {};

// The shadow first gets a frame to settle with the player far off; the offset is then added to
// where it really stands. Margins go down to 0.001, so an assumed resting height could tip a case.
// Distance counts both axes: (-1.5, 1.9) is about 2.42 away, under its limit of 2.5, and explodes,
// while exactly 1 against a limit of 1 does not.
TEST_P(ShadowDistance, ExplodesOnlyWhenThePlayerIsStrictlyCloser) {
    SoundBank();
    Ground(-10, 10);
    const DistanceCase& c = GetParam();
    // The player is placed first, at its exact offset from where the shadow will stand.
    engine::GameObject* player = StillPlayer({50, 50});
    engine::Ref<engine::GameObject> s = StandingShadow({0, 0}, c.distanceToExplode);
    Frame();
    const Vec2 at = At(s.get());
    ASSERT_TRUE(Alive(s)) << "far away at first";
    player->transform.localPosition = {at.x + c.playerOffset.x, at.y + c.playerOffset.y, 0};
    Frame(3);
    EXPECT_EQ(!Alive(s), c.explodes);
    EXPECT_EQ(Count("ShadowExplosionEffect"), c.explodes ? 1u : 0u);
    EXPECT_EQ(Played(&AudioManager::explosionSound), c.explodes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowDistance,
                         ::testing::Values(DistanceCase{"exactlyOneAhead", {1, 0}, 1, false},
                                           DistanceCase{"aHairCloser", {0.999f, 0}, 1, true},
                                           DistanceCase{"justOverOneAbove", {0, 1.001f}, 1, false},
                                           DistanceCase{"justUnderOneAbove", {0, 0.999f}, 1, true},
                                           DistanceCase{"exactlyOneBehind", {-1, 0}, 1, false},
                                           DistanceCase{"closerBehind", {-0.5f, 0}, 1, true},
                                           DistanceCase{"exactlyItsOwnLimit", {2.5f, 0}, 2.5f, false},
                                           DistanceCase{"withinItsOwnLimit", {-1.5f, 1.9f}, 2.5f, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The shadow must be turned half round before it explodes, otherwise an effect that copied its
// rotation would still show 0. Placing the player half a unit to its left then sets it off on the
// very next frame.
TEST_F(ShadowTest, TheExplosionSitsAtItsPositionUnturnedWithASoundAndAStrongShake) {
    SoundBank();
    Ground(-10, 10);
    Block({2, 0}, {3, 3});
    engine::GameObject* player = StillPlayer({50, 50});
    engine::Ref<engine::GameObject> s = Spawn("Shadow", {0, 0});
    const float speed = s->GetComponent<game::Shadow>()->moveSpeed;
    s->GetComponent<game::Shadow>()->explosion = {"ExplosionEffect"};  // a plain burst that stays where it is made
    Frame();
    ASSERT_GT(FramesUntil([&] { return !FacesRight(s.get()); }), 0) << "it turns at the wall: now turned half round";
    const Vec2 at = At(s.get());
    player->transform.localPosition = {at.x - 0.5f, at.y, 0};
    // Kept while the shadow lives, since it is read after the shadow is gone. As the explosion
    // comes on the first frame, this is the place before that frame's step.
    Vec2 last = at;
    ASSERT_EQ(FramesUntil([&] {
                  if (Alive(s)) last = At(s.get());
                  return !Alive(s);
              }),
              1);
    ASSERT_EQ(Count("ExplosionEffect"), 1u);
    engine::GameObject* explosion = FindNamed("ExplosionEffect");
    // Where it stood after that frame's step to the left (it moves, then measures the distance).
    EXPECT_NEAR(At(explosion).x, last.x - speed * kFrame, 1e-4f);
    EXPECT_NEAR(At(explosion).y, last.y, 1e-4f);
    EXPECT_EQ(explosion->transform.eulerAngles().y, 0) << "no rotation";
    EXPECT_TRUE(Played(&AudioManager::explosionSound));
    EXPECT_EQ(game::CameraShake::ShakeAmplitude, 10);
    EXPECT_EQ(game::CameraShake::ShakeFrequency, 2);
    // The slack of 0.02 is a little more than one frame, so a timer that has already lost a frame
    // still passes.
    EXPECT_NEAR(game::CameraShake::ShakeElapsedTime, 0.2f, 0.02f);
}

class ShadowStruck : public ShadowTest, public ::testing::WithParamInterface<const char*> {};

// The walk ends when the body's front, 0.3 ahead of its position, meets the zone's edge at 2.5, so
// the last position is near 2.2. The player is too far away for the distance rule to fire.
TEST_P(ShadowStruck, ExplodesInPlaceWhenTouchedByTheTag) {
    SoundBank();
    Ground(-10, 10);
    StillPlayer({50, 50});
    engine::Ref<engine::GameObject> s = Spawn("Shadow", {0, 0});
    Zone(GetParam(), {2.5f, 0}, {3, 1});
    Vec2 last{};
    ASSERT_GT(FramesUntil([&] {
                  if (Alive(s)) last = At(s.get());
                  return !Alive(s);
              }),
              0);
    EXPECT_NEAR(last.x + 0.3f, 2.5f, 0.1f) << "as its body reached the zone";
    EXPECT_EQ(Count("ShadowExplosionEffect"), 1u);
    EXPECT_TRUE(Played(&AudioManager::explosionSound));
}

INSTANTIATE_TEST_SUITE_P(Tags, ShadowStruck, ::testing::Values("Sword", "Arrow", "Damager"),
                         [](const auto& test) { return std::string(test.param); });

// All four zones lie on the same stretch. Past x = 2 the shadow has crossed it entirely, as its
// rear clears 1.5 at about 1.8.
TEST_F(ShadowTest, OtherTagsLeaveItWalking) {
    Ground(-10, 10);
    StillPlayer({50, 50});
    for (const char* tag : {"Player", "Enemy", "DeadZone", "Untagged"}) Zone(tag, {1, 0}, {1.5f, 1});
    engine::Ref<engine::GameObject> s = Spawn("Shadow", {0, 0});
    Frame(90);
    EXPECT_TRUE(Alive(s));
    EXPECT_GT(At(s.get()).x, 2);
}

// The player is within reach from the start, so the explosion is tried on the first frame. Unlike
// an orb follower without its explosion, the shadow is destroyed anyway.
TEST_F(ShadowTest, WithoutAnExplosionTemplateItSaysSoAndGoesWithoutAnEffect) {
    SoundBank();
    Ground(-10, 10);
    StillPlayer({0.5f, 0});
    engine::Ref<engine::GameObject> s = Spawn("Shadow", {0, 0});
    s->GetComponent<game::Shadow>()->explosion = {};
    Frame();
    EXPECT_FALSE(Alive(s));
    EXPECT_TRUE(engine::Log::Contains("There is no explode!"));
    EXPECT_EQ(Count("ShadowExplosionEffect"), 0u);
    EXPECT_FALSE(Played(&AudioManager::explosionSound));
}

// Explode is called directly, so the player can stay far away. Counted from that call, the first
// crawler is dead after 4 frames, the hurting box is off after 16, a late crawler set down even
// closer is alive at 22, and the effect is gone by 52.
TEST_F(ShadowTest, ItsExplosionHurtsForAFlashThenFades) {
    Ground(-10, 10);
    StillPlayer({50, 50});
    // A crawler beside the shadow when it goes off: the blast is harmful ("Damager") and kills it.
    engine::Ref<engine::GameObject> crawler = Spawn("Crawler", {-1.2f, 0});
    engine::Ref<engine::GameObject> s = StandingShadow({0, 0});
    Frame();
    s->GetComponent<game::Shadow>()->Explode();
    Frame();
    ASSERT_FALSE(Alive(s));
    engine::Ref<engine::GameObject> blast = FindNamed("ShadowExplosionEffect");
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->tag, "Damager");
    Frame(3);
    EXPECT_FALSE(Alive(crawler));

    // After its flash the blast no longer hurts: a crawler walking into the smoke lives.
    auto* hurt = blast->GetComponent<engine::BoxCollider2D>();
    Frame(12);
    EXPECT_FALSE(hurt->enabled());
    engine::Ref<engine::GameObject> late = Spawn("Crawler", {-0.5f, 0});
    Frame(6);
    EXPECT_TRUE(Alive(late));
    Frame(30);
    EXPECT_FALSE(Alive(blast)) << "gone once its animation has played";
}

// The player's height is matched to the settled shadow so that the distance is exactly 12, which
// must be silent. From 11.9, steps come every 0.2 s, or 12 frames: on frames 0, 12, 24, 36 and 48
// of the 60, five in all.
TEST_F(ShadowTest, StepsAreLowerThanTheCrawlersAndHeardOnlyWithinTwelveUnits) {
    SoundBank();
    Ground(-30, 30);
    engine::GameObject* player = StillPlayer({12, 0});
    engine::Ref<engine::GameObject> s = StandingShadow({0, 0});
    Frame();
    player->transform.localPosition = {12, At(s.get()).y, 0};
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        ASSERT_FALSE(Played(&AudioManager::crawlerStepSound)) << "frame " << frame;
    }
    player->transform.localPosition = {0, 11.9f, 0};
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        // Reset each frame, so the range checks below cannot pass on a pitch left from an earlier
        // step.
        float pitch = 0;
        if (!Played(&AudioManager::crawlerStepSound, &pitch)) continue;
        ++steps;
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 0.9f);
        if (steps == 1) {
            EXPECT_EQ(frame, 0) << "at once";
        }
    }
    EXPECT_EQ(steps, 5) << "every 0.2 s";
}

TEST_F(ShadowTest, WithoutAPlayerInTheSceneItRemovesItselfSilently) {
    Ground(-10, 10);
    engine::Ref<engine::GameObject> s = Spawn("Shadow", {0, 0});
    Frame();
    EXPECT_FALSE(Alive(s));
    EXPECT_TRUE(engine::Log::Captured().empty());
    EXPECT_EQ(Count("ShadowExplosionEffect"), 0u);
}

// The real player, run by its input, walks into a shadow that walks toward it.
TEST_F(ShadowTest, TheRealPlayerRunningIntoAShadowSetsItOff) {
    Ground(-20, 20);
    // The shadow starts out walking right, away from the player; this wall can turn it back.
    Block({8, 0}, {9, 3});
    engine::GameObject* hero = Spawn("Player", {0, 0});
    ASSERT_NE(hero->GetComponent<game::Player>(), nullptr);
    engine::Ref<engine::GameObject> s = Spawn("Shadow", {5, 0});
    s->GetComponent<game::Shadow>()->explosion = {"ExplosionEffect"};  // a plain burst that stays where it is made
    // Shared through the class, so a jump remembered from an earlier test could otherwise carry
    // into this run.
    game::PlayerInput::jumpPressedRemember = 0;
    // The run input is fed and latched before the step, on every frame, so that the step works
    // with it.
    auto frame = [&] {
        engine::Input& in = world->input();
        in.BeginFeed();
        in.device().Set("Horizontal", 1);
        in.Latch();
        world->Step(kFrame);
    };
    // Distances between the two, measured after each frame the shadow lived through.
    std::vector<float> distances;
    int frames = 0;
    while (frames < 300) {
        frame();
        ++frames;
        if (!Alive(s)) {
            // The explosion stands where the shadow was when it measured.
            ASSERT_NE(FindNamed("ExplosionEffect"), nullptr);
            distances.push_back((At(hero) - At(FindNamed("ExplosionEffect"))).Length());
            break;
        }
        distances.push_back((At(hero) - At(s.get())).Length());
    }
    ASSERT_FALSE(Alive(s)) << "it went off";
    // Reading the entry before the last needs at least two; with fewer, the unsigned subtraction
    // would wrap round.
    ASSERT_GE(distances.size(), 2u);
    EXPECT_LT(distances.back(), 1) << "on the frame the player came closer than 1";
    EXPECT_GE(distances[distances.size() - 2], 1) << "and not before";
    EXPECT_EQ(Count("ExplosionEffect"), 1u);
}

}  // namespace
}  // namespace enemy_test
