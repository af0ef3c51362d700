// The level manager: ranks and payouts at whole-second bounds, the best rank, unlocking, the orb and key
// registries, the exit door, death and revival, scene loads and the one manager per level.
#include <gtest/gtest.h>

#include <memory>

#include "../support/LevelFixture.h"
#include "engine/services/Analytics.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/flow/SaveKeys.h"
#include "game/level/Door.h"
#include "game/level/Key.h"
#include "game/level/Orb.h"
#include "game/ui/UIManager.h"

namespace {

using game::GameManager;
using game::GemManager;

// Keeps the events in the order they arrive, so a test can check how many were sent as well as
// their names and parameters.
struct EventCapture : engine::AnalyticsSink {
    std::vector<engine::AnalyticsEvent> events;
    void Record(const engine::AnalyticsEvent& e) override { events.push_back(e); }
};

// Each test starts in a loaded level whose manager has already started, with a fresh analytics
// object feeding `capture`. Events sent by one test therefore cannot show up in another.
class LevelManager : public flow_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        auto analytics = std::make_shared<engine::Analytics>();
        analytics->AddSink(capture);
        engine::Services::SetAnalytics(analytics);
        Frames();  // the scene's Start
    }
    // Wins the level with the clock at `seconds` and returns the gems paid.
    int WinAt(float seconds) {
        // Gems carry over from one level load to the next, so the payout is measured as a
        // difference. A refused win returns 0.
        const int before = GemManager::GetCount();
        // No frame runs between setting the clock and winning, so the run is ranked at exactly
        // this time.
        manager().totalGameTime = seconds;
        GameManager::PlayerWon();
        return GemManager::GetCount() - before;
    }
    std::shared_ptr<EventCapture> capture = std::make_shared<EventCapture>();
};

TEST_F(LevelManager, RanksAndPaysByWholeSecondsAgainstTheTargetTimes) {
    struct Case {
        float seconds;
        const char* rank;
        int gems;
        float code;
    } cases[] = {
        {29.5f, "S", 7, game::keys::kRankS},   {30.0f, "S", 7, game::keys::kRankS},
        {30.9f, "S", 7, game::keys::kRankS},   {31.0f, "A", 5, game::keys::kRankA},
        {45.99f, "A", 5, game::keys::kRankA},  {60.5f, "B", 2, game::keys::kRankB},
        {61.0f, "C", 1, game::keys::kRankC},   {0.0f, "S", 7, game::keys::kRankS},
    };
    for (const Case& c : cases) {
        // Only a better rank replaces the stored one. Without this the S of the first case would
        // remain, and the A, B and C cases would read the wrong code.
        store().DeleteKey(game::keys::BestRank(1));
        // A finished run cannot be won again, so each case needs a new manager.
        LoadLevel("level1");
        Frames();
        EXPECT_EQ(WinAt(c.seconds), c.gems) << c.seconds;
        EXPECT_TRUE(manager().isGameOver);
        EXPECT_EQ(manager().wonRank(), c.rank) << c.seconds;
        // The static function gets the targets as arguments and must agree with the rank the
        // manager worked out from its own fields.
        EXPECT_EQ(GameManager::RankFor(c.seconds, 30, 45, 60), c.rank) << c.seconds;
        EXPECT_FLOAT_EQ(store().GetFloat(game::keys::BestRank(1), -1), c.code) << c.seconds;
    }
}

TEST_F(LevelManager, KeepsTheBestRankButShowsAndPaysThisRun) {
    store().SetFloat(game::keys::BestRank(1), game::keys::kRankA);
    EXPECT_EQ(WinAt(75), 1);  // a C run
    EXPECT_EQ(manager().wonRank(), "C");
    // The stored A survives the C run, although the rank shown and the single gem paid both belong
    // to the C run.
    EXPECT_FLOAT_EQ(store().GetFloat(game::keys::BestRank(1)), game::keys::kRankA);

    LoadLevel("level1");
    Frames();
    EXPECT_EQ(WinAt(10), 7);  // an S run improves it
    EXPECT_FLOAT_EQ(store().GetFloat(game::keys::BestRank(1)), game::keys::kRankS);
}

TEST_F(LevelManager, WinningUnlocksTheNextSceneOnlyForward) {
    WinAt(10);
    EXPECT_EQ(store().GetInt(game::keys::kLevelReached), 3) << "level 1 is scene 2; the next one is scene 3";
    // A player who has already reached scene 9 replays level 1. Its win would unlock scene 3, and
    // the larger stored value has to stay.
    store().SetInt(game::keys::kLevelReached, 9);
    LoadLevel("level1");
    Frames();
    WinAt(10);
    EXPECT_EQ(store().GetInt(game::keys::kLevelReached), 9);
}

TEST_F(LevelManager, TheClockStartsAtTheFirstInputStopsAtDeathAndRunsOnAfterARevive) {
    // This flag is static, so it is set explicitly before the wait instead of relying on what an
    // earlier test left in it.
    game::PlayerInput::AnyKeyDown = false;
    Frames(600);  // ten seconds standing still
    // The comparison is exact because the frozen clock must not add even one frame.
    EXPECT_EQ(manager().totalGameTime, 0);
    EXPECT_TRUE(manager().startFreeze);

    game::PlayerInput::AnyKeyDown = true;
    Frames(60);
    EXPECT_FALSE(manager().startFreeze);
    // Sixty frames of a sixtieth of a second make one second. The tolerance absorbs the rounding
    // of sixty additions.
    EXPECT_NEAR(manager().totalGameTime, 1.0f, 1e-3f);

    GameManager::PlayerDied();
    Frames(120);
    EXPECT_NEAR(manager().totalGameTime, 1.0f, 1e-3f) << "the clock stands still after a death";
    GameManager::PlayerRevived();
    // Thirty frames add half a second to the 1.0 kept through the death. Any of the 120 dead
    // frames leaking in would push the sum beyond 1.5.
    Frames(30);
    EXPECT_NEAR(manager().totalGameTime, 1.5f, 1e-3f) << "and runs on from where it stopped";

    world.time().timeScale = 0;  // paused
    Frames(60);
    EXPECT_NEAR(manager().totalGameTime, 1.5f, 1e-3f);
    world.time().timeScale = 1;

    // Written directly, so the exact comparison below notices any time added after the win.
    manager().totalGameTime = 40;
    GameManager::PlayerWon();
    Frames(60);
    EXPECT_EQ(manager().totalGameTime, 40) << "a won run's time stays as it was ranked";
}

TEST_F(LevelManager, ReportsTheFinishedLevelOnlyBelowFiveHundredGems) {
    EXPECT_EQ(manager().current_level, 1);
    WinAt(10);
    ASSERT_EQ(capture->events.size(), 1u);
    EXPECT_EQ(capture->events[0].name, "level_cleared_1");
    // The count already includes the payout: the wallet started empty and the S rank paid 7.
    EXPECT_EQ(capture->events[0].parameters.at("gem count"), engine::AnalyticsValue(7));

    // Drops the first run's event, so the empty check at the end speaks for the second run alone.
    capture->events.clear();
    // The wallet holds 7 here, so 500 - 7 - 7 = 486 gems are added to make 493. The report looks
    // at the count after the payout, and exactly 500 is already too many.
    GemManager::Add(500 - GemManager::GetCount() - 7);  // 493: the S payout reaches 500
    LoadLevel("level1");
    Frames();
    WinAt(10);
    EXPECT_EQ(GemManager::GetCount(), 500);
    EXPECT_TRUE(capture->events.empty());
}

TEST_F(LevelManager, TheExitWaitsForEveryOrbAndTheLastOneOpensTheDoorAndShowsTheAlert) {
    // The name decides which door becomes the manager's lockedDoor; a door with another name would
    // not register.
    auto* door = Make<game::Door>(game::Door::kExitDoorName);
    auto* doorAnim = door->gameObject()->AddComponent<engine::Animator>();
    auto* hud = Make<game::UIManager>("HUD");
    engine::GameObject* alert = world.CreateObject("Alert");
    hud->alert = alert;
    // Switched off first, so that finding it active later proves the last orb turned it on.
    alert->SetActive(false);
    std::vector<game::Orb*> orbs;
    for (int i = 0; i < 3; ++i) orbs.push_back(Make<game::Orb>("Orb"));
    // The door and the orbs register themselves when they start, so a frame has to pass before the
    // manager knows them.
    Frames();
    ASSERT_EQ(manager().lockedDoor.get(), door);
    EXPECT_EQ(manager().orbsCountTotal, 3);

    engine::GameObject& sword = Toucher("Sword");
    for (int i = 0; i < 3; ++i) {
        // Tries the exit before each orb is struck, with 3, 2 and then 1 left. The attempts must
        // leave no trace, because the same run is won after the loop.
        GameManager::PlayerWon();
        EXPECT_FALSE(manager().isGameOver) << "the exit is ignored with " << 3 - i << " orbs left";
        EXPECT_FALSE(doorAnim->IsTriggerSet("Open"));
        orbs[static_cast<size_t>(i)]->Struck(sword);
    }
    EXPECT_TRUE(doorAnim->IsTriggerSet("Open"));
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_EQ(manager().grabbedOrbsCount, 3);
    GameManager::PlayerWon();
    EXPECT_TRUE(manager().isGameOver);
}

TEST_F(LevelManager, AnOrbRegisteringTwiceIsListedOnceButCountedTwice) {
    auto* orb = Make<game::Orb>("Orb");
    Frames();
    // The orb has already registered itself during Frames(), so this is its second registration.
    // The list refuses the duplicate while the total still goes from 1 to 2.
    GameManager::RegisterOrb(orb);
    EXPECT_EQ(manager().orbs.size(), 1u);
    EXPECT_EQ(manager().orbsCountTotal, 2);
    // An orb that never registered still counts as collected, but opens nothing.
    auto* stray = world.CreateObject("Stray")->AddComponent<game::Orb>();
    // No frame runs after the stray is created, which is what keeps it unregistered. The first orb
    // must still be in the list afterwards.
    GameManager::PlayerGrabbedOrb(stray);
    EXPECT_EQ(manager().grabbedOrbsCount, 1);
    EXPECT_EQ(manager().orbs.size(), 1u);
}

TEST_F(LevelManager, KeysAreCountedTakenAndUsed) {
    auto* key = Make<game::Key>("Key");
    Frames();
    // The key registered itself when it started; repeating it must not list it twice.
    GameManager::RegisterKey(key);
    EXPECT_EQ(manager().keys.size(), 1u);
    // The count goes to 1 here, to 2 with the null key, and back to 1 when a key is used.
    GameManager::PlayerGrabbedKey(key);
    GameManager::PlayerGrabbedKey(nullptr);  // an unregistered key counts too
    EXPECT_EQ(GameManager::getKeysCount(), 2);
    GameManager::PlayerUsedKey();
    EXPECT_EQ(GameManager::getKeysCount(), 1);
}

TEST_F(LevelManager, DeathStopsTheRunAndReportsItAndARevivalRefillsTheHearts) {
    // The revival takes the number of hearts from this stored maximum, so health must go from 0 to
    // 4 and not to some built-in default.
    store().SetInt(game::keys::kMaxHealth, 4);
    game::Player::currentHealth = 0;
    GameManager::PlayerDied();
    EXPECT_TRUE(GameManager::IsGameOver());
    // A fatal check, because the next lines index into the list.
    ASSERT_EQ(capture->events.size(), 1u);
    EXPECT_EQ(capture->events[0].name, "player_dead");
    EXPECT_EQ(capture->events[0].parameters.at("level_number"), engine::AnalyticsValue(1));
    GameManager::PlayerRevived();
    EXPECT_FALSE(GameManager::IsGameOver());
    EXPECT_EQ(game::Player::currentHealth, 4);
}

TEST_F(LevelManager, ARunThatIsOverCannotBeWonAgain) {
    EXPECT_EQ(WinAt(10), 7);
    EXPECT_EQ(WinAt(10), 0) << "a second touch of the exit pays nothing";

    LoadLevel("level1");
    Frames();
    GameManager::PlayerDied();
    // Death ends the run just as a win does, so the same game-over state refuses the payout. The
    // revival below lifts it, and the same run can then be won.
    EXPECT_EQ(WinAt(10), 0) << "a dead player in the exit does not win";
    EXPECT_FALSE(manager().won());
    GameManager::PlayerRevived();
    EXPECT_EQ(WinAt(10), 7);
}

TEST_F(LevelManager, TheSpiritPaysTenGems) {
    GameManager::PlayerFoundSpirit();
    EXPECT_TRUE(manager().spiritFound);
    EXPECT_EQ(GemManager::GetCount(), 10);
}

TEST_F(LevelManager, ASecondManagerDestroysItselfButStillAsksForSixtyFrames) {
    GameManager* first = &manager();
    // A value other than 60, so the request of the second manager can be seen.
    world.time().targetFrameRate = -1;
    engine::Ref<GameManager> second = Make<GameManager>("Second");
    // Checked before any frame runs: the frame rate is requested as soon as the manager is made,
    // even by one that is about to destroy itself.
    EXPECT_EQ(world.time().targetFrameRate, 60);
    Frames();
    // The duplicate is gone after the frames, and `current` must still point to the first manager,
    // not to nothing.
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::current.get(), first);
}

TEST_F(LevelManager, TargetTimesOutOfOrderAreReported) {
    EXPECT_FALSE(engine::Log::Contains("Time ranks broken, fix it!"));
    // The fixture's manager has to go first, otherwise the new one would be a duplicate and
    // destroy itself.
    world.UnloadSceneObjects();
    auto* m = Make<GameManager>("Broken");
    m->Stime = 30;
    // Equal times already count as out of order: an A target of 30 beside an S target of 30 leaves
    // no whole second that could earn an A.
    m->Atime = 30;
    m->Btime = 60;
    Frames();
    EXPECT_TRUE(engine::Log::Contains("Time ranks broken, fix it!"));
}

TEST_F(LevelManager, EveryOperationDoesNothingWithoutAManager) {
    // Takes away the manager the fixture loaded. The static calls below must then return quietly,
    // the counts must read 0, and neither an event nor a scene load may result.
    world.UnloadSceneObjects();
    EXPECT_FALSE(GameManager::current);
    GameManager::RegisterOrb(nullptr);
    GameManager::PlayerGrabbedOrb(nullptr);
    GameManager::PlayerGrabbedKey(nullptr);
    GameManager::PlayerUsedKey();
    GameManager::PlayerFoundSpirit();
    GameManager::PlayerWon();
    GameManager::PlayerDied();
    GameManager::PlayerRevived();
    GameManager::Restart();
    EXPECT_FALSE(GameManager::IsGameOver());
    EXPECT_EQ(GameManager::getKeysCount(), 0);
    EXPECT_EQ(GameManager::getOrbsCount(), 0);
    EXPECT_TRUE(capture->events.empty());
    EXPECT_FALSE(world.scenes().HasPendingLoad());
}

TEST_F(LevelManager, ButtonsLoadTheLevelAgainTheNextOneOrTheLevelSelect) {
    manager().grabbedOrbsCount = 2;
    manager().totalGameTime = 12;
    manager().RestartScene();
    // The counters are cleared by the call itself, before any frame runs and before the scene is
    // replaced.
    EXPECT_EQ(manager().grabbedOrbsCount, 0);
    EXPECT_EQ(manager().totalGameTime, 0);
    // Taken after the restart was asked for but before the frames that carry it out, so it still
    // refers to the old manager.
    engine::Ref<GameManager> before = &manager();
    Frames();
    EXPECT_EQ(world.scenes().activeSceneIndex(), 2);
    EXPECT_FALSE(before) << "the old manager went with its scene";
    ASSERT_TRUE(GameManager::current) << "a fresh copy of the level";

    // manager() looks up the new manager here; the one used before the reload no longer exists.
    manager().LoadNextScene();
    Frames();
    EXPECT_EQ(world.scenes().activeSceneName(), "level2");

    manager().LoadScene("level1");  // the argument does not choose
    Frames();
    EXPECT_EQ(world.scenes().activeSceneName(), "levelselect");
}

}  // namespace
