// The level exit and the results menu.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "game/flow/LevelCompleteMenu.h"
#include "game/flow/WinZone.h"
#include "game/level/Orb.h"

namespace {

using game::GameManager;

class Exit : public flow_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        zone = Make<game::WinZone>("Exit");
        Frames();
    }
    game::WinZone* zone = nullptr;
};

TEST_F(Exit, OnlyThePlayersLayerWins) {
    zone->Entered(Toucher("Enemy", "Enemy"));
    zone->Entered(Toucher("Arrow", "Projectile"));
    zone->Entered(Toucher("Player", "Default"));
    EXPECT_FALSE(GameManager::IsGameOver());
    zone->Entered(Toucher("Untagged", "Player"));
    EXPECT_TRUE(GameManager::IsGameOver());
    EXPECT_TRUE(manager().won());
}

TEST_F(Exit, WithAnOrbLeftTheZoneWaitsForThePlayerToComeBack) {
    auto* orb = Make<game::Orb>("Orb");
    Frames();
    engine::GameObject& player = Toucher("Player", "Player");
    zone->Entered(player);
    EXPECT_FALSE(GameManager::IsGameOver());
    orb->Struck(Toucher("Sword"));
    zone->Entered(player);
    EXPECT_TRUE(manager().won());
}

TEST_F(Exit, TheResultsMenuStartsHiddenAndLeadsOnOrBack) {
    auto* menu = Make<game::LevelCompleteMenu>("Results");
    Frames();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    menu->Show();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    menu->MoveToNextLevel();
    Frames();
    EXPECT_EQ(world.scenes().activeSceneName(), "level2");

    menu = Make<game::LevelCompleteMenu>("Results");
    Frames();
    menu->MoveToMenu();
    Frames();
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
}

}  // namespace
