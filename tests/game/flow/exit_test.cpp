// The level exit and the results menu.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/LevelCompleteMenu.h"
#include "game/flow/WinZone.h"
#include "game/level/Orb.h"

namespace {

using game::GameManager;

// The tests stand in for the physics by calling Entered() on the zone themselves, with touchers of
// chosen tag and layer. A win goes from the zone to the game manager, where IsGameOver() and won()
// report it. The menu is driven by its own methods, and its moves are read from the active scene
// after one more frame.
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
    // Tag and layer are split on purpose: the right tag on the wrong layer is refused, while an
    // untagged object on the right layer wins just below.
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
    // The same player enters as before and only the orb has changed, so the orb decides between
    // waiting and winning.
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

    // Made anew, because the menu from before the scene change cannot be relied on once its scene
    // has been left.
    menu = Make<game::LevelCompleteMenu>("Results");
    Frames();
    menu->MoveToMenu();
    Frames();
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
}

TEST_F(Exit, AResultsMenuShownBeforeItsFirstFrameStaysShown) {
    auto* menu = Make<game::LevelCompleteMenu>("Results");
    menu->Show();  // a win in the frame the menu was made
    // A menu hides itself at its start, and the earlier Show() has to win over that, or a very
    // early win would leave no results on screen.
    Frames();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(Exit, TheResultsMenuFadesInOverItsDurationFromWhereverItsGroupWas) {
    // Half a second is 30 frames. The start at 0.4 also takes 30, so the fade spreads the
    // remaining 0.6 over the whole duration; at a fixed speed it would be done in 18.
    struct Case {
        float duration, startAlpha;
        int framesToFull;  // at 60 frames per second
    } cases[] = {{0.5f, 0.0f, 30}, {0.5f, 0.4f, 30}, {0.0f, 0.3f, 0}};
    for (const Case& c : cases) {
        auto* menu = Make<game::LevelCompleteMenu>("Results");
        auto* group = menu->gameObject()->AddComponent<engine::CanvasGroup>();
        menu->fadeDuration = c.duration;
        Frames();
        // Set after the menu's first frame and right before Show(), so this is the opacity the
        // fade starts from.
        group->alpha = c.startAlpha;
        menu->Show();
        if (c.framesToFull == 0) {
            Frames(5);
            EXPECT_EQ(group->alpha, c.startAlpha) << "no fade length, no change";
            continue;
        }
        // Two frames short of the end the group must be between its start and full opacity, which
        // rules out a jump at either end.
        Frames(c.framesToFull - 2);
        EXPECT_LT(group->alpha, 1.0f);
        EXPECT_GT(group->alpha, c.startAlpha);
        Frames(2);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f) << c.startAlpha;
    }
}

}  // namespace
