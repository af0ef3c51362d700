// The player's effect spawners: where each effect appears, which ones the effects switch silences, and that
// an unset template or spawn point makes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameSetup.h"
#include "game/player/PlayerEffects.h"

namespace {

using game::PlayerEffects;
using engine::Vec3;

// Calls each PlayerEffects spawner directly on a plain player object and checks what appears in
// the world. SetUp gives the object three child spawn points and one shared template, so a test
// finds the results by the name "Puff" and compares their world position and rotation. Tests then
// change the scale, the switch or the references and count the puffs again. The last test builds
// its own world because it needs a spawn point left unset from the start.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterBehaviours();
        // The asset root is global, so it is kept here and put back in TearDown; otherwise later
        // tests would load from this fixture folder.
        previousRoot = engine::Assets::Root();
        engine::Assets::SetRoot(std::string(PLATFORMER_FIXTURES) + "/player");
        engine::Log::ClearCapture();
        player = world.CreateObject("Player");
        player->transform.localPosition = {10, 2, 0};
        attack = world.CreateObject("Attack point", player);
        attack->transform.localPosition = {0.8f, 0.6f, 0};
        // The tilt separates effects that take the spawner's rotation from the sparkle, which
        // shares this point but stays upright.
        attack->transform.localEulerAngles = {0, 0, 30};
        feet = world.CreateObject("Feet", player);
        wall = world.CreateObject("Wall point", player);
        wall->transform.localPosition = {0.3f, 1, 0};
        effects = player->AddComponent<PlayerEffects>();
        effects->attackEffectSpawner = attack;
        effects->jumpEffectSpawner = feet;
        effects->WallslideJumpEffectSpawner = wall;
        for (engine::TemplateRef* t : {&effects->attackEffect, &effects->shotEffect, &effects->jumpEffect,
                                       &effects->sparkleEffect, &effects->WallslideJumpEffect})
            *t = {"Puff"};
        // The missing spawn point check runs while the world steps, so every template and point is
        // set before this.
        world.Step(1.0f / 60);
    }
    void TearDown() override { engine::Assets::SetRoot(previousRoot); }

    // Leaves out puffs already marked for destruction, so a destroyed one is not counted again.
    std::vector<engine::GameObject*> Puffs() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : world.AllObjects())
            if (o->name == "Puff" && !o->DestroyPending()) out.push_back(o);
        return out;
    }

    std::string previousRoot;
    engine::World world;
    engine::GameObject *player, *attack, *feet, *wall;
    PlayerEffects* effects;
};

// Expected positions are the player's (10, 2) plus the child's offset: the attack point gives 10 +
// 0.8 and 2 + 0.6, the wall point 10 + 0.3 and 2 + 1.
TEST_F(Effects, EachEffectAppearsAtItsSpawnPoint) {
    struct Case {
        const char* what;
        std::function<void(PlayerEffects&)> spawn;
        Vec3 position, rotation;
    } cases[] = {
        {"attack", &PlayerEffects::SpawnAttackEffect, {10.8f, 2.6f, 0}, {0, 0, 30}},
        {"shot", &PlayerEffects::SpawnShotEffect, {10.8f, 2.6f, 0}, {0, 0, 30}},
        {"jump", &PlayerEffects::SpawnJumpEffect, {10, 2, 0}, {}},
        {"wall leap", &PlayerEffects::SpawnWallslideJumpEffect, {10.3f, 3, 0}, {}},
        {"sparkle, without the spawner's rotation", &PlayerEffects::SpawnSparkleEffect, {10.8f, 2.6f, 0}, {}},
    };
    for (const Case& c : cases) {
        c.spawn(*effects);
        const auto puffs = Puffs();
        ASSERT_EQ(puffs.size(), 1u) << c.what;
        const Vec3 p = puffs[0]->transform.position();
        EXPECT_NEAR(p.x, c.position.x, 1e-5) << c.what;
        EXPECT_NEAR(p.y, c.position.y, 1e-5) << c.what;
        EXPECT_EQ(puffs[0]->transform.eulerAngles(), c.rotation) << c.what;
        // The cases share one world, so each puff must go before the next case expects exactly
        // one.
        world.Destroy(puffs[0]);
        world.Step(1.0f / 60);
    }
}

TEST_F(Effects, MirroredPlayerSpawnsOnItsOtherSide) {
    player->transform.localScale.x = -1;  // facing left
    effects->SpawnAttackEffect();
    ASSERT_EQ(Puffs().size(), 1u);
    // The negative scale mirrors the child's offset: 10 - 0.8 = 9.2.
    EXPECT_NEAR(Puffs()[0]->transform.position().x, 9.2f, 1e-5);
    EXPECT_EQ(Puffs()[0]->transform.eulerAngles(), (Vec3{0, 180, 30})) << "the swing turns to the facing side";
    // A half turn about y keeps the 30 degree tilt but points the effect's right side left, so x
    // is -cos 30, about -0.866.
    EXPECT_NEAR(Puffs()[0]->transform.right().x, -std::cos(30 * engine::math::Deg2Rad), 1e-5);
    world.Destroy(Puffs()[0]);
    world.Step(1.0f / 60);
    effects->SpawnJumpEffect();
    ASSERT_EQ(Puffs().size(), 1u);
    EXPECT_EQ(Puffs()[0]->transform.eulerAngles(), Vec3{}) << "dust is not turned";
}

TEST_F(Effects, SwitchedOffSilencesOnlyTheSwingAndShot) {
    effects->effectsEnabled = false;
    effects->SpawnAttackEffect();
    effects->SpawnShotEffect();
    EXPECT_EQ(Puffs().size(), 0u);
    effects->SpawnJumpEffect();
    effects->SpawnWallslideJumpEffect();
    effects->SpawnSparkleEffect();
    EXPECT_EQ(Puffs().size(), 3u);
}

// Covers each missing half: the jump has a point but no template, the wall leap a template but no
// point.
TEST_F(Effects, UnsetTemplateOrSpawnPointMakesNothing) {
    effects->jumpEffect = {};
    effects->SpawnJumpEffect();
    effects->WallslideJumpEffectSpawner = nullptr;
    effects->SpawnWallslideJumpEffect();
    EXPECT_EQ(Puffs().size(), 0u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST(EffectsSetUp, TemplateWithoutSpawnPointIsReportedOnce) {
    game::RegisterBehaviours();
    engine::Log::ClearCapture();
    engine::World world;
    engine::GameObject* player = world.CreateObject("Hero");
    auto* effects = player->AddComponent<PlayerEffects>();
    // The other templates stay unset and so give no warning, which is why exactly one is expected;
    // the second step shows that it is not repeated every frame.
    effects->jumpEffect = {"Puff"};
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_TRUE(engine::Log::Contains("PlayerEffects on 'Hero': jumpEffect has no spawn point"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

}  // namespace
