// The rules every enemy shares: which tags hurt, how a launch direction reads, strict distance limits, the
// countdown of near-only sounds, facing by rotation or by mirroring (with the patrol controller's move along
// the body's own axes), and death with an effect.
#include "engine/anim/Animator.h"
#include "game/enemies/EnemyFacing.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/Knockback.h"
#include "game/movement/PatrolController2D.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::enemies::DamageSource;
using game::enemies::SwordContact;

// Calls the shared enemy functions directly, on hand-made objects and zones instead of enemies
// spawned from templates. The tag, direction, distance and countdown tests step no frames: they
// pass values in and check what comes back, the countdown being a float that the caller owns and
// the function changes. The facing, death and player lookup tests build objects in the world and
// step frames, since an object marked for destruction is gone only after the frame has run.
class EnemyRules : public EnemyWorld {};

TEST_F(EnemyRules, OnlyTheSwordTheArrowAndHarmfulObjectsHurtAndSomeEnemiesTakeTheSwordOnlyByCall) {
    // The last two columns differ in the Sword row alone: an enemy that takes the sword by call
    // ignores the blade's touch but is still hurt by arrows and harmful objects. The "sword" row
    // shows that tags are matched with their case.
    struct Case {
        const char* tag;
        DamageSource source;
        bool hurts, hurtsWhenSwordIgnored;
    };
    const Case cases[] = {
        {"Sword", DamageSource::Sword, true, false},     {"Arrow", DamageSource::Arrow, true, true},
        {"Damager", DamageSource::Damager, true, true},  {"Enemy", DamageSource::None, false, false},
        {"Player", DamageSource::None, false, false},    {"DeadZone", DamageSource::None, false, false},
        {"Untagged", DamageSource::None, false, false},  {"sword", DamageSource::None, false, false},
    };
    for (const Case& c : cases) {
        const engine::Collider2D& zone = *Zone(c.tag, {0, 0}, {1, 1})->GetComponent<engine::Collider2D>();
        EXPECT_EQ(game::enemies::DamageSourceOf(zone), c.source) << c.tag;
        // Hurts is given the source from the table, not the one just read from the zone, so a
        // wrongly read tag does not also fail these two checks.
        EXPECT_EQ(game::enemies::Hurts(c.source), c.hurts) << c.tag;
        EXPECT_EQ(game::enemies::Hurts(c.source, SwordContact::Ignored), c.hurtsWhenSwordIgnored) << c.tag;
    }
}

TEST_F(EnemyRules, ALaunchDirectionOfZeroReadsAsMinusOneAndAnyOtherValueAsItIs) {
    // The sword sends 0 for a strike from the right, and left at 0 it would cancel the push.
    // Values such as 2 and -3 are not cut down to a sign, so they scale the push as well as turn
    // it.
    const std::pair<int, int> cases[] = {{1, 1}, {0, -1}, {-1, -1}, {2, 2}, {-3, -3}};
    for (auto [given, read] : cases) EXPECT_EQ(game::enemies::ReadLaunchDirection(given), read) << given;
}

TEST_F(EnemyRules, DistancesIgnoreDepthAndLimitsAreStrict) {
    // A 3-4-5 triangle: if the depth of 100 counted, the result would be about 100.1 instead of 5.
    EXPECT_FLOAT_EQ(game::enemies::PlanarDistance({0, 0, 0}, {3, 4, 100}), 5);
    EXPECT_FALSE(game::enemies::IsCloserThan(12, 12));
    EXPECT_TRUE(game::enemies::IsCloserThan(11.999f, 12));
}

TEST_F(EnemyRules, ANearOnlyCountdownKeepsRunningWhileThePlayerIsAwayAndIsDueOnTheFirstNearFrame) {
    float countdown = 0.05f;
    // The countdown goes from 0.05 to -0.05 here, so it has already run out, and only the player's
    // absence keeps the answer false. The second call takes it to -0.15.
    EXPECT_FALSE(game::enemies::CountdownDueNear(countdown, 0.1f, false));
    EXPECT_FALSE(game::enemies::CountdownDueNear(countdown, 0.1f, false));
    EXPECT_FLOAT_EQ(countdown, -0.15f) << "still counting below 0";
    EXPECT_TRUE(game::enemies::CountdownDueNear(countdown, 0.1f, true));
    countdown = 0.1f;
    EXPECT_FALSE(game::enemies::CountdownDueNear(countdown, 0.1f, true)) << "0 is not below 0";
    EXPECT_TRUE(game::enemies::CountdownDueNear(countdown, 0.01f, true));
}

TEST_F(EnemyRules, FacingByRotationTurnsTheMoveAndFacingByMirroringLeavesItToASignedSpeed) {
    Block({-10, -1}, {10, 0});
    auto body = [&](Vec2 at) {
        engine::GameObject* o = world->CreateObject("body");
        o->transform.localPosition = {at.x, at.y, 0};
        // Three different scales, so that a mirroring that touched y or z, or mixed the axes,
        // would show. With y doubled, the box reaches from the object's position to 2 units above
        // it, which puts its bottom on the floor at 0.
        o->transform.localScale = {1, 2, 3};
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {1, 1};
        box->offset = {0, 0.5f};
        o->AddComponent<game::PatrolController2D>()->collisionMask = engine::Layers::GetMask({"Ground"});
        return o;
    };
    engine::GameObject* turned = body({-5, 0});
    engine::GameObject* mirrored = body({5, 0});
    Frame();

    bool facingRight = true;
    // The flag belongs to the caller and is flipped through the reference together with the
    // rotation, so one call keeps the two in step.
    game::enemies::TurnAround(turned->transform, facingRight);
    EXPECT_FALSE(facingRight);
    EXPECT_EQ(turned->transform.localEulerAngles.y, -180);
    EXPECT_FALSE(FacesRight(turned));
    game::enemies::FaceByMirroring(mirrored->transform, -1);
    EXPECT_EQ(mirrored->transform.localScale.x, -1);
    EXPECT_EQ(mirrored->transform.localScale.y, 2) << "y and z stay";
    EXPECT_EQ(mirrored->transform.localScale.z, 3);

    // The controller moves along the body's own axes: rotation applies, scale does not.
    turned->GetComponent<game::PatrolController2D>()->Move({0.5f, -0.01f});
    mirrored->GetComponent<game::PatrolController2D>()->Move({0.5f, -0.01f});
    // The same move of 0.5 takes one body from -5 to -5.5 and the other from 5 to 5.5. An enemy
    // that mirrors itself must therefore put the direction into its speed, while one that rotates
    // must not, or it would walk backwards.
    EXPECT_NEAR(At(turned).x, -5.5f, 1e-5f) << "a half turn walks a positive speed to the left";
    EXPECT_NEAR(At(mirrored).x, 5.5f, 1e-5f) << "a mirrored body needs a negative speed to go left";

    // The second turn brings the yaw back to exactly 0, not on to -360.
    game::enemies::TurnAround(turned->transform, facingRight);
    EXPECT_TRUE(facingRight);
    EXPECT_EQ(turned->transform.localEulerAngles.y, 0);
    game::enemies::FaceByMirroring(mirrored->transform, 1);
    EXPECT_EQ(mirrored->transform.localScale.x, 1);
    game::enemies::FaceByMirroring(mirrored->transform, 0);
    EXPECT_EQ(mirrored->transform.localScale.x, -1) << "anything but 1 mirrors";
}

TEST_F(EnemyRules, DeathCreatesTheEffectThenRunsTheLootHookThenTheEnemyIsGoneAtTheEndOfTheFrame) {
    engine::GameObject* enemy = world->CreateObject("enemy");
    auto* anyComponent = enemy->AddComponent<engine::BoxCollider2D>();
    engine::Ref<engine::GameObject> ref = enemy;
    std::vector<std::string> order;
    // The hook runs inside Die, before it returns, and looks for the effect by name, so the
    // recorded text tells which of the two came first.
    game::enemies::Die(*anyComponent, {"DeathEffect"}, {1, 2, 0}, {0, -180, 0}, [&] {
        order.push_back(FindNamed("DeathEffect") ? "effect, then loot" : "loot before the effect");
    });
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "effect, then loot");
    engine::GameObject* effect = FindNamed("DeathEffect");
    EXPECT_EQ(At(effect), (Vec2{1, 2}));
    EXPECT_EQ(effect->transform.eulerAngles().y, -180);
    // Die only marks the enemy, so code that runs later in the same frame can still use it. The
    // reference turns false once the frame has run.
    EXPECT_TRUE(ref->DestroyPending());
    Frame();
    EXPECT_FALSE(ref);

    // Without an effect template it still dies, quietly.
    engine::GameObject* plain = world->CreateObject("plain");
    engine::Ref<engine::GameObject> plainRef = plain;
    game::enemies::Die(*plain->AddComponent<engine::BoxCollider2D>(), {}, {}, {});
    Frame();
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(EnemyRules, AnEnemyFindsThePlayerOrLeavesSayingWhatItWasAskedTo) {
    engine::GameObject* lonely = world->CreateObject("lonely");
    auto* self = lonely->AddComponent<engine::BoxCollider2D>();
    engine::Ref<engine::GameObject> ref = lonely;
    // This half has to run before StillPlayer adds a player. On null the enemy is already leaving,
    // so a caller has to stop there and not use the result.
    EXPECT_EQ(game::enemies::LookUpPlayer(*self, "There is no player on scene"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("There is no player on scene"));
    Frame();
    EXPECT_FALSE(ref);

    engine::GameObject* player = StillPlayer({3, 4});
    engine::GameObject* watcher = world->CreateObject("watcher");
    // The depth of 7 must not count: with it the distance to (3, 4) would be about 8.6 instead of
    // 5.
    watcher->transform.localPosition = {0, 0, 7};
    auto* watching = watcher->AddComponent<engine::BoxCollider2D>();
    game::Player* found = game::enemies::LookUpPlayer(*watching);
    EXPECT_EQ(found, player->GetComponent<game::Player>());
    EXPECT_FLOAT_EQ(game::enemies::DistanceToPlayer(*watching, *found), 5);
}

}  // namespace
}  // namespace enemy_test
