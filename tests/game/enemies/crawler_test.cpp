// The crawler from its template: falling, one-hit death by the damage tags with its effect one unit below it,
// the step sound within 12 units of the player, and leaving when there is no player.
#include "game/enemies/Crawler.h"
#include "game/movement/PatrolController2D.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::AudioManager;

class CrawlerTest : public EnemyWorld {
protected:
    engine::GameObject* Crawler(Vec2 feet) {
        engine::GameObject* c = Spawn("Crawler", feet);
        Frame();
        return c;
    }
};

TEST_F(CrawlerTest, PlacedInTheAirItFallsEverFasterAndLandsWithoutBouncing) {
    Ground(-10, 10);
    StillPlayer({0, 30});
    engine::GameObject* c = Crawler({0, 4});
    auto* crawler = c->GetComponent<game::Crawler>();
    auto* controller = c->GetComponent<game::PatrolController2D>();

    float lastVy = crawler->currentVelocity().y;
    int landedAt = -1;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        const float vy = crawler->currentVelocity().y;
        EXPECT_LT(vy, lastVy) << "frame " << frame << ": gravity keeps adding up, on the ground too";
        EXPECT_NEAR(vy - lastVy, -10 * kFrame, 1e-4f);
        lastVy = vy;
        if (landedAt < 0 && controller->collision.below) landedAt = frame;
        if (landedAt >= 0) {
            EXPECT_NEAR(At(c).y, 0, 1e-3f) << "frame " << frame << ": it stays down";
        }
    }
    ASSERT_GT(landedAt, 0);
    // From 4 units up, g = 10: about 0.9 s of fall.
    EXPECT_NEAR(landedAt * kFrame, std::sqrt(2 * 4 / 10.0f), 0.05f);
}

struct HitCase {
    const char* tag;
    bool facingRight;
};

class CrawlerHit : public CrawlerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CrawlerHit, OneTouchKillsItWithAShakeASoundAndItsEffectOneUnitBelow) {
    SoundBank();
    Ground(-10, 10);
    StillPlayer({0, 5});
    const bool right = GetParam().facingRight;
    if (!right) Block({1.5f, 0}, {2, 2});  // it starts by a wall on its right and turns
    engine::Ref<engine::GameObject> c = Crawler({0, 0});
    if (!right) {
        ASSERT_GT(FramesUntil([&] { return !FacesRight(c.get()); }), 0);
    }
    // The zone lies across its path, on the side it walks to.
    const float zoneX = right ? 3.0f : -3.0f;
    Zone(GetParam().tag, {zoneX - 0.5f, 0}, {zoneX + 0.5f, 1});

    Vec2 lastAt = At(c.get());
    const engine::Vec3 rotation = c->transform.eulerAngles();
    ASSERT_GT(FramesUntil([&] {
                  if (Alive(c)) lastAt = At(c.get());
                  return !Alive(c);
              }),
              0);
    EXPECT_LT(std::fabs(lastAt.x - zoneX), 1.0f) << "it died on touching the zone";
    ASSERT_EQ(Count("CrawlerDeathEffect"), 1u);
    engine::GameObject* effect = FindNamed("CrawlerDeathEffect");
    // Created one unit below its position, the effect's animation lifts it back to where the crawler stood,
    // facing as it did.
    EXPECT_NEAR(At(effect).x, lastAt.x, 0.1f);
    EXPECT_NEAR(At(effect).y, lastAt.y, 1e-4f);
    EXPECT_EQ(effect->transform.eulerAngles().y, rotation.y) << "the effect keeps the crawler's facing";
    EXPECT_TRUE(Played(&AudioManager::littleHitSound));
    // The shake request: 0.15 s (less this frame's share if the camera shake already ran), amplitude 7, freq 3.5.
    EXPECT_EQ(game::CameraShake::ShakeAmplitude, 7);
    EXPECT_EQ(game::CameraShake::ShakeFrequency, 3.5f);
    EXPECT_NEAR(game::CameraShake::ShakeElapsedTime, 0.15f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Tags, CrawlerHit,
                         ::testing::Values(HitCase{"Sword", true}, HitCase{"Arrow", true}, HitCase{"Damager", true},
                                           HitCase{"Sword", false}, HitCase{"Damager", false}),
                         [](const auto& test) {
                             return std::string(test.param.tag) + (test.param.facingRight ? "Right" : "Left");
                         });

TEST_F(CrawlerTest, ItsDeathEffectIsCreatedOneUnitBelowItWithItsRotation) {
    Ground(-10, 10);
    Block({1.5f, 0}, {2, 2});
    StillPlayer({0, 30});
    engine::Ref<engine::GameObject> c = Crawler({0, 0});
    c->GetComponent<game::Crawler>()->deathEffect = {"DeathEffect"};  // a plain burst that stays where it is made
    ASSERT_GT(FramesUntil([&] { return !FacesRight(c.get()); }), 0);
    Frame(5);
    const Vec2 at = At(c.get());
    Zone("Damager", {at.x - 1.5f, 0}, {at.x + 1.5f, 1});  // around it: the next fixed step touches it
    ASSERT_EQ(FramesUntil([&] { return !Alive(c); }, 3) > 0, true);
    engine::GameObject* effect = FindNamed("DeathEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(At(effect).x, at.x, 0.11f) << "where it was (it may have stepped once more)";
    EXPECT_NEAR(At(effect).y, at.y - 1, 1e-4f);
    EXPECT_EQ(effect->transform.eulerAngles(), (engine::Vec3{0, -180, 0}));
}

TEST_F(CrawlerTest, OtherTagsDoNotHurtIt) {
    SoundBank();
    Ground(-10, 10);
    StillPlayer({0, 30});
    for (const char* tag : {"Player", "Enemy", "DeadZone", "Foreground", "Untagged", "Checkpoint"})
        Zone(tag, {1, 0}, {1.5f, 1});
    engine::Ref<engine::GameObject> c = Crawler({0, 0});
    Frame(120);
    EXPECT_TRUE(Alive(c));
    EXPECT_EQ(Count("CrawlerDeathEffect"), 0u);
    EXPECT_FALSE(Played(&AudioManager::littleHitSound));
}

TEST_F(CrawlerTest, StepsAreHeardOnlyWithinTwelveUnitsAndTheFirstComesAtOnce) {
    SoundBank();
    Ground(-30, 30);
    engine::GameObject* player = StillPlayer({0, 0});
    engine::GameObject* c = Spawn("Crawler", {0, 0});
    auto* crawler = c->GetComponent<game::Crawler>();
    crawler->moveSpeed = 0;  // it stays where the distance is exact
    crawler->stepPeriod = 0.25f;
    player->transform.localPosition = {12, 0, 0};
    Frame();
    const float y = At(c).y;
    player->transform.localPosition = {12, y, 0};

    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        ASSERT_FALSE(Played(&AudioManager::crawlerStepSound)) << "12 units away is not near; frame " << frame;
    }
    // The countdown has run far below 0: the first frame within 12 units plays at once.
    player->transform.localPosition = {11.99f, y, 0};
    Frame();
    float pitch = 0;
    ASSERT_TRUE(Played(&AudioManager::crawlerStepSound, &pitch));
    EXPECT_GE(pitch, 1.0f);
    EXPECT_LE(pitch, 1.1f);

    // Then one step every stepPeriod.
    std::vector<int> steps;
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        if (Played(&AudioManager::crawlerStepSound)) steps.push_back(frame);
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], 16) << "0.25 s at 60 frames a second: due once the countdown is below 0";
    EXPECT_EQ(steps[1] - steps[0], 16);

    // Behind it counts the same: distance, not direction.
    player->transform.localPosition = {-11.5f, y, 0};
    Frame(16);
    EXPECT_TRUE(Played(&AudioManager::crawlerStepSound));
}

TEST_F(CrawlerTest, WithoutAPlayerInTheSceneItRemovesItselfSilently) {
    Ground(-10, 10);
    engine::Ref<engine::GameObject> c = Spawn("Crawler", {0, 0});
    Frame();
    EXPECT_FALSE(Alive(c));
    EXPECT_TRUE(engine::Log::Captured().empty()) << engine::Log::Captured().size() << " lines";
}

TEST_F(CrawlerTest, AMissingDetectorIsReportedAndTheCrawlerStandsStill) {
    Ground(-10, 10);
    StillPlayer({0, 30});
    engine::GameObject* c = Spawn("Crawler", {0, 0});
    c->GetComponent<game::Crawler>()->detector = nullptr;
    Frame(10);
    EXPECT_NEAR(At(c).x, 0, 1e-6f);
    EXPECT_TRUE(engine::Log::Contains("Crawler 'Crawler': no detector point set"));
}

}  // namespace
}  // namespace enemy_test
