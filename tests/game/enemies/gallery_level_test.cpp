// The gallery, loaded from the build list as the executable loads it: after the numbered levels, one of each
// enemy and the three weapons, and enemies that keep to their places while the player waits at the start.
#include <set>

#include "game/enemies/BlackOrb.h"
#include "game/enemies/CallistoContoller.h"
#include "game/enemies/FollowerSpawner.h"
#include "game/enemies/Jumper.h"
#include "game/enemies/Ninja.h"
#include "game/enemies/StrikerController.h"
#include "game/enemies/Swimmer.h"
#include "game/level/AbilitySetter.h"
#include "tests/game/enemies/ShippedLevel.h"

namespace enemy_test {
namespace {

// Loads the shipped level anew for each test, after the base class has set up the world, and
// judges it as data: its place in the build list, its log, its contents and how it behaves over
// time. The first two tests look at the level as loaded, while the last runs it for half a minute
// without input and compares enemies with the positions noted beforehand.
class GalleryLevel : public ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        Load("gallery");
    }
};

TEST_F(GalleryLevel, ComesAfterTheNumberedLevelsAndLoadsCleanly) {
    ExpectAfterTheNumberedLevels("gallery");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST_F(GalleryLevel, HoldsOneOfEachEnemyTheWeaponsAndCheckpoints) {
    EXPECT_EQ(world->FindObjectsOfType<game::Ninja>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<game::CallistoContoller>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<game::Jumper>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<game::StrikerController>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<game::Swimmer>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<game::FollowerSpawner>().size(), 1u);
    EXPECT_GE(world->FindObjectsOfType<game::BlackOrb>().size(), 1u);
    EXPECT_GE(Tagged("Checkpoint").size(), 5u);
    std::set<std::string> abilities;
    // A set, so this checks which abilities are on offer, not how many pickups offer each one.
    for (auto* pickup : world->FindObjectsOfType<game::AbilitySetter>()) abilities.insert(pickup->ability);
    EXPECT_EQ(abilities, (std::set<std::string>{"lightAttack", "heavyAttack", "bow"}));
    EXPECT_NE(world->Find("Arrow"), nullptr);
}

TEST_F(GalleryLevel, ItsEnemiesKeepToTheirPlacesWhileThePlayerWaitsAtTheStart) {
    struct Watched {
        // A counted-on pointer could dangle if the enemy died during the wait; the reference can
        // be asked whether it still lives.
        engine::Ref<engine::GameObject> enemy;
        engine::Vec2 start;
    };
    std::vector<Watched> watched;
    // Tagged children are left out, because they belong to an enemy that is already watched
    // through its root.
    for (engine::GameObject* o : Tagged("Enemy"))
        if (o->transform.parent() == nullptr) watched.push_back({o, At(o)});
    ASSERT_GE(watched.size(), 6u);
    Frame(30 * 60);
    for (const Watched& w : watched) {
        ASSERT_TRUE(Alive(w.enemy)) << w.enemy->name;
        // Only a drop is limited, so hopping or flying upward passes.
        EXPECT_GT(At(w.enemy.get()).y, w.start.y - 0.6f) << w.enemy->name << " fell";
        EXPECT_LT(std::abs(At(w.enemy.get()).x - w.start.x), 12) << w.enemy->name << " left its place";
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace enemy_test
