// The first boss in its arena (level 10) with the real player: the fight waits for the player at the gate,
// runs its attack cycle in order with the warlord's clip-driven leap, counts every strike on its bar, throws
// volleys only in the second half, opens the exit the moment it is beaten, and carries on through a death
// and a revive at the checkpoint.
#include <set>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISlider.h"
#include "game/bosses/BossOne.h"
#include "game/bosses/Shuriken.h"
#include "tests/game/bosses/BossArena.h"

namespace boss_test {
namespace {

using engine::Vec2;

constexpr Vec2 kHome{60, 3};     // where the warlord waits and throws
constexpr Vec2 kCentre{55, 3};   // where he lands and kneels
constexpr Vec2 kGate{40.5f, 3};  // the battle activator at the arena's mouth
constexpr Vec2 kCheckpoint{31.5f, 3};

// Every test starts from a freshly loaded level with the fight not yet begun; nothing happens
// until EnterArena or a strike.
class FirstBoss : public BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        Load("level10", "Warlord", {"lightAttack"});
        boss = body->GetComponent<game::BossOne>();
        ASSERT_NE(boss, nullptr);
    }
    // This and Strike below hide the base versions of the same name, so the tests give neither the
    // arena's points nor the reach.
    void EnterArena() { BossArena::EnterArena(kCheckpoint, kGate); }
    void Strike(const char* tag = "Sword") { BossArena::Strike(tag, 1); }
    // Runs the fight and notes each state the warlord enters, with the seconds since the player walked in.
    struct Entry {
        std::string state;
        float at;
    };
    // Samples the state once a frame and notes only changes: the state at the start is not listed,
    // and one entered and left within a single frame would be missed. Times count from enteredAt,
    // not from the call, so a watch begun late still gives times within the fight. The added 0.5
    // rounds to the nearest frame: 9.2 s are 552 frames.
    std::vector<Entry> Watch(float seconds) {
        std::vector<Entry> entries;
        std::string last = State(body);
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            Run(1);
            // The assignment inside the entry also makes the new state the one that the next
            // frames are compared with.
            if (State(body) != last) entries.push_back({last = State(body), Now() - enteredAt});
        }
        return entries;
    }
    size_t Shurikens() const { return world->FindObjectsOfType<game::Shuriken>().size(); }

    game::BossOne* boss = nullptr;
};

TEST_F(FirstBoss, WaitsWithItsBarHiddenAndTheExitShutUntilThePlayerWalksIn) {
    // Longer than the one second between entering and the first shot, so a fight that started by
    // itself would show here.
    RunSeconds(3);
    EXPECT_EQ(State(body), "idle");
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(exitZone->activeSelf());
    EXPECT_EQ(slider().value, 20);
    EnterArena();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(gate->activeSelf()) << "the gate goes, so the fight starts once";
}

TEST_F(FirstBoss, CyclesShotJumpFallRecoveryAndPullInAFixedOrder) {
    EnterArena();
    // Just long enough for the second shot, which comes at 1 + 8 = 9 s, and too short for the jump
    // after it.
    const std::vector<Entry> entries = Watch(9.2f);
    std::vector<std::string> order;
    for (const Entry& e : entries) order.push_back(e.state);
    EXPECT_EQ(order, (std::vector<std::string>{"shot", "jump", "fall", "slam", "recover", "pull", "walkBack", "idle",
                                               "shot"}));
    // An assert and not an expect, because the lines below index into the list.
    ASSERT_EQ(entries.size(), 9u);
    // The times add up from the entry: shot at 1 s, jump at 2, fall at 3, pull at 6, next shot at
    // 9. Two frames of tolerance allow for timers and state changes landing on frame borders.
    EXPECT_NEAR(entries[0].at, 1.0f, 2 * kFrame) << "the first shot comes restartTime after the player walks in";
    EXPECT_NEAR(entries[2].at, 3.0f, 2 * kFrame) << "the fall: 1 s of shot and jumpTime later";
    EXPECT_NEAR(entries[5].at, 6.0f, 2 * kFrame) << "the pull, recoveryTime after the fall";
    EXPECT_NEAR(entries[8].at - entries[0].at, 8.0f, 2 * kFrame) << "a cycle lasts 1 + 1 + 1 + 3 + 2 s";
}

TEST_F(FirstBoss, TheLeapLeavesTheWarlordKneelingInTheMiddleAndThePullTakesHimHome) {
    EXPECT_NEAR(At(body).x, kHome.x, 1e-4f);
    EnterArena();
    // RunUntil gives -1 when the condition is not met within the given number of frames, so a
    // result above 0 means the state was reached.
    ASSERT_GT(RunUntil([&] { return State(body) == "recover"; }, 600), 0);
    RunSeconds(1);  // kneeling: the clip's move stays where the fall ended
    EXPECT_NEAR(At(body).x, kCentre.x, 1e-3f);
    EXPECT_NEAR(At(body).y, kCentre.y, 1e-3f);
    ASSERT_GT(RunUntil([&] { return State(body) == "idle"; }, 600), 0);
    EXPECT_NEAR(At(body).x, kHome.x, 1e-3f);
    EXPECT_NEAR(At(body).y, kHome.y, 1e-3f);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // He is already idle here, so waiting for idle alone would be met at once; the shot has to
        // come first for a whole cycle to pass. A small offset left by each leap would add up over
        // the three rounds.
        ASSERT_GT(RunUntil([&] { return State(body) == "shot"; }, 600), 0);
        ASSERT_GT(RunUntil([&] { return State(body) == "idle"; }, 600), 0);
    }
    EXPECT_NEAR(At(body).x, kHome.x, 1e-3f) << "cycle after cycle he comes back to the same place";
}

TEST_F(FirstBoss, TheLandingSplashesTheFloorOnlyWhileHeLives) {
    engine::GameObject* wave = FindNamed("Wave");
    ASSERT_NE(wave, nullptr);
    EnterArena();
    // 360 frames are 6 s, and the fall comes at about 3 s.
    EXPECT_GT(RunUntil([&] { return wave->activeSelf(); }, 360), 0) << "the floor splashes where he lands";
    ASSERT_GT(RunUntil([&] { return State(body) == "idle"; }, 600), 0);
    // Health is set directly, with no strike, so the cycle keeps running and only the splash has
    // to stay away.
    boss->health = 0;
    // -1 means never in 10 s, which is longer than the 8 s cycle and so includes another fall.
    EXPECT_EQ(RunUntil([&] { return wave->activeSelf(); }, 600), -1);
}

TEST_F(FirstBoss, WalkingOutAndBackInStartsNoSecondFight) {
    EnterArena();
    const float firstEntry = enteredAt;
    RunSeconds(0.5f);
    // Between the checkpoint at 31.5 and the gate at 40.5, so outside the arena again.
    PutPlayer({34, 3});
    RunSeconds(1);
    PutPlayer(kGate);
    enteredAt = firstEntry;
    std::vector<float> shots;
    // The watch begins about 1.5 s after the first entry, when the first shot is already under way
    // and so not listed. Up to about 10.5 s only the shot at 9 s is due; a second fight started by
    // the return would add one at about 2.5 s.
    for (const Entry& e : Watch(9))
        if (e.state == "shot") shots.push_back(e.at);
    ASSERT_EQ(shots.size(), 1u) << "one cycle in 8 s";
    EXPECT_NEAR(shots[0], 9.0f, 2 * kFrame) << "the second shot of the first fight, on time";
}

TEST_F(FirstBoss, TheRealSwordCostsOnePointAStrikeAndLowersTheBar) {
    // The player is put next to him without passing the gate, so the fight has not begun and he
    // stays at home while the swings land.
    PutPlayer(kHome - Vec2{1.6f, 0});  // in reach of the sword, clear of his body
    for (int i = 0; i < 3; ++i) Swing();
    EXPECT_EQ(boss->health, 17);
    EXPECT_EQ(slider().value, 17);
    // 17 of 20 is 0.85, which also fixes the bar's range at 0 to 20.
    EXPECT_NEAR(slider().normalizedValue(), 0.85f, 1e-5f);
}

struct HurtingTag {
    const char* tag;
    int cost;
};
// GoogleTest finds this by its name and prints the tag in a failure message instead of the raw
// bytes of the struct.
void PrintTo(const HurtingTag& h, std::ostream* os) { *os << h.tag; }

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second base.
class FirstBossTags : public FirstBoss, public ::testing::WithParamInterface<HurtingTag> {};

// Nobody has entered the arena, so this also shows that hits count before the fight starts.
TEST_P(FirstBossTags, HurtOnlyWhenTheyShould) {
    Strike(GetParam().tag);
    EXPECT_EQ(boss->health, 20 - GetParam().cost);
    EXPECT_EQ(slider().value, 20 - GetParam().cost);
}

// The zero rows are tags that may touch him without costing health. The tag becomes part of the
// test's name, so it must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, FirstBossTags,
                         ::testing::Values(HurtingTag{"Sword", 1}, HurtingTag{"Arrow", 1}, HurtingTag{"Damager", 1},
                                           HurtingTag{"Enemy", 0}, HurtingTag{"Player", 0}),
                         [](const auto& test) { return std::string(test.param.tag); });

TEST_F(FirstBoss, TwoQuickHitsEachCostAPointAndTheFlashEndsWithTheFirst) {
    auto* sprite = body->GetComponent<engine::SpriteRenderer>();
    Strike();
    EXPECT_EQ(sprite->color, engine::Color::Black());
    RunSeconds(0.2f);
    Strike();
    EXPECT_EQ(boss->health, 18);
    EXPECT_EQ(sprite->color, engine::Color::Black());
    // About 0.55 s after the first hit but only about 0.3 s after the second. White here means the
    // second hit neither restarts nor prolongs the flash.
    RunSeconds(0.3f);  // the first flash's 0.5 s are over
    EXPECT_EQ(sprite->color, engine::Color::White());
}

TEST_F(FirstBoss, TheLastHitHidesTheBarAndOpensTheExitAtOnce) {
    EnterArena();
    // Each strike takes two frames, so all twenty fit into about 0.7 s, before the first shot at 1
    // s. Nineteen leave him one point, with the bar still up and the exit shut.
    for (int i = 0; i < 19; ++i) Strike();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(exitZone->activeSelf());
    Strike();
    EXPECT_EQ(boss->health, 0);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(exitZone->activeSelf()) << "no clip event is needed to open the exit";
    // The flag is set with the hit itself; the death state may follow some frames later, hence the
    // wait below.
    EXPECT_TRUE(body->GetComponent<engine::Animator>()->GetBool("Dead"));
    ASSERT_GT(RunUntil([&] { return State(body) == "death"; }, 600), 0);
    EXPECT_FALSE(body->GetComponent<engine::BoxCollider2D>()->enabled()) << "the fallen warlord blocks no one";
    // Longer than a whole cycle, so every request the cycle makes of the animator comes up at
    // least once while he lies there.
    RunSeconds(10);
    EXPECT_EQ(State(body), "death") << "he stays down whatever the cycle goes on asking";
    EXPECT_TRUE(exitZone->activeSelf());
    // Health must stay at 0 and not fall to -1, and the bar must not come back.
    Strike();
    EXPECT_EQ(boss->health, 0) << "the fallen warlord takes no more hits";
    EXPECT_FALSE(bar->activeSelf());
}

struct VolleyCase {
    const char* name;
    int health;
    size_t shurikens;
};
void PrintTo(const VolleyCase& v, std::ostream* os) { *os << v.name; }

class FirstBossVolleys : public FirstBoss, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(FirstBossVolleys, ComeOnlyInTheSecondHalf) {
    // Set before the player enters, so the first shot already sees this health.
    boss->health = GetParam().health;
    EnterArena();
    ASSERT_GT(RunUntil([&] { return State(body) == "jump"; }, 300), 0);  // the throw is behind him
    EXPECT_EQ(Shurikens(), GetParam().shurikens);
}

// 11 and 10 lie on either side of the limit, half of the full 20: the volley starts at exactly
// half. At 0 there is none, though the cycle still runs on to the jump that the test waits for.
INSTANTIATE_TEST_SUITE_P(Table, FirstBossVolleys,
                         ::testing::Values(VolleyCase{"FullHealth", 20, 0}, VolleyCase{"Eleven", 11, 0},
                                           VolleyCase{"Ten", 10, 5}, VolleyCase{"One", 1, 5},
                                           VolleyCase{"Beaten", 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FirstBoss, ShurikensFlyStraightToTheirPointsHitThereAndGo) {
    boss->ThrowShurikens();  // full health: nothing
    EXPECT_EQ(Shurikens(), 0u);
    boss->health = 10;
    // Called directly, so the volley needs neither the gate nor the shot state.
    boss->ThrowShurikens();
    Run(1);
    auto volley = world->FindObjectsOfType<game::Shuriken>();
    ASSERT_EQ(volley.size(), 5u);
    std::set<float> xs;
    for (auto* s : volley) xs.insert(s->destination.x);
    EXPECT_EQ(xs.size(), 5u) << "each flies to a point of its own";
    // The shurikens start at his place on the right, so the smallest destination x is the longest
    // flight and leaves room to measure the speed before it arrives.
    game::Shuriken* farthest = volley.front();
    for (auto* s : volley)
        if (s->destination.x < farthest->destination.x) farthest = s;
    const Vec2 start = At(farthest->gameObject());
    // Six frames are 0.1 s, which at 20 units a second makes 2 units.
    Run(6);
    EXPECT_NEAR((At(farthest->gameObject()) - start).Length(), 20 * 6 * kFrame, 1e-3f) << "20 units a second";
    // A Ref, because the object is destroyed before the last check.
    engine::Ref<engine::GameObject> last = farthest->gameObject();
    ASSERT_GT(RunUntil([&] { return farthest->arrived(); }, 120), 0);
    EXPECT_NEAR((At(last.get()) - farthest->destination).Length(), 0, 1e-4f) << "never past its point";
    EXPECT_EQ(State(last.get()), "hit");
    // 0.45 s after arriving it must still be there; the 0.1 s below takes it to 0.55 s, past the
    // half second.
    RunSeconds(0.45f);
    EXPECT_TRUE(Alive(last));
    RunSeconds(0.1f);
    EXPECT_FALSE(Alive(last)) << "half a second of its hit, then gone";
}

TEST_F(FirstBoss, AShurikenAlreadyOnItsPointHitsAtOnce) {
    engine::GameObject* s = Spawn("Shuriken", {50, 5});
    // Start and destination are the same point, so there is no direction to fly in. Dividing by
    // that zero length would spoil the position, which the check on x would show.
    s->GetComponent<game::Shuriken>()->destination = {50, 5};
    Run(2);
    EXPECT_EQ(State(s), "hit");
    EXPECT_NEAR(At(s).x, 50, 1e-6f);
}

TEST_F(FirstBoss, ADeathMidFightAndARevivalAtTheCheckpointResumeTheSameFight) {
    EnterArena();
    Strike();
    Strike();
    RunSeconds(1);
    // A little over a second after the entry he is still in his shot at home, so the player dies
    // on him there. The helper leaves the player at the checkpoint.
    DieOnTheBossAndRevive(At(body));
    EXPECT_NEAR(PlayerAt().x, kCheckpoint.x, 0.5f) << "back at the checkpoint before the arena";
    EXPECT_EQ(boss->health, 18) << "the fight resumes where it was";
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(gate->activeSelf());
    std::set<std::string> seen;
    // 9 s are longer than the 8 s cycle, so both states must be entered again whatever point the
    // cycle had reached at the revival.
    for (const Entry& e : Watch(9)) seen.insert(e.state);
    EXPECT_TRUE(seen.count("shot") && seen.count("recover")) << "the cycle goes on";
}

TEST_F(FirstBoss, APauseHoldsTheWholeFight) {
    EnterArena();
    ASSERT_GT(RunUntil([&] { return State(body) == "jump"; }, 300), 0);
    // Ten frames into a jump of about a second, so he is held in the middle of a move and not at
    // its end.
    Run(10);
    const Vec2 before = At(body);
    const float stateTime = body->GetComponent<engine::Animator>()->stateTime();
    world->time().timeScale = 0;
    // Five seconds of frames would carry him well past the jump if either the cycle's timers or
    // the animator ran on real time.
    RunSeconds(5);
    EXPECT_EQ(At(body), before);
    EXPECT_EQ(State(body), "jump");
    // Compared exactly: at a time scale of 0 not even a rounding error may be added.
    EXPECT_EQ(body->GetComponent<engine::Animator>()->stateTime(), stateTime);
    world->time().timeScale = 1;
    // About 50 frames of the jump are left, so the fall has to come within 120; the cycle goes on
    // from where it was held.
    EXPECT_GT(RunUntil([&] { return State(body) == "fall"; }, 120), 0);
}

}  // namespace
}  // namespace boss_test
