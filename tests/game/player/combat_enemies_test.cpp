// The player's sword and arrow against a real walking enemy from its template, and the enemy against the player.
#include <gtest/gtest.h>

#include "CombatWorld.h"

namespace {

using player_test::CombatWorld;

// The player on long ground with sword and bow, and a crawler walking away from it at `ahead` units.
struct WithCrawler : CombatWorld {
    explicit WithCrawler(float ahead) {
        Own({"lightAttack", "bow"});
        MakeArrow();
        StandingAt(20, -40, 80);
        crawler = world.Instantiate({"Crawler"}, {20 + ahead, 0, 0});
        EXPECT_NE(crawler, nullptr);
        Frame();
    }
    engine::Ref<engine::GameObject> crawler;
};

TEST(CombatEnemies, ASwordSwingKillsACrawler) {
    WithCrawler w(1.0f);
    ASSERT_TRUE(w.crawler);
    w.Tap("Attack");
    w.Frame(2);
    EXPECT_FALSE(w.crawler) << "one strike kills it";
    EXPECT_EQ(game::Player::currentHealth, 3);
}

TEST(CombatEnemies, AnArrowKillsACrawlerAndIsParkedAtTheOrigin) {
    WithCrawler w(4);
    w.Hold("Shot", 40);
    ASSERT_GT(w.FramesUntil([] { return game::Arrow::hit; }, 120), 0);
    w.Frame();
    EXPECT_FALSE(w.crawler);
    EXPECT_NEAR(game::Arrow::Current()->transform().position().xy().Length(), 0, 0.05f) << "give or take its quiver";
}

TEST(CombatEnemies, ACrawlerWalkingIntoThePlayerCostsAHeart) {
    CombatWorld w;
    w.StandingAt(20, -40, 80);
    engine::Ref<engine::GameObject> crawler = w.world.Instantiate({"Crawler"}, {17, 0, 0});
    ASSERT_TRUE(crawler);
    ASSERT_GT(w.FramesUntil([] { return game::Player::currentHealth < 3; }, 120), 0);
    EXPECT_FALSE(w.player->canGetDamage);
}

}  // namespace
