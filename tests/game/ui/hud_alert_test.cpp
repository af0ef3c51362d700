// The alert after the last orb: shown for two seconds of game time, hidden from the start, and held by a
// paused game.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/level/Orb.h"

namespace {

using game::UIManager;

class Alert : public hud_testing::HudLevel {
protected:
    bool Shown() { return hud().alert->activeSelf(); }
};

TEST_F(Alert, ItShowsForTwoSeconds) {
    LoadLevel();
    EXPECT_FALSE(Shown()) << "hidden as the level starts";
    EXPECT_EQ(TextOf("Alert Text"), "All orbs found: the exit is open!");
    UIManager::ShowAlert();
    EXPECT_TRUE(Shown());
    Seconds(1.95f);
    EXPECT_TRUE(Shown());
    Seconds(0.1f);
    EXPECT_FALSE(Shown());
}

TEST_F(Alert, ASecondAlertWithinTwoSecondsEndsWithTheFirst) {
    LoadLevel();
    UIManager::ShowAlert();
    Seconds(1);
    UIManager::ShowAlert();
    Seconds(1.05f);
    EXPECT_FALSE(Shown()) << "the first sequence hides it two seconds after the first call";
    Seconds(1);
    EXPECT_FALSE(Shown());
}

TEST_F(Alert, APausedGameHoldsIt) {
    LoadLevel();
    UIManager::ShowAlert();
    Seconds(1);
    world.time().timeScale = 0;
    Seconds(5);
    EXPECT_TRUE(Shown());
    world.time().timeScale = 1;
    Seconds(1.05f);
    EXPECT_FALSE(Shown());
}

// The last orb of a level opens the exit and calls the alert through the level manager.
TEST_F(Alert, TheLastOrbShowsIt) {
    LoadLevel();
    auto* orb = world.Instantiate(engine::TemplateRef{"Orb"}, {8, 2, 0});
    Frames();
    ASSERT_EQ(game::GameManager::current->orbsCountTotal, 1);
    EXPECT_EQ(TextOf("Orbs Text"), "0/1");
    game::GameManager::PlayerGrabbedOrb(orb->GetComponent<game::Orb>());
    EXPECT_EQ(TextOf("Orbs Text"), "1/1");
    EXPECT_TRUE(Shown());
}

}  // namespace
