// The results panel: popped in with a small squash when the level is won, the finish time always with
// milliseconds, whether the spirit was found, the rank badge, and the character hidden behind it.
#include <gtest/gtest.h>

#include <vector>

#include "HudFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISpriteAtlas.h"
#include "game/flow/SaveKeys.h"
#include "game/player/Player.h"
#include "game/ui/RankShow.h"

namespace {

using game::GameManager;
using game::UIManager;

class Results : public hud_testing::HudLevel {
protected:
    engine::GameObject& panel() { return *hud().completePanel; }
    float Scale() { return panel().transform.localScale.x; }
    const engine::UISprite& Badge() { return Get<engine::UIImage>("Rank Badge").sprite; }
    // Looks the picture up in the same atlas the HUD art comes from. The name has to be one the
    // atlas holds, because the result of Find is dereferenced directly.
    engine::UISprite Art(const std::string& name) {
        return *engine::UISpriteAtlas::Load("sprites/ui/ui.json").Find(name);
    }
};

TEST_F(Results, WinningPopsThePanelInAndHidesTheCharacter) {
    LoadLevel();
    EXPECT_EQ(Scale(), 0) << "out of sight in play";
    // The object is fetched while the player is still active, since winning deactivates it and the
    // pointer is needed afterwards to check that.
    engine::GameObject* player = world.FindObjectOfType<game::Player>()->gameObject();
    // The level clock waits for an input; without this the finish time would be zero and the
    // comparison below would prove little.
    game::PlayerInput::AnyKeyDown = true;
    Seconds(1.5f);
    GameManager::PlayerWon();  // the test level has no orbs: the exit works at once
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(TextOf("Player Time"), UIManager::FormatTime(GameManager::current->totalGameTime, true));
    EXPECT_EQ(TextOf("Spirit Found"), "No");
    EXPECT_EQ(Badge(), Art("rank_s"));

    // Full size after 0.2 s, a squash to 0.8 over 0.05 s, full size again over 0.1 s.
    std::vector<float> scales;
    for (int i = 0; i < 30; ++i) {
        Frames();
        // A scale is stored after its frame has run, so entry i belongs to the moment i + 1 frames
        // after the win. That is why 1 is added to the index before it is turned into seconds.
        scales.push_back(Scale());
    }
    // An exact comparison with 1: the growth has to land on full size, not merely come close to
    // it.
    const auto firstFull = std::find(scales.begin(), scales.end(), 1.0f);
    ASSERT_NE(firstFull, scales.end());
    EXPECT_NEAR(static_cast<float>(firstFull - scales.begin() + 1) * hud_testing::kFrame, 0.2f, 0.02f);
    EXPECT_TRUE(std::is_sorted(scales.begin(), firstFull)) << "growing";
    // The search starts at the first full size, because the growth from zero holds smaller values
    // than the squash. The low point is due at 0.2 + 0.05 = 0.25 s.
    const auto squash = std::min_element(firstFull, scales.end());
    EXPECT_FLOAT_EQ(*squash, 0.8f);
    EXPECT_NEAR(static_cast<float>(squash - scales.begin() + 1) * hud_testing::kFrame, 0.25f, 0.02f);
    // The whole movement takes 0.35 s, and the recorded frames have to outlast it for the last
    // entry to be the resting size.
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    EXPECT_FLOAT_EQ(panel().transform.localScale.y, 1.0f);
}

TEST_F(Results, TheFinishTimeShowsMillisecondsEvenWithoutTheSetting) {
    store().SetInt(game::keys::kAccurateTime, 0);
    LoadLevel();
    struct Case {
        float time;
        bool spirit;
        const char* rank;
        const char* shown;
        const char* spiritText;
        const char* badge;
    };
    // The panel is filled again and again without closing, so each call must replace the time, the
    // spirit line and the badge of the one before. The last two rows have no real rank and fall
    // back to the B badge.
    for (const Case c : {Case{65.4f, true, "S", "01:05.400", "Yes", "rank_s"},
                         Case{29.5f, false, "A", "00:29.500", "No", "rank_a"},
                         Case{59.9999f, true, "B", "00:59.999", "Yes", "rank_b"},
                         Case{3600, false, "C", "60:00.000", "No", "rank_c"},
                         Case{1, false, "-", "00:01.000", "No", "rank_b"},
                         Case{1, false, "", "00:01.000", "No", "rank_b"}}) {
        SCOPED_TRACE(c.rank);
        UIManager::ShowLevelCompleteInfo(c.time, c.spirit, c.rank);
        EXPECT_EQ(TextOf("Player Time"), c.shown);
        EXPECT_EQ(TextOf("Spirit Found"), c.spiritText);
        EXPECT_EQ(Badge(), Art(c.badge));
    }
    EXPECT_EQ(TextOf("Clock Text"), "00:00") << "the running clock keeps its format";
}

TEST_F(Results, TheSpiritLineFollowsTheInterfaceLanguage) {
    // The level loads before the translation is replaced: the map knows just two keys, and at()
    // throws for any other caption's key.
    LoadLevel();
    const std::map<std::string, std::string> french = {{"results.yes", "Oui"}, {"results.no", "Non"}};
    engine::UIText::translate = [&](const std::string& key) { return french.at(key); };
    UIManager::ShowLevelCompleteInfo(10, true, "S");
    EXPECT_EQ(TextOf("Spirit Found"), "Oui");
    UIManager::ShowLevelCompleteInfo(10, false, "S");
    EXPECT_EQ(TextOf("Spirit Found"), "Non");
}

TEST_F(Results, ItsButtonsRestartLoadTheNextLevelOrTheLevelSelect) {
    struct Case {
        const char* button;
        int sceneIndex;
    };
    // The test level is no numbered level: "Next" leads to the level select.
    for (const Case c : {Case{"Restart", LevelIndex()}, Case{"Level Select", 1}, Case{"Next", 1}}) {
        SCOPED_TRACE(c.button);
        LoadLevel();
        GameManager::PlayerWon();
        // Half a second lets the panel finish popping in, so the button is pressed at full size.
        Seconds(0.5f);
        engine::UIButton* pressed = nullptr;
        // The lose menu has buttons with the same names, so the search stays within the direct
        // children of the results panel.
        for (engine::Transform* child : Named("Results Panel")->transform.children())
            if (child->gameObject()->name == c.button) pressed = child->gameObject()->GetComponent<engine::UIButton>();
        ASSERT_NE(pressed, nullptr);
        engine::Log::ClearCapture();
        pressed->Click();
        Frames();
        EXPECT_EQ(world.scenes().activeSceneIndex(), c.sceneIndex);
    }
}

// Runs on a bare world with one badge object instead of a level. The four names are unlike the
// real art, which shows that BadgeFor returns the component's own fields. The match is
// case-sensitive: "s" gives bronze, as do "-" and an empty rank.
TEST(RankBadge, AnyOtherLetterShowsTheBBadge) {
    engine::World world;
    game::RegisterBehaviours();
    engine::GameObject* badge = world.CreateObject("Badge");
    auto* image = badge->AddComponent<engine::UIImage>();
    auto* rank = badge->AddComponent<game::RankShow>();
    rank->S_rank = "gold";
    rank->A_rank = "silver";
    rank->B_rank = "bronze";
    rank->C_rank = "stone";
    for (const auto& [letter, name] : std::vector<std::pair<std::string, std::string>>{
             {"S", "gold"}, {"A", "silver"}, {"B", "bronze"}, {"C", "stone"}, {"-", "bronze"}, {"s", "bronze"}, {"", "bronze"}})
        EXPECT_EQ(rank->BadgeFor(letter), name) << letter;

    // The log is emptied first, so the message found below must come from this ShowRank call.
    engine::Log::ClearCapture();
    rank->ShowRank("S");  // no atlas: the picture stays and the problem is said
    EXPECT_TRUE(image->sprite.empty());
    EXPECT_TRUE(engine::Log::Contains("no badge 'gold'"));
}

}  // namespace
