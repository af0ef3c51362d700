// The lose menu: opened by a death with the current revive price, closed by a revive; its buttons revive for
// gems at the last checkpoint, restart the level or leave for the level select.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/flow/GemManager.h"
#include "game/player/Player.h"

namespace {

using game::CheckpointController;
using game::GameManager;
using game::UIManager;

class LoseMenu : public hud_testing::HudLevel {
protected:
    void Die() {
        game::Player::currentHealth = 0;
        world.FindObjectOfType<game::Player>()->isDead = true;
        GameManager::PlayerDied();
    }
    bool Open() { return Get<engine::Canvas>("Lose Canvas").enabled(); }
    std::string Price() { return TextOf("Price"); }
};

TEST_F(LoseMenu, ItOpensWithThePriceOneTwoThreeAndTheReviveButtonPaysIt) {
    LoadLevel();
    EXPECT_FALSE(Open()) << "hidden while playing";
    game::GemManager::Add(6);
    for (int price = 1; price <= 3; ++price) {
        SCOPED_TRACE(price);
        Die();
        EXPECT_TRUE(Open());
        EXPECT_EQ(Price(), std::to_string(price));
        ClickOn("Revive Button");
        EXPECT_FALSE(Open()) << "the revive closes it";
        EXPECT_FALSE(GameManager::IsGameOver());
        Frames();
    }
    EXPECT_EQ(game::GemManager::GetCount(), 0);
    Die();
    EXPECT_EQ(Price(), "4");
    ClickOn("Revive Button");
    EXPECT_TRUE(Open()) << "too few gems: the menu stays";
    EXPECT_EQ(Price(), "4");
    EXPECT_TRUE(engine::Log::Contains("NOT ENOUGHT GEMS"));
}

TEST_F(LoseMenu, KeysMoveTheFocusInTheMenuAndEnterPressesIt) {
    LoadLevel();
    game::GemManager::Add(1);
    const SDL_Rect viewport{0, 0, 1920, 1080};
    ui_testing::SoftwareTarget target(16, 9);
    engine::UISystem& ui = engine::UISystem::Of(world);
    EXPECT_FALSE(ui.HandleEvent(ui_testing::Key(SDLK_RIGHT), viewport)) << "in play the arrows are the player's";
    Die();
    ui.Draw(target.renderer(), viewport);
    EXPECT_TRUE(ui.HandleEvent(ui_testing::Key(SDLK_DOWN), viewport));
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject()->name, "Revive Button") << "the menu's first choice";
    EXPECT_TRUE(ui.HandleEvent(ui_testing::Key(SDLK_RETURN), viewport));
    EXPECT_FALSE(Open());
}

TEST_F(LoseMenu, RestartAndLevelSelectLeaveTheLevel) {
    struct Case {
        const char* button;
        int sceneIndex;
    };
    for (const Case c : {Case{"Restart", LevelIndex()}, Case{"Level Select", 1}}) {
        SCOPED_TRACE(c.button);
        LoadLevel();
        engine::Ref<UIManager> first = UIManager::instance.get();
        Die();
        // Both the lose menu and the results panel have these buttons: the lose menu's come first.
        engine::GameObject* lose = Named("Lose Panel");
        engine::UIButton* pressed = nullptr;
        for (engine::Transform* child : lose->transform.children())
            if (child->gameObject()->name == c.button) pressed = child->gameObject()->GetComponent<engine::UIButton>();
        ASSERT_NE(pressed, nullptr);
        pressed->Click();
        Frames();
        EXPECT_EQ(world.scenes().activeSceneIndex(), c.sceneIndex);
        EXPECT_FALSE(first) << "the old HUD went with its scene";
        if (c.sceneIndex == LevelIndex()) {
            ASSERT_TRUE(UIManager::instance);
            EXPECT_FALSE(Open()) << "a fresh level starts with the menu closed";
        }
    }
}

TEST_F(LoseMenu, ItShowsTheControllersPriceWhateverItIs) {
    LoadLevel();
    for (int price : {1, 2, 3, 17}) {
        CheckpointController::reviveCost = price;
        UIManager::ShowLoseMenu();
        EXPECT_TRUE(Open());
        EXPECT_EQ(Price(), std::to_string(price));
        UIManager::HideLoseMenu();
        EXPECT_FALSE(Open());
    }
}

}  // namespace
