// The practice level, loaded from the build list as the executable loads it: what it holds for trying the
// sword, the heavy attack and the bow on the ground walkers, and walkers that keep to their ground.
#include <set>

#include "game/enemies/Crawler.h"
#include "game/enemies/Shadow.h"
#include "game/level/AbilitySetter.h"
#include "tests/game/enemies/ShippedLevel.h"

namespace enemy_test {
namespace {

class PracticeLevel : public ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        Load("practice");
    }
};

TEST_F(PracticeLevel, ComesAfterTheOtherLevelsAndLoadsCleanly) {
    ExpectAfterTheNumberedLevels("practice");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST_F(PracticeLevel, HoldsWalkersAPitSpikesACheckpointAndTheThreeWeapons) {
    EXPECT_EQ(Tagged("Player").size(), 1u);
    EXPECT_GE(world->FindObjectsOfType<game::Crawler>().size(), 4u);
    EXPECT_GE(world->FindObjectsOfType<game::Shadow>().size(), 3u);
    EXPECT_FALSE(Tagged("DeadZone").empty());
    EXPECT_FALSE(Tagged("Damager").empty()) << "the spikes";
    EXPECT_FALSE(Tagged("Checkpoint").empty());
    std::set<std::string> abilities;
    for (auto* pickup : world->FindObjectsOfType<game::AbilitySetter>()) abilities.insert(pickup->ability);
    EXPECT_EQ(abilities, (std::set<std::string>{"lightAttack", "heavyAttack", "bow"}));
    EXPECT_NE(world->Find("Arrow"), nullptr) << "the one arrow the bow shoots";
}

TEST_F(PracticeLevel, TheWalkersPatrolTheirGroundForAMinuteWithoutFallingOrVanishing) {
    struct Watched {
        engine::Ref<engine::GameObject> walker;
        float startY;
        float minX, maxX;
    };
    std::vector<Watched> watched;
    for (auto* c : world->FindObjectsOfType<game::Crawler>())
        watched.push_back({c->gameObject(), At(c->gameObject()).y, At(c->gameObject()).x, At(c->gameObject()).x});
    for (auto* s : world->FindObjectsOfType<game::Shadow>())
        watched.push_back({s->gameObject(), At(s->gameObject()).y, At(s->gameObject()).x, At(s->gameObject()).x});
    // The player waits at the start, away from them all.
    for (int frame = 0; frame < 3600; ++frame) {
        Frame();
        for (Watched& w : watched) {
            ASSERT_TRUE(Alive(w.walker)) << "frame " << frame;
            w.minX = std::min(w.minX, At(w.walker.get()).x);
            w.maxX = std::max(w.maxX, At(w.walker.get()).x);
            // A walker may climb (the slope), never drop below where it started.
            ASSERT_GT(At(w.walker.get()).y, w.startY - 0.01f) << w.walker->name << " fell, frame " << frame;
        }
    }
    for (const Watched& w : watched) EXPECT_GT(w.maxX - w.minX, 2) << w.walker->name << " patrols";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace enemy_test
