// The orb follower, the spawner and the black orb from their templates: the follower's fuses (3 s at the
// latest, the armed fuse, at once when close), the prepare sound once, cut down quietly or set off by an enemy
// body, one chasing the real player down; the spawner's rhythm, its hits and switching off with a summon
// pending, its facing, and saying once that its orbs have no explosion; the black orb's one strike.
#include <set>

#include "engine/motion/SeekMover.h"
#include "game/enemies/BlackOrbFollower.h"
#include "game/enemies/FollowerSpawner.h"
#include "tests/game/enemies/HeroWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::AudioManager;

// Times are counted in frames, 60 to a second, so a 3 s fuse is 180 frames. Timer checks allow two
// frames either way.
class OrbTest : public EnemyWorld {
protected:
    // An orb follower that stays where it is made (its mover is stopped).
    engine::Ref<engine::GameObject> StillOrb(Vec2 at) {
        // Speed is zeroed before the first frame runs, so the distance to the player stays exactly
        // what the test set. Fuse cases with margins of 0.01 depend on that.
        engine::GameObject* o = Spawn("BlackOrbFollower", at);
        o->GetComponent<engine::SeekMover>()->speed = 0;
        return o;
    }
    size_t Orbs() const { return world->FindObjectsOfType<game::BlackOrbFollower>().size(); }
};

// At 40 units the player is outside both the 1 unit and the 3 unit limits, so only the 3 s fuse
// can end this orb.
TEST_F(OrbTest, AnOrbFarFromThePlayerExplodesWhereItIsAfterThreeSeconds) {
    SoundBank();
    StillPlayer({40, 0});
    engine::Ref<engine::GameObject> orb = StillOrb({0, 3});
    const int frames = FramesUntil([&] { return !Alive(orb); }, 400);
    EXPECT_NEAR(frames, 180, 2);
    // Fatal on failure, because the next line reads the position of the effect.
    ASSERT_EQ(Count("OrbExplosionEffect"), 1u);
    EXPECT_NEAR(At(FindNamed("OrbExplosionEffect")).y, 3, 1e-4f);
    EXPECT_TRUE(Played(&AudioManager::explosionSound));
    EXPECT_FALSE(Played(&AudioManager::orbPrepareSound)) << "it never armed";
}

struct FuseCase {
    const char* name;
    float distance;
    bool explodesAtOnce;
    bool arms;
};

class OrbFuse : public OrbTest, public ::testing::WithParamInterface<FuseCase> {};

// One frame decides: at 1 the orb is gone, beyond that and under 3 it lives on armed, and at 3 it
// stays unarmed. At 1.01, for example, it survives the frame, plays the prepare sound and explodes
// about a second later.
TEST_P(OrbFuse, ExplodesAtOnceWithinOneUnitAndArmsWithinThree) {
    SoundBank();
    StillPlayer({GetParam().distance, 0});
    engine::Ref<engine::GameObject> orb = StillOrb({0, 0});
    Frame();
    EXPECT_EQ(!Alive(orb), GetParam().explodesAtOnce);
    // The orb no longer exists in these cases, so its component must not be fetched.
    if (GetParam().explodesAtOnce) return;
    auto* follower = orb->GetComponent<game::BlackOrbFollower>();
    EXPECT_EQ(follower->armed(), GetParam().arms);
    EXPECT_EQ(Played(&AudioManager::orbPrepareSound), GetParam().arms);
    if (GetParam().arms) {
        // One second is 60 frames and the arming frame has already run, which leaves 59.
        EXPECT_NEAR(FramesUntil([&] { return !Alive(orb); }), 59, 2) << "detonationTime 1 s";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, OrbFuse,
                         ::testing::Values(FuseCase{"exactlyOne", 1, true, true},
                                           FuseCase{"justOverOne", 1.01f, false, true},
                                           FuseCase{"justUnderThree", 2.99f, false, true},
                                           FuseCase{"exactlyThree", 3, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The player stands at 2 for five frames, then at 5 for five, so it enters the 3 unit range four
// times. The 40 frames end before the armed orb's 60 are up, so the orb is still there for each
// entry.
TEST_F(OrbTest, ThePrepareSoundPlaysOnceEvenIfThePlayerLeavesAndComesBack) {
    SoundBank();
    engine::GameObject* player = StillPlayer({2, 0});
    StillOrb({0, 0});
    int prepares = 0;
    for (int i = 0; i < 40; ++i) {
        player->transform.localPosition = {i % 10 < 5 ? 2.0f : 5.0f, 0, 0};
        Frame();
        prepares += Played(&AudioManager::orbPrepareSound);
    }
    EXPECT_EQ(prepares, 1);
}

struct OrbTouchCase {
    const char* tag;
    const char* leaves;  // the effect it leaves, or "" when it lives on
};

class OrbTouched : public OrbTest, public ::testing::WithParamInterface<OrbTouchCase> {};

// With the player at 40 and only three frames run, no fuse can go off, so the orb's fate comes
// from the zone laid over it.
TEST_P(OrbTouched, TheSwordCutsItDownQuietlyAndAnEnemyBodySetsItOff) {
    StillPlayer({40, 0});
    engine::Ref<engine::GameObject> orb = StillOrb({0, 0});
    Frame();
    Zone(GetParam().tag, {-0.3f, -0.3f}, {0.3f, 0.3f});
    Frame(2);
    const std::string leaves = GetParam().leaves;
    EXPECT_EQ(Alive(orb), leaves.empty());
    // Both effects are counted in every case, so leaving the wrong one fails as well.
    EXPECT_EQ(Count("FollowerDeathEffect"), leaves == "FollowerDeathEffect" ? 1u : 0u);
    EXPECT_EQ(Count("OrbExplosionEffect"), leaves == "OrbExplosionEffect" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Tags, OrbTouched,
                         ::testing::Values(OrbTouchCase{"Sword", "FollowerDeathEffect"},
                                           OrbTouchCase{"Arrow", "FollowerDeathEffect"},
                                           OrbTouchCase{"Enemy", "OrbExplosionEffect"},
                                           OrbTouchCase{"Damager", ""}),
                         [](const auto& test) { return std::string(test.param.tag); });

// Half a unit away, an orb with its explosion would go off on the first frame. The 240 frames also
// outlast the 3 s fuse, so it has many chances to repeat the message.
TEST_F(OrbTest, WithoutAnExplosionAnOrbSaysSoOnceAndLivesOn) {
    StillPlayer({0.5f, 0});
    engine::Ref<engine::GameObject> orb = StillOrb({0, 0});
    orb->GetComponent<game::BlackOrbFollower>()->explosion = {};
    Frame(240);
    EXPECT_TRUE(Alive(orb));
    size_t said = 0;
    for (const auto& line : engine::Log::Captured()) said += line.text.find("There is no explode!") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

class SpawnerTest : public OrbTest {
protected:
    game::FollowerSpawner* SpawnerAt(Vec2 at) {
        spawner = Spawn("FollowerSpawner", at);
        return spawner->GetComponent<game::FollowerSpawner>();
    }
    engine::Ref<engine::GameObject> spawner;
};

// Frames are numbered from the one after the first summon. Summons 90 frames apart fall on 90 and
// 180; an orb follows its summon by 60, so the first comes at 60 and the second at 90 + 60 = 150.
TEST_F(SpawnerTest, WithThePlayerInRangeItSummonsAtOnceThenEveryOneAndAHalfSecondsEachOrbASecondLater) {
    SoundBank();
    Ground(-20, 20);
    StillPlayer({9.9f, 0});
    SpawnerAt({0, 0});
    Frame();
    EXPECT_TRUE(Played(&AudioManager::summonSound)) << "its first frame";
    EXPECT_EQ(Orbs(), 0u);
    std::vector<int> summons, orbs;
    size_t last = 0;
    for (int frame = 1; frame <= 240; ++frame) {
        Frame();
        if (Played(&AudioManager::summonSound)) summons.push_back(frame);
        // Created orbs, counted as they come (each lives at most 3 s).
        const size_t now = Orbs();
        // Only a rise marks a new orb. When one explodes the count drops and last follows it down,
        // ready for the next rise.
        if (now > last) orbs.push_back(frame);
        last = now;
    }
    ASSERT_GE(summons.size(), 2u);
    EXPECT_NEAR(summons[0], 90, 2);
    EXPECT_NEAR(summons[1], 180, 2);
    ASSERT_GE(orbs.size(), 2u);
    EXPECT_NEAR(orbs[0], 60, 2) << "a second after the first summon";
    EXPECT_NEAR(orbs[1], 150, 2);
}

// Exactly 10 already counts as out of range, while 9.9 is inside. In 200 frames a spawner in range
// would have made orbs at about 60 and 150.
TEST_F(SpawnerTest, OutOfRangeItSummonsNothing) {
    StillPlayer({10, 0});
    SpawnerAt({0, 0});
    Frame(200);
    EXPECT_EQ(Orbs(), 0u);
}

// The second hit lands within about five frames of the summon, far short of the 60 an orb takes,
// so one is still pending then. The 120 frames at the end would have let it appear.
TEST_F(SpawnerTest, TheSecondHitSwitchesItOffAndCancelsTheSummonUnderWay) {
    SoundBank();
    StillPlayer({5, 0});
    game::FollowerSpawner* s = SpawnerAt({0, 0});
    Frame();  // a summon is under way
    Zone("Arrow", {-0.2f, 0.4f}, {0.2f, 0.6f});
    Frame(2);
    EXPECT_EQ(s->health(), 1);
    EXPECT_TRUE(spawner->activeSelf());
    Zone("Sword", {-0.2f, 0.8f}, {0.2f, 1.0f});
    Frame(2);
    EXPECT_FALSE(spawner->activeSelf()) << "switched off, not destroyed";
    EXPECT_TRUE(Alive(spawner));
    EXPECT_EQ(Count("SpawnerRemains"), 1u);
    EXPECT_TRUE(Played(&AudioManager::mediumHitSound));
    Frame(120);
    EXPECT_EQ(Orbs(), 0u) << "the pending summon never came";
}

// The position straight above is tried right after the unmirrored one, so the spawner has to turn
// for it and cannot pass on a leftover state.
TEST_F(SpawnerTest, IsMirroredWhileThePlayerIsAtOrLeftOfIt) {
    engine::GameObject* player = StillPlayer({-15, 0});  // out of range: it turns every frame
    SpawnerAt({0, 0});
    Frame();
    EXPECT_LT(spawner->transform.localScale.x, 0);
    player->transform.localPosition = {15, 0, 0};
    Frame();
    EXPECT_GT(spawner->transform.localScale.x, 0);
    player->transform.localPosition = {0, 15, 0};
    Frame();
    EXPECT_LT(spawner->transform.localScale.x, 0) << "straight above counts as left";
}

// Orbs stripped of their explosion live on, so each stays a distinct entry in the set. Messages
// may not outnumber those orbs; one a frame would soon exceed them.
TEST_F(SpawnerTest, OrbsWithoutAnExplosionSayItOnceEachNamingThemselvesNotOnceAFrame) {
    Ground(-20, 20);
    StillPlayer({6, 0});
    SpawnerAt({0, 0})->spawnDelay = 0.5f;
    engine::Log::ClearCapture();
    // The orbs it makes are stripped of their explosion as they appear, and they all come within a unit.
    std::set<const game::BlackOrbFollower*> seen;
    for (int i = 0; i < 300; ++i) {
        Frame();
        for (auto* orb : world->FindObjectsOfType<game::BlackOrbFollower>()) {
            orb->explosion = {};
            seen.insert(orb);
        }
    }
    size_t said = 0;
    for (const auto& line : engine::Log::Captured()) {
        if (line.text.find("There is no explode!") == std::string::npos) continue;
        ++said;
        EXPECT_NE(line.text.find("BlackOrbFollower"), std::string::npos) << line.text;
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_GE(said, 1u);
    EXPECT_LE(said, seen.size());
}

struct BlackOrbCase {
    const char* tag;
    bool breaks;
};

class BlackOrbStruck : public OrbTest, public ::testing::WithParamInterface<BlackOrbCase> {};

// The orb is switched off, not destroyed, so it can still be asked for its state. Unlike the
// follower, it ignores an Enemy body.
TEST_P(BlackOrbStruck, ShattersAtTheFirstStrike) {
    StillPlayer({40, 0});
    engine::Ref<engine::GameObject> orb = Spawn("BlackOrb", {0, 0});
    Frame();
    Zone(GetParam().tag, {-0.3f, -0.3f}, {0.3f, 0.3f});
    Frame(2);
    EXPECT_EQ(!orb->activeSelf(), GetParam().breaks);
    EXPECT_EQ(Count("BlackOrbBreakEffect"), GetParam().breaks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Tags, BlackOrbStruck,
                         ::testing::Values(BlackOrbCase{"Sword", true}, BlackOrbCase{"Arrow", true},
                                           BlackOrbCase{"Damager", false}, BlackOrbCase{"Enemy", false}),
                         [](const auto& test) { return std::string(test.param.tag); });

class OrbAgainstTheHero : public HeroWorld {};

TEST_F(OrbAgainstTheHero, AnOrbChasesTheRunningPlayerDownExplodesAndCostsAHeart) {
    Ground(-60, 60);
    Hero({0, 0});
    const int before = Hearts();
    // Ahead and above: it steers down onto the player running at it.
    engine::Ref<engine::GameObject> orb = Spawn("BlackOrbFollower", {9, 4});
    held["Horizontal"] = 1;
    const int frames = RunUntil([&] { return !Alive(orb); }, 240);
    // Checked first, since a result of 0 or less would slip through the next check.
    ASSERT_GT(frames, 0);
    EXPECT_LT(frames, 180) << "it caught up before its 3 s fuse";
    engine::GameObject* blast = FindNamed("OrbExplosionEffect");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT((At(blast) - At(hero)).Length(), 2.5f) << "by the player";
    // Gives the blast some frames to touch the player before hearts are read.
    Run(10);
    EXPECT_LT(Hearts(), before);
}

}  // namespace
}  // namespace enemy_test
