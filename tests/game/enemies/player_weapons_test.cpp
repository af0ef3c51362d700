// The real player's sword, heavy dash and bow against the walkers from their templates: the strikes reach them
// only through contacts with the tags "Sword" and "Arrow".
#include "game/enemies/Crawler.h"
#include "game/enemies/Shadow.h"
#include "game/player/Arrow.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "tests/game/enemies/HeroWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;

class PlayerWeapons : public HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        Ground(-30, 30);
        Hero({0, 0});
    }
    engine::GameObject* Still(const char* templ, Vec2 at) {
        engine::GameObject* o = Spawn(templ, at);
        if (auto* c = o->GetComponent<game::Crawler>()) c->moveSpeed = 0;
        if (auto* s = o->GetComponent<game::Shadow>()) s->moveSpeed = 0;
        return o;
    }
};

TEST_F(PlayerWeapons, ALightSwordStrikeKillsACrawlerInReach) {
    engine::Ref<engine::GameObject> crawler = Still("Crawler", {1.2f, 0});
    engine::Ref<engine::GameObject> far = Still("Crawler", {4, 0});
    Run(1);
    ASSERT_TRUE(Alive(crawler));
    held["Attack"] = 1;
    Run(1);
    held["Attack"] = 0;
    Run(5);
    EXPECT_FALSE(Alive(crawler));
    EXPECT_TRUE(Alive(far)) << "out of the sword's reach";
    EXPECT_EQ(Count("CrawlerDeathEffect"), 1u);
}

TEST_F(PlayerWeapons, TheHeavyDashSetsOffAShadowWhereItStands) {
    engine::Ref<engine::GameObject> shadow = Still("Shadow", {3, 0});
    shadow->GetComponent<game::Shadow>()->distanceToExplode = 0.01f;  // only the strike may set it off
    Run(1);
    const Vec2 at = At(shadow.get());
    held["LaunchAttack"] = 1;
    Run(1);
    held["LaunchAttack"] = 0;
    const int frames = RunUntil([&] { return !Alive(shadow); }, 30);
    ASSERT_GT(frames, 0);
    engine::GameObject* blast = FindNamed("ShadowExplosionEffect");
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(At(blast).x, at.x, 1e-4f) << "it exploded in place";
}

TEST_F(PlayerWeapons, AnArrowKillsACrawlerFarAway) {
    engine::Ref<engine::GameObject> crawler = Still("Crawler", {8, 0});
    held["Shot"] = 1;
    Run(40);  // draw the bow for two thirds of a second
    held["Shot"] = 0;
    const int frames = RunUntil([&] { return !Alive(crawler); }, 60);
    EXPECT_GT(frames, 0) << "the arrow flew into it";
    EXPECT_EQ(Count("CrawlerDeathEffect"), 1u);
}

// The arrow's body and its hurting shape share a front, so both meet the shadow in the same physics step; the
// strike counts although the body parks the arrow.
TEST_F(PlayerWeapons, AnArrowSetsOffAShadowAndIsParked) {
    struct Case {
        float distance;
        int drawFrames;
    } cases[] = {{3, 10}, {5, 30}, {8, 40}, {8, 70}, {6, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " units, " + std::to_string(c.drawFrames) + " frames drawn");
        engine::Ref<engine::GameObject> shadow = Still("Shadow", {c.distance, 0});
        shadow->GetComponent<game::Shadow>()->distanceToExplode = 0.01f;  // only the strike may set it off
        held["Shot"] = 1;
        Run(c.drawFrames);
        held["Shot"] = 0;
        EXPECT_GT(RunUntil([&] { return !Alive(shadow); }, 90), 0) << "the shadow went off";
        Run(2);
        const engine::GameObject* arrow = FindNamed("Arrow");
        ASSERT_NE(arrow, nullptr);
        // An arrow whose hurting shape got there first flies on where the shadow was.
        if (game::Arrow::hit) {
            EXPECT_NEAR(At(arrow).x, 0, 1e-4f) << "the arrow is parked";
        }
        if (Alive(shadow)) world->Destroy(shadow.get());
        Run(40);
    }
}

TEST_F(PlayerWeapons, ACrawlerWalkingIntoThePlayerCostsAHeart) {
    const int before = game::Player::currentHealth;
    Spawn("Crawler", {2, 0})->GetComponent<game::Crawler>()->moveSpeed = 0;
    Spawn("Crawler", {-2, 0})->GetComponent<game::Crawler>()->moveSpeed = 3;  // from behind
    Run(60);
    EXPECT_LT(game::Player::currentHealth, before) << "its body, tagged Enemy, hurts the player";
}

}  // namespace
}  // namespace enemy_test
