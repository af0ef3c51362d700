// The numbered levels of the build list as the game loads them: what every level needs (orbs, the exit door in
// front of the exit, one spirit, hints that say something in every language, ranked target times) and what each
// one teaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/bosses/BattleActivator.h"
#include "game/bosses/Boss2.h"
#include "game/bosses/BossOne.h"
#include "game/core/GameSetup.h"
#include "game/enemies/BlackOrb.h"
#include "game/enemies/CallistoContoller.h"
#include "game/enemies/Crawler.h"
#include "game/enemies/FollowerSpawner.h"
#include "game/enemies/Jumper.h"
#include "game/enemies/Ninja.h"
#include "game/enemies/Shadow.h"
#include "game/enemies/StoneActivator.h"
#include "game/enemies/StrikerController.h"
#include "game/enemies/Swimmer.h"
#include "game/enemies/Tomp.h"
#include "game/flow/GameManager.h"
#include "game/flow/WinZone.h"
#include "game/level/AbilitySetter.h"
#include "game/level/BezierFollow.h"
#include "game/level/Box.h"
#include "game/level/BreakingPlatform.h"
#include "game/level/Checkpoint.h"
#include "game/level/Door.h"
#include "game/level/Hint.h"
#include "game/level/Key.h"
#include "game/level/KeyZone.h"
#include "game/level/KeylockedDoor.h"
#include "game/level/Lever.h"
#include "game/level/LeverContoller.h"
#include "game/level/LittleSwitch.h"
#include "game/level/Orb.h"
#include "game/level/ShotSwitch.h"
#include "game/level/Spirit.h"
#include "game/level/SwitchPlatform.h"
#include "game/movement/ElevatorController.h"
#include "game/movement/PlatformController.h"
#include "game/player/PlayerInput.h"
#include "../../support/SourceDir.h"
#include "../support/ShippedGame.h"

namespace {

// Parsing throws on a missing or malformed file, so a lost language table fails the test instead
// of looking like an empty table.
nlohmann::json Table(const std::string& language) {
    std::ifstream in(engine::Assets::Path("i18n/" + language + ".json"));
    return nlohmann::json::parse(in);
}

// Runs the shipped game's systems and build list in one world per test. A test loads level after
// level into that world, and its counts depend on each load having replaced the level before it.
class ShippedLevel : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because the build list's path below is resolved against the asset root that
        // this call puts in place. The root it replaces is kept for TearDown.
        previousRoot_ = testing_support::BeginShippedGameTest();
        // A static flag, cleared so that a key press left by an earlier test does not reach these
        // levels.
        game::PlayerInput::AnyKeyDown = false;
        game::InstallSystems(world, true);
        world.scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
    }
    void TearDown() override {
        // The level's objects go first, while the shipped assets and the services are still in
        // place. The world itself is destroyed later, as a member of the fixture.
        world.UnloadSceneObjects();
        engine::Assets::SetRoot(previousRoot_);
        engine::Services::Reset();
    }
    void Load(const std::string& name) {
        // Silences only the printed output while a level loads and takes its first frame. Messages
        // are still counted, and the first test reads those counts after each load.
        engine::Log::SetEcho(false);
        world.scenes().LoadNow(world.scenes().Resolve(name));
        // Runs one frame so that the objects have started before a test looks at them.
        world.Step(1.0f / 60);
        engine::Log::SetEcho(true);
    }
    // The numbered levels of the build list, in play order.
    std::vector<std::string> Levels() {
        std::vector<std::string> names;
        const auto& list = world.scenes().buildList();
        // Passes over the first two entries whatever they are called, then keeps names that begin
        // with "level": "level12" is taken and "test" is not. The order of the build list is kept.
        for (size_t i = 2; i < list.size(); ++i)
            if (list[i].name.rfind("level", 0) == 0) names.push_back(list[i].name);
        return names;
    }

    engine::World world;
    std::string previousRoot_;
};

TEST_F(ShippedLevel, EachHasOrbsAnExitBehindItsDoorOneSpiritHintsAndRankedTimes) {
    const nlohmann::json english = Table("en"), french = Table("fr");
    const std::vector<std::string> levels = Levels();
    // The checks sit inside the loop below, so an empty list would otherwise pass without testing
    // anything.
    ASSERT_GE(levels.size(), 2u);
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        Load(name);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
        // Stops the test here if no manager is set, because the next line dereferences it.
        ASSERT_TRUE(game::GameManager::current);
        const game::GameManager& manager = *game::GameManager::current;
        // The S time must be the shortest and the B time the longest. Equal times fail as well,
        // since two ranks would then share one limit.
        EXPECT_LT(manager.Stime, manager.Atime);
        EXPECT_LT(manager.Atime, manager.Btime);

        EXPECT_GE(manager.orbsCountTotal, 3);
        EXPECT_LE(manager.orbsCountTotal, 5);
        // The manager's total must match the orbs really placed. With a total of 4 and only 3 orbs
        // in the level, the last orb that opens the door could never be collected.
        EXPECT_EQ(world.FindObjectsOfType<game::Orb>().size(), static_cast<size_t>(manager.orbsCountTotal));

        // The door the last orb opens stands between the player's start and the exit, on the exit's floor.
        ASSERT_TRUE(manager.lockedDoor);
        EXPECT_EQ(manager.lockedDoor->gameObject()->name, "Exit Door");
        // A boss arena's exit waits switched off until the boss is beaten.
        std::vector<game::WinZone*> exits;
        // Looks through every object instead of asking for active components by type, so that an
        // exit which is still switched off is counted too.
        for (engine::GameObject* o : world.AllObjects())
            if (auto* zone = o->GetComponent<game::WinZone>()) exits.push_back(zone);
        // Exactly one is required, and the test stops otherwise, because the first entry is used
        // just below.
        ASSERT_EQ(exits.size(), 1u);
        // The door only has to lie strictly between the other two in x, whichever way the level
        // runs. With the start at 40, the exit at 5 and the door at 8, both checks pass: 5 < 8 and
        // 8 < 40.
        const engine::Vec3 door = manager.lockedDoor->transform().position();
        const engine::Vec3 exit = exits[0]->transform().position();
        const engine::Vec3 start = world.Find("PlayerStart")->transform.position();
        // A level may run either way (a climb can end above its start, on the left).
        EXPECT_LT(std::min(start.x, exit.x), door.x);
        EXPECT_LT(door.x, std::max(start.x, exit.x));
        EXPECT_NEAR(door.y, exit.y, 0.01f);

        EXPECT_EQ(world.FindObjectsOfType<game::Spirit>().size(), 1u);

        const std::vector<game::Hint*> hints = world.FindObjectsOfType<game::Hint>();
        // Needed because the loop below checks nothing when a level has no hints.
        EXPECT_FALSE(hints.empty());
        for (const game::Hint* hint : hints) {
            // A hint without a dialog has no key to look up, so the test stops before reading
            // through it and names the object.
            ASSERT_TRUE(hint->dialog) << hint->gameObject()->name;
            const std::string& key = hint->dialog->key;
            // Only the presence of the key is checked in each language, not the text behind it. A
            // hint added to a level therefore needs an entry in both tables.
            EXPECT_TRUE(english.contains(key)) << hint->gameObject()->name << ": '" << key << "'";
            EXPECT_TRUE(french.contains(key)) << hint->gameObject()->name << ": '" << key << "'";
        }
    }
}

// What each level brings in, its heart first (docs/levels.md): a level that loses it fails here. Level 1 hands
// out the sword before its first orb; level 2 gives the sword again (hidden once owned) and the bow its shot
// switch needs.
TEST_F(ShippedLevel, EachBringsInItsOwnMoves) {
    using Count = std::function<size_t(engine::World&)>;
    // Builds a counter for one component class. The argument is a null pointer that serves only to
    // carry the type: it is never dereferenced, and the class is recovered by stripping the
    // pointer from its type.
    auto count = [](auto* type) -> Count {
        using T = std::remove_pointer_t<decltype(type)>;
        return [](engine::World& w) { return w.FindObjectsOfType<T>().size(); };
    };
    // All abilities are handed out by the same component class, so these are told apart by their
    // `ability` string. The name is captured by value because the returned function outlives the
    // argument.
    auto ability = [](const std::string& name) -> Count {
        return [name](engine::World& w) {
            size_t n = 0;
            // The comparison adds 1 for a match and 0 otherwise: a level that offers "lightAttack"
            // and "bow" once each counts 1 for either name, not 2.
            for (const game::AbilitySetter* a : w.FindObjectsOfType<game::AbilitySetter>()) n += a->ability == name;
            return n;
        };
    };
    // Pairs a count with the words that a failure prints, since the count alone would not say what
    // is gone.
    struct Need {
        const char* what;
        Count count;
    };
    struct Case {
        const char* level;
        std::vector<Need> needs;
    };
    // The rows are minimums: a level may hold more than its row names, and one of each thing is
    // enough. The same class can appear under different words, as PlatformController does for the
    // moving platforms of level 3 and the ferries of level 7, so changing that class touches
    // several rows. A new level is not checked here until it gets a row.
    const Case cases[] = {
        {"level1", {{"the sword", ability("lightAttack")}}},
        {"level2",
         {{"the sword", ability("lightAttack")},
          {"the bow", ability("bow")},
          {"a key", count(static_cast<game::Key*>(nullptr))},
          {"its door", count(static_cast<game::KeylockedDoor*>(nullptr))},
          {"its zone", count(static_cast<game::KeyZone*>(nullptr))},
          {"a lever", count(static_cast<game::Lever*>(nullptr))},
          {"its platform", count(static_cast<game::SwitchPlatform*>(nullptr))},
          {"a shot switch", count(static_cast<game::ShotSwitch*>(nullptr))},
          {"a checkpoint", count(static_cast<game::Checkpoint*>(nullptr))},
          {"crawlers", count(static_cast<game::Crawler*>(nullptr))},
          {"shadows", count(static_cast<game::Shadow*>(nullptr))}}},
        {"level3",
         {{"moving platforms", count(static_cast<game::PlatformController*>(nullptr))},
          {"the double jump", ability("doubleJump")}}},
        {"level4",
         {{"crumbling ledges", count(static_cast<game::BreakingPlatform*>(nullptr))},
          {"crushers", count(static_cast<game::Tomp*>(nullptr))},
          {"the ninja", count(static_cast<game::Ninja*>(nullptr))}}},
        {"level5",
         {{"the heavy attack", ability("heavyAttack")},
          {"jumpers", count(static_cast<game::Jumper*>(nullptr))},
          {"boxes", count(static_cast<game::Box*>(nullptr))}}},
        {"level6",
         {{"the elevator", count(static_cast<game::ElevatorController*>(nullptr))},
          {"the brawler", count(static_cast<game::CallistoContoller*>(nullptr))},
          {"the striker", count(static_cast<game::StrikerController*>(nullptr))}}},
        {"level7",
         {{"the crumbling road", count(static_cast<game::BreakingPlatform*>(nullptr))},
          {"ferries", count(static_cast<game::PlatformController*>(nullptr))}}},
        {"level8",
         {{"rolling stones", count(static_cast<game::StoneActivator*>(nullptr))},
          {"wisps", count(static_cast<game::BezierFollow*>(nullptr))},
          {"little switches", count(static_cast<game::LittleSwitch*>(nullptr))},
          {"a switch platform", count(static_cast<game::SwitchPlatform*>(nullptr))}}},
        {"level9",
         {{"shadow spawners", count(static_cast<game::FollowerSpawner*>(nullptr))},
          {"black orbs", count(static_cast<game::BlackOrb*>(nullptr))},
          {"crawlers", count(static_cast<game::Crawler*>(nullptr))},
          {"a ferry", count(static_cast<game::PlatformController*>(nullptr))},
          {"crushers", count(static_cast<game::Tomp*>(nullptr))},
          {"the ninja", count(static_cast<game::Ninja*>(nullptr))},
          {"a striker", count(static_cast<game::StrikerController*>(nullptr))},
          {"jumpers", count(static_cast<game::Jumper*>(nullptr))},
          {"a brawler", count(static_cast<game::CallistoContoller*>(nullptr))},
          {"crumbling ledges", count(static_cast<game::BreakingPlatform*>(nullptr))}}},
        {"level10",
         {{"the warlord", count(static_cast<game::BossOne*>(nullptr))},
          {"his battle's start", count(static_cast<game::BattleActivator*>(nullptr))}}},
        {"level11",
         {{"swimmers", count(static_cast<game::Swimmer*>(nullptr))},
          {"ferries", count(static_cast<game::PlatformController*>(nullptr))}}},
        {"level12",
         {{"wisps", count(static_cast<game::BezierFollow*>(nullptr))},
          {"rolling stones", count(static_cast<game::StoneActivator*>(nullptr))}}},
        {"level13",
         {{"elevators", count(static_cast<game::ElevatorController*>(nullptr))},
          {"strikers", count(static_cast<game::StrikerController*>(nullptr))}}},
        {"level14",
         {{"the bow", ability("bow")},
          {"shot switches", count(static_cast<game::ShotSwitch*>(nullptr))},
          {"switch platforms", count(static_cast<game::SwitchPlatform*>(nullptr))},
          {"their levers", count(static_cast<game::Lever*>(nullptr))}}},
        {"level15",
         {{"ninjas", count(static_cast<game::Ninja*>(nullptr))},
          {"crushers", count(static_cast<game::Tomp*>(nullptr))},
          {"crumbling ledges", count(static_cast<game::BreakingPlatform*>(nullptr))}}},
        {"level16",
         {{"ferries", count(static_cast<game::PlatformController*>(nullptr))}}},
        {"level17",
         {{"keys", count(static_cast<game::Key*>(nullptr))},
          {"their doors", count(static_cast<game::KeylockedDoor*>(nullptr))},
          {"their zones", count(static_cast<game::KeyZone*>(nullptr))},
          {"levers", count(static_cast<game::Lever*>(nullptr))},
          {"the great lever", count(static_cast<game::LeverContoller*>(nullptr))}}},
        {"level18",
         {{"spawners", count(static_cast<game::FollowerSpawner*>(nullptr))},
          {"black orbs", count(static_cast<game::BlackOrb*>(nullptr))}}},
        {"level19",
         {{"crumbling ledges", count(static_cast<game::BreakingPlatform*>(nullptr))},
          {"a wisp", count(static_cast<game::BezierFollow*>(nullptr))},
          {"crushers", count(static_cast<game::Tomp*>(nullptr))},
          {"ferries", count(static_cast<game::PlatformController*>(nullptr))},
          {"a boulder", count(static_cast<game::StoneActivator*>(nullptr))},
          {"a lever's bridge", count(static_cast<game::SwitchPlatform*>(nullptr))},
          {"a striker", count(static_cast<game::StrikerController*>(nullptr))},
          {"swimmers", count(static_cast<game::Swimmer*>(nullptr))}}},
        {"level20",
         {{"the water boss", count(static_cast<game::Boss2*>(nullptr))},
          {"her battle's start", count(static_cast<game::BattleActivator*>(nullptr))}}},
    };
    for (const Case& c : cases) {
        // Puts the level's name into each failure, which the words for the need alone would leave
        // open: several levels ask for "crushers".
        SCOPED_TRACE(c.level);
        Load(c.level);
        // Expectations let the loop go on, so one run reports everything that a level has lost.
        for (const Need& need : c.needs) EXPECT_GT(need.count(world), 0u) << need.what;
    }
    // The sword comes before the first orb of level 1.
    Load("level1");
    // Level 1 is loaded again because the loop above ended on another level. The start value lies
    // far to the right, so the first orb replaces it and the smallest x remains: orbs at 30 and 12
    // give 12, and a sword at 7 passes.
    float firstOrb = 1e9f;
    for (const game::Orb* orb : world.FindObjectsOfType<game::Orb>())
        firstOrb = std::min(firstOrb, orb->transform().position().x);
    // Finding no sword would pass this loop unnoticed, but the level1 row above already demands
    // one. Each setter that gives the sword must lie left of the first orb.
    for (const game::AbilitySetter* a : world.FindObjectsOfType<game::AbilitySetter>()) {
        if (a->ability == "lightAttack") {
            EXPECT_LT(a->transform().position().x, firstOrb);
        }
    }
}

// Every switch refers to what it works: the key zone to its door, the lever to its platform, the shot switch
// to a door.
TEST_F(ShippedLevel, SwitchesAreWiredToWhatTheyOpen) {
    // Levels without switches pass with nothing checked; the table in the test above is what
    // demands that certain levels have them.
    for (const std::string& name : Levels()) {
        SCOPED_TRACE(name);
        Load(name);
        // Checks the references after the level has loaded and run a frame, so they are the ones
        // the running game would use. An empty one means a switch that has nothing to work.
        for (const game::KeyZone* zone : world.FindObjectsOfType<game::KeyZone>()) EXPECT_TRUE(zone->door);
        for (const game::Lever* lever : world.FindObjectsOfType<game::Lever>()) EXPECT_TRUE(lever->platform);
        for (const game::ShotSwitch* s : world.FindObjectsOfType<game::ShotSwitch>()) EXPECT_TRUE(s->door);
    }
}

}  // namespace
