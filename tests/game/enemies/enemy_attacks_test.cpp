// Every enemy's attack against the real player, run by its input, standing still on open ground: each costs it
// a heart within a few seconds.
#include "tests/game/enemies/HeroWorld.h"

namespace enemy_test {
namespace {

struct AttackCase {
    const char* name;
    const char* templ;
    engine::Vec2 at;  // where the enemy starts, the player standing at the origin
    int withinFrames;
};

class EnemyAttack : public HeroWorld, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(EnemyAttack, CostsThePlayerAHeart) {
    const AttackCase& c = GetParam();
    Ground(-30, 30);
    Hero({0, 0});
    const int before = Hearts();
    Spawn(c.templ, c.at);
    EXPECT_GT(RunUntil([&] { return Hearts() < before; }, c.withinFrames), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, EnemyAttack,
    ::testing::Values(AttackCase{"ninjasDash", "Ninja", {-6, 0}, 240},
                      AttackCase{"brawlersPunch", "CallistoContoller", {-4, 0}, 300},
                      AttackCase{"jumpersHop", "Jumper", {-4, 0}, 300},
                      AttackCase{"strikersBomb", "StrikerController", {-7, 0}, 400},
                      AttackCase{"swimmersLob", "Swimmer", {-7, 0}, 240},
                      AttackCase{"orbFollowersBlast", "BlackOrbFollower", {5, 4}, 200},
                      AttackCase{"spawnersOrbs", "FollowerSpawner", {-6, 0}, 400},
                      AttackCase{"crawlersBody", "Crawler", {-3, 0}, 200},
                      AttackCase{"shadowsBlast", "Shadow", {-3, 0}, 200}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace enemy_test
