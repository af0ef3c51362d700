// The light sword attack through the real engine loop: its 0.2 s window, what it refuses, and the strikes its
// hitboxes hand to enemies by message, with the launch direction.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CombatWorld.h"
#include "engine/core/Errors.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "game/player/AttackHit.h"

namespace {

using player_test::CombatWorld;

engine::GameObject* Hitbox(CombatWorld& w) { return w.player->swordHitbox.get(); }
engine::GameObject* LaunchHitbox(CombatWorld& w) { return w.player->launchSwordHitbox.get(); }

TEST(CombatSword, LightAttackOpensTheSwordWindowFor0_2Seconds) {
    CombatWorld w;
    w.Own({"lightAttack"});
    game::Player& p = w.StandingAt(0);
    ASSERT_TRUE(p._lightAttack);
    ASSERT_NE(Hitbox(w), nullptr);
    EXPECT_FALSE(Hitbox(w)->activeSelf()) << "the hitbox is out only during a swing";
    EXPECT_EQ(Hitbox(w)->tag, "Sword");
    // Made counts the effects since it was last asked, so this call drops earlier ones and the
    // check after the press sees only the slash.
    w.Made("AttackEffect");

    w.Device("Attack", 1);
    w.Frame();
    w.Device("Attack", 0);
    EXPECT_TRUE(p.attacking);
    EXPECT_FALSE(p.canGetDamage);
    EXPECT_TRUE(Hitbox(w)->activeSelf());
    EXPECT_EQ(w.Made("AttackEffect"), 1) << "the slash";
    EXPECT_EQ(p.animator->currentStateName(), "attack");
    auto* swing = CombatWorld::Sound(&game::AudioManager::swingSound);
    ASSERT_NE(swing, nullptr);
    EXPECT_TRUE(swing->IsPlaying());
    EXPECT_FLOAT_EQ(swing->source().Pitch(), 1.3f);
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeAmplitude, 2);
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeFrequency, 1);

    // The window is 0.2 s of game time: 12 frames, with the frame the swing began on.
    int open = 1;
    // The count starts at 1 because the hitbox is already out after the press frame, and it grows
    // only while the hitbox is still out after a further frame. A sword put away in the 13th frame
    // therefore gives 12. The limit of 60 ends the loop if the hitbox never goes away.
    while (Hitbox(w)->activeSelf() && open < 60) {
        w.Frame();
        if (Hitbox(w)->activeSelf()) ++open;
    }
    EXPECT_GE(open, 12);
    EXPECT_LE(open, 13);
    EXPECT_FALSE(p.attacking);
    EXPECT_TRUE(p.canGetDamage);
    EXPECT_FALSE(LaunchHitbox(w)->activeSelf());
}

// Strikes come at most one pause apart (startTimeBtwAttack, 0.3 s: 18 frames); a press in the very frame the
// pause ends is taken, one a frame earlier is not.
TEST(CombatSword, APressExactlyOnePauseAfterTheLastStrikesAgain) {
    for (const int gap : {17, 18}) {
        SCOPED_TRACE(gap);
        CombatWorld w;
        w.Own({"lightAttack"});
        w.StandingAt(0);
        w.Made("AttackEffect");
        w.Tap("Attack");
        ASSERT_EQ(w.Made("AttackEffect"), 1);
        // The second press is itself the last frame of the gap, so only gap - 1 idle frames run
        // here. For 18 that is 17 idle frames and a press at 0.3 s; for 17 the press comes at
        // about 0.283 s and is dropped.
        for (int i = 1; i < gap; ++i) w.Frame();
        w.Tap("Attack");
        EXPECT_EQ(w.Made("AttackEffect"), gap == 18 ? 1 : 0);
    }
}

// The refusing state is the only thing that varies: the first case owns nothing, the second owns
// the sword but is busy with the bow. The flag, the hitbox, the hurt protection, the effect and
// the animation are all checked, so a refusal that does half a swing fails.
TEST(CombatSword, RefusedAttacksChangeNothingAndClearTheAttackFlag) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> owned;
        void (*before)(CombatWorld&);  // brings the player into the state that refuses
    } cases[] = {
        {"without the ability", {}, [](CombatWorld&) {}},
        {"while drawing the bow", {"lightAttack", "bow"},
         [](CombatWorld& w) {
             w.Device("Shot", 1);
             w.Frame(5);
             ASSERT_TRUE(w.player->shooting);
         }},
    };
    for (const Case& c : cases) {
        CombatWorld w;
        w.Own(c.owned);
        game::Player& p = w.StandingAt(0);
        // Runs after the player is standing, since drawing the bow needs a player, and before the
        // effect count is reset, so nothing made on the way into the state is counted.
        c.before(w);
        w.Made("AttackEffect");
        p.attacking = true;  // a refused press clears the flag at once, whatever set it
        w.Device("Attack", 1);
        w.Frame();
        EXPECT_FALSE(p.attacking) << c.what;
        EXPECT_FALSE(Hitbox(w)->activeSelf()) << c.what;
        EXPECT_TRUE(p.canGetDamage) << c.what;
        EXPECT_EQ(w.Made("AttackEffect"), 0) << c.what;
        EXPECT_NE(p.animator->currentStateName(), "attack") << c.what;
    }
}

// The attacking flag and the swing's timed sequence are separate: a refused press clears the flag,
// while the hitbox and the hurt protection last until the first swing runs out.
TEST(CombatSword, ASecondPressDuringASwingIsRefusedAndClearsTheFlagAtOnce) {
    CombatWorld w;
    w.Own({"lightAttack"});
    w.StandingAt(0);
    game::Player& p = *w.player;
    w.input->startTimeBtwAttack = 0;  // every press reaches the player
    w.Tap("Attack");
    w.Frame(3);
    ASSERT_TRUE(p.attacking);
    w.Made("AttackEffect");
    // This press comes four frames after the first. With the usual pause of 18 frames it would not
    // reach the player at all, and the flag would stay set.
    w.Tap("Attack");
    EXPECT_FALSE(p.attacking) << "refused, and the flag is cleared";
    EXPECT_EQ(w.Made("AttackEffect"), 0);
    EXPECT_TRUE(Hitbox(w)->activeSelf()) << "the first swing goes on";
    EXPECT_FALSE(p.canGetDamage);
    // Counting the press frame, the swing is now about 15 frames old, past its window of 12 to 13.
    w.Frame(10);
    EXPECT_FALSE(Hitbox(w)->activeSelf());
    EXPECT_TRUE(p.canGetDamage);
}

TEST(CombatSword, NoSwingWhileWallSliding) {
    CombatWorld w;
    w.Own({"lightAttack"});
    w.Block({-20, -1}, {20, 0});
    w.SlideWall({2, 0}, {3, 20});
    w.Spawn({1.6f, 10});
    w.Device("Horizontal", 1);
    // "Horizontal" stays held from here to the end, so the player keeps pressing against the wall
    // when the attack button goes down.
    ASSERT_GT(w.FramesUntil([&] { return w.player->wallSliding; }, 120), 0);
    w.Frame(5);
    ASSERT_TRUE(w.player->wallSliding);
    w.Tap("Attack");
    EXPECT_FALSE(w.player->attacking);
    EXPECT_FALSE(Hitbox(w)->activeSelf());
}

TEST(CombatSword, TheBowCannotBeDrawnDuringASwing) {
    CombatWorld w;
    w.Own({"lightAttack", "bow"});
    game::Player& p = w.StandingAt(0);
    w.Tap("Attack");
    ASSERT_TRUE(p.attacking);
    w.Device("Shot", 1);
    // Three frames lie well inside the 12 frame swing, so the bow is refused by the swing and not
    // merely drawn late.
    w.Frame(3);
    EXPECT_FALSE(p.pullingBow);
    EXPECT_FALSE(p.shooting);
    EXPECT_FLOAT_EQ(p.shotForce, 0);
    // The same value that is expected after a bow is put down: a refused draw must not leave wall
    // sliding blocked.
    EXPECT_TRUE(p.canWallslide);
}

// A sword swing at an enemy on either side: the hitboxes message only the kind they were set up for, with 1
// when the player stands left of it (push towards +x) and 0 otherwise.
TEST(CombatSword, SwingSendsHitWithTheLaunchDirectionToTheEnemyKindItStrikes) {
    struct Case {
        const char* kind;
        bool enemyOnTheRight;
        const char* button;
        const char* message;
        int launchDirection;
    } cases[] = {
        {"Jumper", true, "Attack", "Hit", 1},
        {"Jumper", false, "Attack", "Hit", 0},
        {"Ninja", true, "Attack", "Hit", 1},
        {"CallistoContoller", false, "Attack", "Hit", 0},
        {"Jumper", true, "LaunchAttack", "LaunchHit", 1},
        {"Ninja", false, "LaunchAttack", "LaunchHit", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.button + (c.enemyOnTheRight ? " on the right" : " on the left"));
        CombatWorld w;
        w.Own({"lightAttack", "heavyAttack"});
        w.StandingAt(0);
        const float side = c.enemyOnTheRight ? 1.0f : -1.0f;
        if (!c.enemyOnTheRight) {
            // The two frames of running turn the player but also move it, and the 30 idle frames
            // let it come to rest. That is why x is read only afterwards and the enemy is placed
            // relative to it.
            w.Device("Horizontal", -1);  // turn round
            w.Frame(2);
            w.Device("Horizontal", 0);
            w.Frame(30);
            ASSERT_FALSE(w.player->m_FacingRight);
        }
        const float x = w.feet().x;
        // Within the sword's reach, clear of the player's own box (so the enemy does not hurt the player).
        auto& enemy = w.Enemy({x + side * 1.1f, 0.6f}, c.kind);
        w.Frame(2);
        // The enemy has already been beside the player for two frames here, so any strike found
        // later comes from the swing and not from standing close.
        ASSERT_TRUE(enemy.strikes.empty());
        game::CameraShake::ShakeElapsedTime = 0;
        w.Tap(c.button);
        w.Frame(2);
        ASSERT_EQ(enemy.strikes.size(), 1u) << "one of the three components matches";
        EXPECT_EQ(enemy.strikes[0].message, c.message);
        EXPECT_EQ(enemy.strikes[0].launchDirection, c.launchDirection);
        EXPECT_EQ(enemy.TouchesBy("Sword"), 1) << "what the enemy saw touch it";
        // A swing alone sets 2 and 1, and a dash 3 and 1. Reading 7 and 3.5 therefore shows that
        // the strike's own shake replaced the one the attack began with.
        EXPECT_FLOAT_EQ(game::CameraShake::ShakeAmplitude, 7);
        EXPECT_FLOAT_EQ(game::CameraShake::ShakeFrequency, 3.5f);
        // Runs past the end of the 12 frame window, so a hitbox that struck again while it was
        // out, or as it was put away, would add a second entry.
        w.Frame(20);
        EXPECT_EQ(enemy.strikes.size(), 1u) << "one strike per swing";
    }
}

TEST(CombatSword, ObjectsOfNoEnemyKindOnlySeeTheSwordTouchThem) {
    CombatWorld w;
    w.Own({"lightAttack"});
    w.StandingAt(0);
    auto& lever = w.Enemy({1.1f, 0.6f}, "", true, "Untagged");
    w.Frame();
    game::CameraShake::ShakeElapsedTime = 0;
    w.Tap("Attack");
    w.Frame(2);
    EXPECT_TRUE(lever.strikes.empty()) << "no message without an enemy component";
    EXPECT_EQ(lever.TouchesBy("Sword"), 1) << "levers and walkers react to the tag themselves";
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeAmplitude, 2) << "only the swing's own shake, no strike's";
}

// Both attacks are started so that both swords are out at once. The player is then off for 30
// frames, longer than either 0.2 s sequence, and one frame after its return no sword, flag or hurt
// protection may be left over.
TEST(CombatSword, SwitchingThePlayerOffMidSwingPutsTheSwordAway) {
    CombatWorld w;
    w.Own({"lightAttack", "heavyAttack"});
    game::Player& p = w.StandingAt(0);
    w.Tap("Attack");
    w.Tap("LaunchAttack");
    ASSERT_TRUE(Hitbox(w)->activeSelf());
    ASSERT_TRUE(LaunchHitbox(w)->activeSelf());
    w.object->SetActive(false);
    w.Frame(30);
    w.object->SetActive(true);
    w.Frame();
    EXPECT_FALSE(Hitbox(w)->activeSelf());
    EXPECT_FALSE(LaunchHitbox(w)->activeSelf());
    EXPECT_FALSE(p.attacking);
    EXPECT_FALSE(p.launchAttacking);
    EXPECT_TRUE(p.canGetDamage);
}

TEST(CombatSword, AttackHitReadsItsKindByNameOrNumberAndRefusesOthers) {
    // This test uses a bare engine::World instead of a CombatWorld, so it registers the behaviours
    // itself before a scene file names "AttackHit" as a component type.
    game::RegisterBehaviours();
    engine::Log::ClearCapture();
    // The process id keeps test processes running at the same time from writing into each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("attack_hit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The kind is pasted into the JSON as it is, so the caller decides its type: "\"Ninja\""
    // becomes a JSON string and "1" a JSON number.
    auto scene = [&](const std::string& name, const std::string& kind) {
        const std::string path = (dir / (name + ".json")).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed to the loader.
        std::ofstream(path) << R"({"objects": [{"name": "Sword Hitbox", "components": [{"type": "AttackHit", )"
                            << R"("fields": {"attacksWhat": )" << kind << "}}]}]}";
        return path;
    };
    engine::World world;
    // A kind that is not accepted throws, so getting past these two loads is the real check that
    // both spellings work; the lookup after them only shows that at least one component exists.
    world.scenes().LoadNow({-1, "named", scene("named", "\"Ninja\"")});
    world.scenes().LoadNow({-1, "numbered", scene("numbered", "1")});
    EXPECT_NE(world.FindObjectOfType<game::AttackHit>(), nullptr);
    const std::string refused = scene("refused", "\"Crawler\"");
    try {
        world.scenes().LoadNow({-1, "refused", refused});
        ADD_FAILURE() << "loaded";
    } catch (const engine::LoadError& e) {
        // The message has to lead a level author to the mistake: it names the scene file, the
        // field and the kinds that would have been accepted.
        const std::string message = e.what();
        EXPECT_NE(message.find(refused), std::string::npos) << message;
        EXPECT_NE(message.find("field 'attacksWhat'"), std::string::npos) << message;
        EXPECT_NE(message.find("CallistoContoller, Jumper, Ninja"), std::string::npos) << message;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
