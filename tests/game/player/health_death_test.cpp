// Death and revival through the real engine loop: a dead player takes no action and keeps none for after the
// revive, a run ends once however many hazards the body meets, and a fall out of the level ends like a pit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CombatWorld.h"
#include "engine/services/Analytics.h"

namespace {

using player_test::CombatWorld;

struct DeathCapture : engine::AnalyticsSink {
    std::vector<std::string> events;
    void Record(const engine::AnalyticsEvent& e) override { events.push_back(e.name); }
    int Deaths() const { return static_cast<int>(std::count(events.begin(), events.end(), "player_dead")); }
};

// A level with its manager and checkpoint controller, every ability owned, analytics recorded, and the
// player with the given number of hearts left of its three.
struct Level : CombatWorld {
    explicit Level(int hearts) {
        analytics->AddSink(capture);
        engine::Services::SetAnalytics(analytics);
        Own({"lightAttack", "heavyAttack", "bow", "doubleJump"});
        manager = MakeLevelManager();
        Block({-40, -1}, {40, 0});
        Spawn({0, 0}, [&](game::Player&) { checkpoints = MakeCheckpointController(); });
        Frame(3);
        game::Player::currentHealth = hearts;
    }
    std::shared_ptr<engine::Analytics> analytics = std::make_shared<engine::Analytics>();
    std::shared_ptr<DeathCapture> capture = std::make_shared<DeathCapture>();
    game::GameManager* manager = nullptr;
    game::CheckpointController* checkpoints = nullptr;
};

struct DeadInputCase {
    const char* name;
    const char* button;
    int heldFrames;
};

class DeadPlayer : public ::testing::TestWithParam<DeadInputCase> {};

TEST_P(DeadPlayer, TakesNoActionAndKeepsNoneForTheRevive) {
    const DeadInputCase& k = GetParam();
    Level w(1);
    engine::GameObject* spikes = w.Zone({0, 0.7f}, {1, 1}, "Damager", "Enemy");
    w.Frame();
    ASSERT_TRUE(w.player->isDead);
    w.world.Destroy(spikes);
    w.Frame(70);  // the hurt moment is over too

    w.Hold(k.button, k.heldFrames);
    const game::Player& p = *w.player;
    EXPECT_EQ(p.velocity.y, 0) << "no upward speed on the dead body";
    EXPECT_FALSE(p.swordHitbox->activeSelf());
    EXPECT_FALSE(p.launchSwordHitbox->activeSelf());
    EXPECT_FALSE(p.attacking || p.launchAttacking || p.shooting || p.pullingBow);
    EXPECT_EQ(game::PlayerInput::jumpPressedRemember, 0);

    w.checkpoints->ReviveFromCheckpointRewarded();
    w.Frame(20);
    EXPECT_FALSE(w.player->isDead);
    EXPECT_TRUE(w.grounded()) << "the revived player does not shoot up";
    EXPECT_NEAR(w.feet().y, 0, 1e-3);
    EXPECT_FALSE(p.swordHitbox->activeSelf());
    EXPECT_TRUE(p.canGetDamage);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DeadPlayer,
                         ::testing::Values(DeadInputCase{"Jump", "Jump", 1}, DeadInputCase{"HeldJump", "Jump", 30},
                                           DeadInputCase{"Attack", "Attack", 1},
                                           DeadInputCase{"HeavyAttack", "LaunchAttack", 1},
                                           DeadInputCase{"Bow", "Shot", 30}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerDeath, ADeathIsReportedOnceWhenTheBodyMeetsMoreHazards) {
    // One heart, a pit's dead zone above spikes: the fall ends the run, then the spikes meet the body.
    Level w(1);
    w.Zone({6, 0.5f}, {1, 2}, "DeadZone");
    w.Zone({6, 0.5f}, {1, 2}, "Damager", "Enemy");
    w.Device("Horizontal", 1);
    ASSERT_GT(w.FramesUntil([] { return game::GameManager::IsGameOver(); }, 120), 0);
    w.Device("Horizontal", 0);
    const float stoppedAt = w.feet().x;
    w.Frame(120);
    EXPECT_EQ(w.capture->Deaths(), 1);
    EXPECT_TRUE(w.player->isDead) << "the run is over and the body cannot move on";
    EXPECT_NEAR(w.feet().x, stoppedAt, 1e-5);
}

TEST(PlayerDeath, AFallOutOfTheLevelEndsLikeAPit) {
    struct Case {
        int hearts;
        bool runEnds;
    } cases[] = {{1, true}, {3, false}};
    for (const Case& c : cases) {
        // The ground ends at x = 40: beyond it there is no dead zone, only empty space.
        Level w(c.hearts);
        w.player->transform().localPosition = {45, 0, 0};
        const auto fellOut = [&] { return game::GameManager::IsGameOver() || game::Player::currentHealth != c.hearts; };
        ASSERT_GT(w.FramesUntil(fellOut, 600), 0) << c.hearts << " hearts: it fell for ever";
        EXPECT_EQ(game::GameManager::IsGameOver(), c.runEnds) << c.hearts;
        EXPECT_EQ(w.player->isDead, c.runEnds) << c.hearts;
        if (!c.runEnds) {
            EXPECT_EQ(game::Player::currentHealth, 2) << "a heart for the fall";
            EXPECT_NEAR(w.feet().x, 0, 0.5f) << "back at the start";
        }
        EXPECT_GT(w.feet().y, -1 - 2 * 5.6f - 3) << "the fall ends a screen under the ground";
    }
}

}  // namespace
