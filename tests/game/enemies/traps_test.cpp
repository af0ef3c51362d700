// The crusher and the rolling stone from their real templates, against real level geometry.
#include <cmath>
#include <string>

#include "EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/RollingStone.h"
#include "game/enemies/StoneActivator.h"
#include "game/enemies/Tomp.h"
#include "game/level/BreakingPlatform.h"

namespace {

using engine::Vec2;
using enemy_test::kFrame;

class Traps : public enemy_test::EnemyWorld {
protected:
    // A crusher hanging at `at`, watching down by default, with a floor at y = 0.
    game::Tomp* Crusher(Vec2 at, Vec2 direction = {0, -1}) {
        auto* tomp = Spawn("Tomp", at)->GetComponent<game::Tomp>();
        tomp->direction = direction;
        return tomp;
    }
    // The player's body as the crusher's ray sees it.
    engine::GameObject* PlayerBody(Vec2 feet) {
        engine::GameObject* o = StillPlayer(feet);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {0.8f, 1.4f};
        box->offset = {0, 0.7f};
        return o;
    }
    static engine::Animator& AnimOf(game::Tomp* t) { return *t->graphic->GetComponent<engine::Animator>(); }
};

TEST_F(Traps, TheCrusherWaitsForThePlayerWindsUpStrikesOnceAndGoesBack) {
    SoundBank();
    Ground(-10, 10, 0);
    game::Tomp* tomp = Crusher({0, 6});
    tomp->returnSpeed = 3;
    tomp->returnDelay = 1;
    Frame(30);
    EXPECT_NEAR(At(tomp->gameObject()).y, 6, 1e-5) << "nobody on its line";

    engine::GameObject* player = PlayerBody({0, 0});
    Frame();
    EXPECT_TRUE(AnimOf(tomp).GetBool("Preparing"));
    player->transform.localPosition = {5, 0, 0};  // gone again: the wind-up goes on anyway
    Frame(static_cast<int>(tomp->prepareTime / kFrame) - 2);
    EXPECT_NEAR(At(tomp->gameObject()).y, 6, 1e-5) << "still winding up";
    const int toStrike = FramesUntil([&] { return tomp->struck(); }, 120);
    ASSERT_GT(toStrike, 0);
    EXPECT_TRUE(Played(&game::AudioManager::heavyHitSound));
    EXPECT_EQ(game::CameraShake::ShakeAmplitude, 7);
    // It stops with its spiked edge on the floor: the wall ray of 1.1 from its middle reached the ground.
    EXPECT_NEAR(At(tomp->gameObject()).y, game::Tomp::kWallRayLength, 0.02f);
    Frame(10);
    EXPECT_FALSE(Played(&game::AudioManager::heavyHitSound)) << "one thud";

    const int back = FramesUntil([&] { return !tomp->struck(); }, 600);
    ASSERT_GT(back, 0);
    EXPECT_NEAR(back * kFrame, 1 + (6 - At(tomp->gameObject()).y + 4.9f) / 3, 0.2f) << "waits, then climbs at 3/s";
    EXPECT_NEAR(At(tomp->gameObject()).y, 6, 1e-4) << "back where it waited";
    EXPECT_TRUE(tomp->waiting());

    player->transform.localPosition = {0, 0, 0};
    EXPECT_GT(FramesUntil([&] { return tomp->struck(); }, 120), 0) << "and it strikes again";
}

TEST_F(Traps, AtTheLongestFramesTheCrusherStopsOnTheGroundNotInIt) {
    Ground(-10, 10, 0);
    game::Tomp* tomp = Crusher({0, 6});
    tomp->prepareTime = 0;
    tomp->speed = 40;
    PlayerBody({0, 0});
    for (int i = 0; i < 6 && !tomp->struck(); ++i) world->Step(1.0f / 3);
    EXPECT_TRUE(tomp->struck());
    EXPECT_NEAR(At(tomp->gameObject()).y, game::Tomp::kWallRayLength, 0.02f);
}

TEST_F(Traps, ACrusherWithoutAReturnSpeedStaysStruck) {
    Ground(-10, 10, 0);
    game::Tomp* tomp = Crusher({0, 6});
    tomp->returnSpeed = 0;
    PlayerBody({0, 0});
    ASSERT_GT(FramesUntil([&] { return tomp->struck(); }, 120), 0);
    const Vec2 at = At(tomp->gameObject());
    Frame(300);
    EXPECT_EQ(At(tomp->gameObject()), at);
    EXPECT_TRUE(tomp->struck());
}

TEST_F(Traps, ACrusherNextToAWallThudsAtOnceAndNeverMoves) {
    Ground(-10, 10, 0);
    game::Tomp* tomp = Crusher({0, 1.0f});
    tomp->returnSpeed = 0;
    Frame();
    EXPECT_TRUE(tomp->struck());
    PlayerBody({0, 0});
    Frame(120);
    EXPECT_NEAR(At(tomp->gameObject()).y, 1.0f, 1e-5);
}

// A crumbling ledge is ground like any other: a crusher strikes it and stays where it struck, even once the
// ledge has given way under it.
TEST_F(Traps, ACrusherStopsOnACrumblingLedgeAndStaysThereWhenTheLedgeGivesWay) {
    Ground(-10, 10, 0);
    engine::GameObject* ledge = Spawn("BreakingPlatform", {0, 3});
    const float top =
        ledge->transform.Find("Solid Part")->gameObject()->GetComponent<engine::BoxCollider2D>()->bounds().max().y;
    game::Tomp* tomp = Crusher({0, 9});
    tomp->returnSpeed = 0;
    PlayerBody({0, 0});
    ASSERT_GT(FramesUntil([&] { return tomp->struck(); }, 120), 0);
    EXPECT_NEAR(At(tomp->gameObject()).y, top + game::Tomp::kWallRayLength, 0.02f);

    auto* platform = ledge->GetComponent<game::BreakingPlatform>();
    platform->StartBreaking();
    ASSERT_GT(FramesUntil([&] { return platform->broken(); }, 120), 0);
    Frame(60);
    EXPECT_NEAR(At(tomp->gameObject()).y, top + game::Tomp::kWallRayLength, 0.02f) << "the strike is over";
}

struct FacingCase {
    const char* name;
    Vec2 direction;
    bool mirrored;
    float turn;
};

class CrusherFacing : public Traps, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(CrusherFacing, TheArtFacesTheStrike) {
    game::Tomp* tomp = Crusher({0, 5}, GetParam().direction);
    Frame();
    EXPECT_EQ(tomp->graphic->GetComponent<engine::SpriteRenderer>()->flipX, GetParam().mirrored);
    EXPECT_EQ(tomp->graphic->transform.localEulerAngles.z, GetParam().turn);
}

INSTANTIATE_TEST_SUITE_P(Directions, CrusherFacing,
                         ::testing::Values(FacingCase{"Right", {1, 0}, false, 0}, FacingCase{"Left", {-1, 0}, true, 0},
                                           FacingCase{"Down", {0, -1}, false, -90}, FacingCase{"Up", {0, 1}, false, 90}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the rolling stone -------------------------------------------------------------------------------------

class Stones : public Traps {
protected:
    // Ground from x = -5 to 30 with a wall at x = 20, a stone at x = 0 released by an area at x = -3.
    void SetUp() override {
        Traps::SetUp();
        SoundBank();
        Ground(-5, 30, 0);
        Block({20, 0}, {22, 6});
        stone = Spawn("RollingStone", {0, 1.5f});
        activator = Spawn("StoneActivator", {-3, 0})->GetComponent<game::StoneActivator>();
        activator->obj = stone;
    }
    game::RollingStone* Stone() const { return stone->GetComponent<game::RollingStone>(); }
    engine::GameObject* stone = nullptr;
    game::StoneActivator* activator = nullptr;
};

TEST_F(Stones, ReleasedByThePlayerItRollsUntilItRestsAgainstTheWall) {
    engine::GameObject* player = StillPlayer({-3, 0});
    Frame(10);
    EXPECT_FALSE(stone->activeSelf()) << "placed switched off";
    EXPECT_NEAR(At(stone).x, 0, 1e-6);

    activator->OnTriggerEnter2D(*Zone("Enemy", {100, 100}, {101, 101})->GetComponent<engine::BoxCollider2D>());
    EXPECT_FALSE(stone->activeSelf()) << "only the player releases it";
    activator->OnTriggerEnter2D(*Zone("Player", {100, 100}, {101, 101})->GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(stone->activeSelf());
    EXPECT_EQ(stone->tag, "Damager");

    const int toRest = FramesUntil([&] { return Stone()->resting(); }, 600);
    ASSERT_GT(toRest, 0);
    EXPECT_NEAR(At(stone).x + 1.45f, 20, 0.02f) << "its edge against the wall";
    EXPECT_NEAR(toRest * kFrame, (20 - 1.45f) / 5, 0.1f) << "rolling at 5 units a second";
    EXPECT_EQ(stone->tag, "Untagged") << "at rest it no longer hurts";
    (void)player;
    const Vec2 at = At(stone);
    Frame(60);
    EXPECT_NEAR(At(stone).x, at.x, 1e-4);
}

TEST_F(Stones, ItSpinsAndRollsAlikeAtAnyFrameRateAndHoldsStillWhenPaused) {
    StillPlayer({-3, 0});
    stone->SetActive(true);
    engine::GameObject* graphic = Stone()->graphic.get();
    for (float dt : {1.0f / 30, 1.0f / 144}) {
        const float x0 = At(stone).x, turn0 = graphic->transform.localEulerAngles.z;
        const int frames = static_cast<int>(std::lround(1 / dt));
        for (int i = 0; i < frames; ++i) world->Step(dt);
        EXPECT_NEAR(At(stone).x - x0, 5, 0.2f) << dt;
        EXPECT_NEAR(graphic->transform.localEulerAngles.z - turn0, -60, 1) << dt << ": 60 degrees a second";
    }
    world->time().timeScale = 0;
    const Vec2 at = At(stone);
    const float turn = graphic->transform.localEulerAngles.z;
    Frame(30);
    EXPECT_EQ(At(stone), at);
    EXPECT_EQ(graphic->transform.localEulerAngles.z, turn);
    world->time().timeScale = 1;
}

TEST_F(Stones, ItThudsOnceALandingNearThePlayerAndVanishesInADeadZone) {
    StillPlayer({3, 0});
    stone->transform.localPosition = {0, 4, 0};  // dropped from a height
    stone->SetActive(true);
    Played(&game::AudioManager::mediumHitSound);
    ASSERT_GT(FramesUntil([&] { return Played(&game::AudioManager::mediumHitSound); }, 120), 0);
    Frame(30);
    EXPECT_FALSE(Played(&game::AudioManager::mediumHitSound)) << "one thud for the landing";

    const engine::Ref<engine::GameObject> kept = stone;
    Stone()->OnTriggerEnter2D(*Zone("DeadZone", {100, 100}, {101, 101})->GetComponent<engine::BoxCollider2D>());
    Frame();
    EXPECT_FALSE(Alive(kept));
}

TEST_F(Stones, AStoneThatMeetsAWallInTheAirKeepsItsHarmfulTag) {
    StillPlayer({-3, 0});
    Block({4, 3}, {6, 10});  // a wall that starts above the ground
    stone->transform.localPosition = {0, 5, 0};
    stone->SetActive(true);
    ASSERT_GT(FramesUntil([&] { return Stone()->resting(); }, 120), 0);
    EXPECT_EQ(stone->tag, "Damager");
}

// Rolling down a slope under a ceiling that steps lower than its top (but stays above its middle), the stone
// rolls on under the step: only what stands in front of it stops it, here the wall at the slope's foot.
TEST_F(Stones, ACeilingSteppingDownOverTheSlopeIsNoWall) {
    StillPlayer({-3, 0});
    Block({-15, 0}, {0, 10});                       // the upper floor
    Polygon({{0, 10}, {0, 0}, {10, 0}});            // a slope down to the right
    Block({-15, 14}, {3, 16});                      // the ceiling over the upper floor...
    Block({3, 12.2f}, {19, 16});                    // ...steps lower over the slope
    stone->transform.localPosition = {-6, 11.45f, 0};
    stone->SetActive(true);
    ASSERT_GT(FramesUntil([&] { return Stone()->resting(); }, 900), 0);
    EXPECT_NEAR(At(stone).x + 1.45f, 20, 0.05f) << "it came to rest against the wall, at " << At(stone).x;
}

}  // namespace
