// Timed sequences that overlap: the end of a sword swing, a dash or a hurt moment switches off only what it
// switched on, and the player stays unhurtable until the last of them is over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CombatWorld.h"

namespace {

using player_test::CombatWorld;

struct OverlapCase {
    const char* name;
    // Starts the first sequence; then, some frames later, the second one.
    std::function<void(CombatWorld&)> first, second;
    int framesBetween;
    int checkAt;  // frames after the second began: the first is over, the second is not
    // The sword the second sequence brought out (null when it must be over by then).
    std::function<engine::GameObject*(CombatWorld&)> secondSword;
};

class OverlappingSequences : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlappingSequences, TheFirstEndLeavesTheSecondAlone) {
    const OverlapCase& k = GetParam();
    CombatWorld w;
    w.Own({"lightAttack", "heavyAttack"});
    w.StandingAt(0);
    w.input->startTimeBtwAttack = 0;  // every press reaches the player
    w.world.CreateObject("Level Manager")->AddComponent<game::GameManager>();
    w.Frame();

    k.first(w);
    w.Frame(k.framesBetween);
    k.second(w);
    engine::GameObject* sword = k.secondSword ? k.secondSword(w) : nullptr;
    if (sword) {
        ASSERT_TRUE(sword->activeSelf()) << "the second sequence began";
    }
    w.Frame(k.checkAt);
    EXPECT_FALSE(w.player->canGetDamage) << "still unhurtable";
    if (sword) {
        EXPECT_TRUE(sword->activeSelf()) << "the later sword is still out";
    }
    // Well after both.
    w.Frame(80);
    EXPECT_TRUE(w.player->canGetDamage);
    EXPECT_FALSE(w.player->swordHitbox->activeSelf());
    EXPECT_FALSE(w.player->launchSwordHitbox->activeSelf());
}

void Swing(CombatWorld& w) { w.Tap("Attack"); }
void Dash(CombatWorld& w) { w.Tap("LaunchAttack"); }
// A refused press clears the swing flag, so the next press starts a second swing inside the first.
void SecondSwing(CombatWorld& w) {
    w.Tap("Attack");
    w.Frame();
    w.Tap("Attack");
}
void Hurt(CombatWorld& w) {
    engine::GameObject* spikes = w.Zone({0, 0.7f}, {1, 1}, "Damager", "Enemy");
    w.Frame();
    ASSERT_EQ(game::Player::currentHealth, 2);
    w.world.Destroy(spikes);
}
engine::GameObject* LightSword(CombatWorld& w) { return w.player->swordHitbox.get(); }
engine::GameObject* HeavySword(CombatWorld& w) { return w.player->launchSwordHitbox.get(); }

INSTANTIATE_TEST_SUITE_P(
    Sequences, OverlappingSequences,
    ::testing::Values(OverlapCase{"SwingThenSwing", Swing, SecondSwing, 4, 9, LightSword},
                      OverlapCase{"SwingThenDash", Swing, Dash, 5, 9, HeavySword},
                      OverlapCase{"DashThenSwing", Dash, Swing, 5, 9, LightSword},
                      OverlapCase{"HurtThenSwing", Hurt, Swing, 2, 25, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
