// The jumper from its template: its rhythm (at once on the ground, then once a period, the same however long
// the game has run), turning at walls, its fall speed limit, aiming at the player once the sword has struck it,
// the loot rule and the landing slap.
#include "engine/services/Services.h"
#include "game/enemies/Jumper.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::AudioManager;

// Spawns one jumper per test and drives it frame by frame, reading its velocity, facing and
// position to tell what it did. JumperAt must come first, since it fills the reference that the
// tests later ask whether the enemy is alive. Tests change the jumper's public fields between the
// spawn and the first frame, and place a still player first, because without one the jumper leaves
// the scene.
class JumperTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        // The loot rule reads the stored maximum health, so the services are reset before and
        // after each test. A value such as the 4 hearts of one loot case would otherwise carry
        // over into the next test.
        engine::Services::Reset();
    }
    void TearDown() override {
        engine::Services::Reset();
        EnemyWorld::TearDown();
    }
    game::Jumper* JumperAt(Vec2 at) {
        jumper = Spawn("Jumper", at);
        return jumper->GetComponent<game::Jumper>();
    }
    // Jump starts seen over `frames` frames (the upward speed appears).
    int JumpsOver(game::Jumper* j, int frames) {
        int jumps = 0;
        float lastVy = j->currentVelocity().y;
        for (int i = 0; i < frames; ++i) {
            Frame();
            const float vy = j->currentVelocity().y;
            // Counts the change from falling or resting to rising, so a jump that lasts many
            // frames counts once, and one already under way when counting begins does not count.
            jumps += vy > 0 && lastVy <= 0;
            lastVy = vy;
        }
        return jumps;
    }
    engine::Ref<engine::GameObject> jumper;
};

class JumperRhythm : public JumperTest, public ::testing::WithParamInterface<double> {};

TEST_P(JumperRhythm, JumpsAtOnceThenOnceAPeriodHoweverLongTheGameHasRun) {
    // Set before the jumper exists. A rhythm measured against the game clock from 0, not from the
    // jumper's own start, would behave differently after 3600 s.
    world->time().time = GetParam();  // the game clock when the level starts
    Ground(-30, 30);
    StillPlayer({0, 25});
    game::Jumper* j = JumperAt({0, 0});
    j->period = 2;
    Frame(2);
    EXPECT_GT(j->currentVelocity().y, 0) << "its first grounded frame";
    EXPECT_EQ(JumpsOver(j, 6 * 60 - 2), 3) << "at 2, 4 and 6 s... the one at 6 s falls just outside";
}

INSTANTIATE_TEST_SUITE_P(Clocks, JumperRhythm, ::testing::Values(0.0, 3600.0),
                         [](const auto& test) { return test.param == 0 ? std::string("fromTheStart")
                                                                       : std::string("afterAnHourOfPlay"); });

TEST_F(JumperTest, TurnsBackOffAWallAndFacesTheWayItFlies) {
    Ground(-30, 30);
    Block({2, 0}, {3, 6});
    StillPlayer({0, 25});
    game::Jumper* j = JumperAt({0, 0});
    j->period = 0.9f;
    ASSERT_GT(FramesUntil([&] { return j->facing() == -1; }, 300), 0) << "the wall turned it";
    // One second is longer than the period of 0.9 s, so a new jump has time to start after the
    // turn.
    Frame(60);
    EXPECT_LT(jumper->transform.localScale.x, 0) << "flying left, mirrored";
}

TEST_F(JumperTest, FallsNoFasterThanTwentyAndABossIsTwiceTheSize) {
    StillPlayer({0, 50});
    game::Jumper* j = JumperAt({0, 40});
    j->boss = true;
    float slowest = 0;
    // Two seconds with no ground below. At a gravity of 20 the limit is reached after about one
    // second, and the rest shows that the speed stays there.
    for (int i = 0; i < 120; ++i) {
        Frame();
        slowest = std::min(slowest, j->currentVelocity().y);
    }
    EXPECT_FLOAT_EQ(slowest, -20);
    EXPECT_FLOAT_EQ(std::abs(jumper->transform.localScale.x), 2);
}

TEST_F(JumperTest, AimsItsHopsAtThePlayerOnlyAfterASwordStrike) {
    Ground(-30, 30);
    // The player stands on the left while a calm jumper hops to the right, so the two behaviours
    // move it in opposite directions.
    StillPlayer({-8, 0});
    game::Jumper* j = JumperAt({0, 0});
    j->period = 1;
    // Enough to live through both the arrow and the sword strike below.
    j->health = 10;
    Frame(120);
    EXPECT_GT(At(jumper.get()).x, 0.5f) << "calm, it hops its own way (right)";
    // An arrow does not make it chase.
    j->OnTriggerEnter2D(*Zone("Arrow", {50, 50}, {51, 51})->GetComponent<engine::BoxCollider2D>());
    EXPECT_FALSE(j->isChasing());
    // The 1 is a launch direction and pushes it to the right, away from the player, so ending 2
    // units further left cannot come from the strike itself.
    j->Hit(1);
    EXPECT_TRUE(j->isChasing());
    const float x = At(jumper.get()).x;
    Frame(240);
    EXPECT_LT(At(jumper.get()).x, x - 2) << "toward the player on its left";
}

struct LootCase {
    const char* name;
    int storedMaxHealth;  // 0: nothing stored
    bool bySword;
    bool drops;
    const char* message;
};

class JumperLoot : public JumperTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(JumperLoot, DropsItsLootAtASwordKillOnlyWhileTheHeartsAreTheStartingOnes) {
    const LootCase& c = GetParam();
    // 0 leaves the key unset, which is a different case from storing a value: the rule has to
    // treat a missing entry like the starting three.
    if (c.storedMaxHealth) engine::Services::Store().SetInt("maxHealth", c.storedMaxHealth);
    Ground(-30, 30);
    StillPlayer({0, 25});
    game::Jumper* j = JumperAt({0, 0});
    j->loot = {"Heart"};
    j->health = 1;
    Frame();
    // Either way the single hit point is lost. The sword arrives as a call, the arrow as a touch
    // that needs a physics step, hence the frames that follow.
    if (c.bySword) j->Hit(1);
    else Zone("Arrow", {-0.5f, 0}, {0.5f, 1});
    Frame(2);
    EXPECT_FALSE(Alive(jumper));
    EXPECT_EQ(Count("Heart"), c.drops ? 1u : 0u);
    if (*c.message) EXPECT_TRUE(engine::Log::Contains(c.message)) << c.message;
    else EXPECT_FALSE(engine::Log::Contains("loot") || engine::Log::Contains("Meh"));
}

INSTANTIATE_TEST_SUITE_P(
    Kills, JumperLoot,
    ::testing::Values(LootCase{"swordWithNothingStored", 0, true, true, "Gimme the loot!"},
                      LootCase{"swordWithTheStartingThree", 3, true, true, "Gimme the loot!"},
                      LootCase{"swordWithFourHearts", 4, true, false, "Meh.. U have max HP already: 4"},
                      LootCase{"arrowNeverDrops", 3, false, false, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(JumperTest, SlapsOnceALandingAndOnlyWhereThePlayerHearsIt) {
    SoundBank();
    Ground(-30, 30);
    engine::GameObject* player = StillPlayer({0, 19.9f});
    game::Jumper* j = JumperAt({0, 0});
    j->period = 1;
    j->jumpVelocity.x = 0;  // it hops in place, 19.9 units below the player
    Frame(2);
    // The answer is dropped on purpose, to keep a slap from the first frames out of the count
    // below.
    Played(&AudioManager::jumperSlapSound);
    int slaps = 0;
    // 240 frames are 4 s, so a period of 1 s gives four landings.
    for (int i = 0; i < 240; ++i) {
        Frame();
        slaps += Played(&AudioManager::jumperSlapSound);
    }
    EXPECT_EQ(slaps, 4) << "one a landing, a landing a second";
    player->transform.localPosition = {0, 25, 0};
    for (int i = 0; i < 240; ++i) {
        Frame();
        EXPECT_FALSE(Played(&AudioManager::jumperSlapSound));
    }
}

TEST_F(JumperTest, WithoutAPlayerItSaysSoAndLeaves) {
    JumperAt({0, 0});
    Frame();
    EXPECT_FALSE(Alive(jumper));
    EXPECT_TRUE(engine::Log::Contains("There is no player on scene"));
}

}  // namespace
}  // namespace enemy_test
