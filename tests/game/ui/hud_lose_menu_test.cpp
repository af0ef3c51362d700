// The lose menu: opened by a death with the current revive price, closed by a revive; its buttons revive for
// gems at the last checkpoint, restart the level or leave for the level select.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/flow/GemManager.h"
#include "game/player/Player.h"

namespace {

using game::CheckpointController;
using game::GameManager;
using game::UIManager;

class LoseMenu : public hud_testing::HudLevel {
protected:
    // Puts the player in the state of a death and then tells the manager directly, so no hazard or
    // enemy is needed. The health and the flag are set first, so that whatever PlayerDied triggers
    // already sees a dead player.
    void Die() {
        game::Player::currentHealth = 0;
        world.FindObjectOfType<game::Player>()->isDead = true;
        GameManager::PlayerDied();
    }
    // The menu is shown and hidden through its canvas's enabled flag, not by activating objects.
    bool Open() { return Get<engine::Canvas>("Lose Canvas").enabled(); }
    std::string Price() { return TextOf("Price"); }
};

TEST_F(LoseMenu, ItOpensWithThePriceOneTwoThreeAndTheReviveButtonPaysIt) {
    LoadLevel();
    EXPECT_FALSE(Open()) << "hidden while playing";
    // Six gems are exactly 1 + 2 + 3, so three revives leave the wallet empty and the fourth, at
    // 4, cannot be paid.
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
    // A refused press must leave everything as it was: the menu open and the price at 4, not
    // raised as a paid revive would raise it.
    ClickOn("Revive Button");
    EXPECT_TRUE(Open()) << "too few gems: the menu stays";
    EXPECT_EQ(Price(), "4");
    EXPECT_TRUE(engine::Log::Contains("NOT ENOUGHT GEMS"));
}

TEST_F(LoseMenu, AReviveThatCannotBePaidShowsItAndSaysSoWhenPressed) {
    LoadLevel();
    game::GemManager::Add(1);
    Die();
    // White is the untinted picture, so any other colour means the button is dimmed.
    EXPECT_EQ(Get<engine::UIImage>("Revive Button").color, engine::Color::White()) << "one gem pays the first revive";
    ClickOn("Revive Button");
    Frames();
    game::Player* player = world.FindObjectOfType<game::Player>();
    ASSERT_NE(player, nullptr);
    player->gameObject()->SetActive(true);
    Die();
    // With the only gem spent and the price now 2, the dimming checked below can only come from
    // the missing gems.
    ASSERT_EQ(game::GemManager::GetCount(), 0);
    EXPECT_NE(Get<engine::UIImage>("Revive Button").color, engine::Color::White()) << "dimmed: the price is 2";
    EXPECT_NE(Get<engine::UIText>("Price").color, engine::Color::White());
    EXPECT_EQ(TextOf("Revive Caption"), "Revive");

    ClickOn("Revive Button");
    EXPECT_TRUE(Open());
    // The caption changes on the press and not on opening: it still read "Revive" just above,
    // although the price was already out of reach.
    EXPECT_EQ(TextOf("Revive Caption"), "Not enough gems") << "the press says why nothing happens";
    EXPECT_TRUE(Get<engine::UIButton>("Advert Button").IsInteractable()) << "the advert revive stays on offer";
    for (int i = 0; i < 130; ++i) Frames();
    EXPECT_EQ(TextOf("Revive Caption"), "Revive") << "and after a moment the caption is back";
}

TEST_F(LoseMenu, KeysMoveTheFocusInTheMenuAndEnterPressesIt) {
    LoadLevel();
    // One gem pays the first revive, so Enter on the focused button can close the menu at the end.
    game::GemManager::Add(1);
    const SDL_Rect viewport{0, 0, 1920, 1080};
    // The tiny target only gives the UI something to draw on; its picture is never looked at. Key
    // events and drawing share the full-size viewport instead.
    ui_testing::SoftwareTarget target(16, 9);
    engine::UISystem& ui = engine::UISystem::Of(world);
    // HandleEvent returns whether the UI took the key. With no menu open it must return false,
    // otherwise the player would lose the arrow keys.
    EXPECT_FALSE(ui.HandleEvent(ui_testing::Key(SDLK_RIGHT), viewport)) << "in play the arrows are the player's";
    Die();
    ui.Draw(target.renderer(), viewport);
    EXPECT_TRUE(ui.HandleEvent(ui_testing::Key(SDLK_DOWN), viewport));
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject()->name, "Restart") << "the first press moves down from the revive";
    EXPECT_TRUE(ui.HandleEvent(ui_testing::Key(SDLK_UP), viewport));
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
        // This reference is taken before the level is left and tests false once its HUD is
        // destroyed. UIManager::instance could not show that, since after a restart it refers to
        // the new HUD.
        engine::Ref<UIManager> first = UIManager::instance.get();
        Die();
        // Both the lose menu and the results panel have these buttons: the lose menu's come first.
        engine::GameObject* lose = Named("Lose Panel");
        engine::UIButton* pressed = nullptr;
        // Only the direct children of the lose panel are searched, so the button of the same name
        // in the results panel cannot be pressed by mistake.
        for (engine::Transform* child : lose->transform.children())
            if (child->gameObject()->name == c.button) pressed = child->gameObject()->GetComponent<engine::UIButton>();
        ASSERT_NE(pressed, nullptr);
        pressed->Click();
        Frames();
        EXPECT_EQ(world.scenes().activeSceneIndex(), c.sceneIndex);
        EXPECT_FALSE(first) << "the old HUD went with its scene";
        // Only a restart brings a level HUD to look at; the level select pass ends with the scene
        // index.
        if (c.sceneIndex == LevelIndex()) {
            ASSERT_TRUE(UIManager::instance);
            EXPECT_FALSE(Open()) << "a fresh level starts with the menu closed";
        }
    }
}

TEST_F(LoseMenu, ItShowsTheControllersPriceWhateverItIs) {
    LoadLevel();
    // The price is written straight into the controller and no death takes place, so the menu has
    // to read it each time it opens. 17 lies outside the run of prices that successive deaths in
    // these tests produce.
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
