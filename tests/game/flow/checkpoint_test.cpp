// Checkpoints and revival: the player created at the start point, the last checkpoint touched, falls that cost a
// heart, gem revives at rising prices and advert revives that leave the price.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "game/flow/CheckpointController.h"
#include "game/player/Player.h"
#include "game/flow/SaveKeys.h"
#include "game/flow/SceneFader.h"
#include "game/level/AbilitySetter.h"
#include "game/level/Checkpoint.h"
#include "game/level/Heart.h"
#include "engine/render/FollowCamera.h"

namespace {

using game::CheckpointController;
using game::GameManager;
using game::GemManager;

// SetUp loads a level and steps one frame, so by the time a test body starts the controller has
// made the player and reset the price. The tests then call the controller's methods directly and
// read the outcome from the objects in the world, from statics such as reviveCost and
// currentHealth, and from the store and the gem wallet. A static keeps its value across a level
// load until something resets it. Whatever is checked without a call to Frames() in between has to
// happen inside the tested call itself.
class Checkpoints : public flow_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Any value but 1 would do: it makes the reset on the level's first frame visible. The gem
        // revive test relies on that reset for its first price.
        CheckpointController::reviveCost = 4;  // where a previous level left it
        LoadLevel("checkpoints");
        Frames();
    }
    // Looked up on every call because a test may load another level, and a kept reference would
    // then point at the previous level's controller.
    CheckpointController& controller() { return *world.FindObjectOfType<CheckpointController>(); }
    game::SceneFader& fader() { return *world.FindObjectOfType<game::SceneFader>(); }
    // Needs a level that has a player. In "noplayer" playerObject() is null, so tests there ask
    // the controller directly.
    engine::GameObject& player() { return *controller().playerObject(); }
    // Sets up a death without playing one: health and flag are written by hand, then PlayerDied()
    // brings the game-over state that a revive has to lift.
    void Die() {
        game::Player::currentHealth = 0;
        hero().isDead = true;
        GameManager::PlayerDied();
    }
    game::Player& hero() { return *player().GetComponent<game::Player>(); }
};

TEST_F(Checkpoints, ThePlayerIsCreatedAtTheStartPointWhichIsTheFirstCheckpoint) {
    // The frame in SetUp has already brought the price down to 1, so it is raised again and the
    // level reloaded to look at the moment between creation and first frame.
    CheckpointController::reviveCost = 4;
    LoadLevel("checkpoints");
    ASSERT_NE(controller().playerObject(), nullptr);
    EXPECT_EQ(CheckpointController::reviveCost, 4) << "reset before the first frame, not at creation";
    EXPECT_EQ(player().transform.position(), engine::Vec3(2, 3, 0)) << "created, before it could move";
    Frames();
    EXPECT_EQ(player().name, "Hero");
    EXPECT_EQ(player().transform.eulerAngles(), engine::Vec3(0, 180, 0));
    EXPECT_EQ(controller().lastPosition(), engine::Vec2(2, 3));
    EXPECT_EQ(CheckpointController::reviveCost, 1) << "every level starts at a price of 1";
    ASSERT_TRUE(controller().vcamera) << "the scene's follow camera, found when none is set";
    EXPECT_EQ(controller().vcamera->follow.get(), &player());
}

TEST_F(Checkpoints, WithoutATemplateOrStartPointTheLevelRunsWithoutAPlayer) {
    LoadLevel("noplayer");
    EXPECT_TRUE(engine::Log::Contains("Player's initial prefab or its position does not found"));
    EXPECT_EQ(controller().playerObject(), nullptr);
    Frames();
    controller().TeleportToCheckpoint();  // nothing to move, no crash
}

TEST_F(Checkpoints, AnImportedLevelsStartMarkerAndPlayerAreUsedAndNoSecondPlayerIsMade) {
    LoadLevel("imported");
    Frames();
    // Two would mean that the controller made its own player beside the one the level brought.
    EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(controller().playerObject(), world.FindWithTag("Player"));
    EXPECT_EQ(controller().lastPosition(), engine::Vec2(7, 1));
}

TEST_F(Checkpoints, TheLastCheckpointTouchedWinsNotTheFurthest) {
    // The order is the point: a rule that kept the largest x would leave the player at 20 instead
    // of 10.
    controller().SaveCheckpoint({20, 1});  // B
    controller().SaveCheckpoint({10, 1});  // then the earlier A
    controller().TeleportToCheckpoint();
    EXPECT_EQ(player().transform.position(), engine::Vec3(10, 1, 0));
}

TEST_F(Checkpoints, AFallCostsOneHeartAndReturnsToTheCheckpointInTheDark) {
    game::Player::currentHealth = 3;
    player().transform.SetPosition({40, -5, 0});
    Frames(90);  // the level's own fade-in is over
    // Without this check a leftover of the opening fade could be taken for the blink tested below.
    ASSERT_EQ(fader().alpha(), 0.0f);
    controller().ReturnToCheckpointMinusHP();
    EXPECT_EQ(game::Player::currentHealth, 2);
    EXPECT_EQ(player().transform.position(), engine::Vec3(2, 3, 0));
    // The fade back takes one step of 1/60 within the call, which leaves 59/60, about 0.983, so
    // the bound is 0.98 and not 1.
    EXPECT_GT(fader().alpha(), 0.98f) << "black in the same frame as the teleport";
    EXPECT_FALSE(GameManager::IsGameOver()) << "no lose menu, the clock runs on";
    // The end is bracketed, not pinned to a single frame: still dark after 59 frames and clear by
    // 61, which leaves room for rounding in the summed frame times.
    Frames(59);
    EXPECT_GT(fader().alpha(), 0.0f);
    Frames(2);
    EXPECT_EQ(fader().alpha(), 0.0f) << "clear again after one second";
}

TEST_F(Checkpoints, GemRevivesCostOneTwoThreeAndStopWhenTheWalletCannotPay) {
    // Six is exactly 1 + 2 + 3: the wallet goes 6, 5, 3, 0, and the fourth revive, at a price of
    // 4, finds it empty.
    GemManager::Add(6);
    // Die() leaves the health at 0, and each revive is expected to bring it back to this stored
    // maximum.
    store().SetInt(game::keys::kMaxHealth, 3);
    for (int price = 1; price <= 3; ++price) {
        Die();
        // Moved away first, since a player still standing at the start point would pass the
        // position check without any teleport.
        player().transform.SetPosition({50, 0, 0});
        const int before = GemManager::GetCount();
        controller().ReviveFromCheckpoint();
        EXPECT_EQ(before - GemManager::GetCount(), price);
        EXPECT_FALSE(GameManager::IsGameOver());
        EXPECT_FALSE(hero().isDead);
        EXPECT_EQ(game::Player::currentHealth, 3);
        EXPECT_EQ(player().transform.position(), engine::Vec3(2, 3, 0));
    }
    EXPECT_EQ(GemManager::GetCount(), 0);
    EXPECT_EQ(CheckpointController::reviveCost, 4);

    // A refused revive has to leave everything as it was: dead, health 0, menu up. The price stays
    // at 4 too, because it rises only with a payment.
    Die();
    controller().ReviveFromCheckpoint();
    EXPECT_TRUE(GameManager::IsGameOver()) << "the lose menu stays";
    EXPECT_TRUE(hero().isDead);
    EXPECT_EQ(CheckpointController::reviveCost, 4);
    EXPECT_TRUE(engine::Log::Contains("NOT ENOUGHT GEMS"));
    EXPECT_EQ(game::Player::currentHealth, 0);
}

TEST_F(Checkpoints, ARevivePaidWithExactlyThePriceLeavesNoGemsAndOneGemLessDoesNothing) {
    CheckpointController::reviveCost = 3;
    struct Case {
        int gems;
        bool revived;
    } cases[] = {{3, true}, {2, false}};
    for (const Case& c : cases) {
        // Empties what the previous round left, so that Add() sets the exact balance and not a
        // sum.
        GemManager::Substract(GemManager::GetCount());
        GemManager::Add(c.gems);
        // The paid round raises the price to 4. Without setting it back, the second round would be
        // two gems short instead of one.
        CheckpointController::reviveCost = 3;
        Die();
        controller().ReviveFromCheckpoint();
        EXPECT_EQ(!GameManager::IsGameOver(), c.revived) << c.gems;
        EXPECT_EQ(GemManager::GetCount(), c.revived ? 0 : c.gems);
        EXPECT_EQ(CheckpointController::reviveCost, c.revived ? 4 : 3);
    }
}

TEST_F(Checkpoints, AnAdvertReviveIsFreeAndLeavesThePrice) {
    GemManager::Add(5);
    // With these numbers a paid revive would leave 3 gems and a price of 3, so both checks below
    // tell the two kinds of revive apart.
    CheckpointController::reviveCost = 2;
    Die();
    controller().ReviveFromCheckpointRewarded();
    EXPECT_FALSE(GameManager::IsGameOver());
    EXPECT_FALSE(hero().isDead);
    EXPECT_EQ(GemManager::GetCount(), 5);
    EXPECT_EQ(CheckpointController::reviveCost, 2);
    EXPECT_EQ(player().transform.position(), engine::Vec3(2, 3, 0));
}

TEST_F(Checkpoints, ARunKeepsItsCountsAcrossARevive) {
    manager().grabbedOrbsCount = 2;
    // Both values differ from zero, so a reset would show. No frame runs after this, so the clock
    // cannot move on by itself and 17.5 can be compared as it stands.
    manager().totalGameTime = 17.5f;
    Die();
    controller().ReviveFromCheckpointRewarded();
    EXPECT_EQ(manager().grabbedOrbsCount, 2);
    EXPECT_FLOAT_EQ(manager().totalGameTime, 17.5f);
}

TEST_F(Checkpoints, AHeartIsRefusedAtFullHealthAndStaysForLater) {
    store().SetInt(game::keys::kMaxHealth, 3);
    auto* heart = Make<game::Heart>("Heart");
    Frames();
    game::Player::currentHealth = 3;
    heart->Touched(player());
    EXPECT_TRUE(heart->gameObject()->activeSelf());
    EXPECT_EQ(game::Player::currentHealth, 3);
    heart->Touched(Toucher("Player", "Default"));  // not the player's layer
    EXPECT_TRUE(heart->gameObject()->activeSelf());
}

TEST_F(Checkpoints, TwoHeartsTouchedAtOnceWithOneHeartMissingHealOnceAndLeaveTheSecond) {
    store().SetInt(game::keys::kMaxHealth, 3);
    auto* first = Make<game::Heart>("Heart 1");
    auto* second = Make<game::Heart>("Heart 2");
    Frames();
    // One below the maximum: the first touch takes it from 2 to 3. No frame passes before the
    // second, so that heart has to see the health the first one has just written.
    game::Player::currentHealth = 2;
    first->Touched(player());
    second->Touched(player());
    EXPECT_EQ(game::Player::currentHealth, 3);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf()) << "refused at full health, it stays for later";
}

TEST_F(Checkpoints, AnAbilityPickupGrantsAndStoresItsAbilityAndGoes) {
    auto* pickup = Make<game::AbilitySetter>("Bow");
    pickup->ability = "bow";
    pickup->pickupEffect = {"Puff"};
    Frames();
    // The refused touch comes first because an accepted one deactivates the pickup.
    pickup->Touched(Toucher("Enemy", "Enemy"));
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    pickup->Touched(player());
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_NE(world.Find("Puff"), nullptr) << "its effect appears";
    // The grant has to reach two places within the touch: the store, and the flag on the living
    // hero, which is read here without a frame in between.
    EXPECT_EQ(store().GetInt(game::keys::kBow), 1);
    EXPECT_TRUE(hero()._bow);
}

TEST_F(Checkpoints, AnAbilityPickupWithAPlayerAndAnEffectStaysReady) {
    auto* pickup = Make<game::AbilitySetter>("Pickup");
    pickup->ability = "doubleJump";
    pickup->pickupEffect = {"Puff"};
    Frames(2);
    EXPECT_FALSE(engine::Log::Contains("player or pickup effect not found"));
    EXPECT_NE(pickup->gameObject()->GetComponent<game::AbilitySetter>(), nullptr);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
}

TEST_F(Checkpoints, AMarkerLightsUpForGoodWhenThePlayerPasses) {
    auto* marker = Make<game::Checkpoint>("Checkpoint");
    marker->gameObject()->tag = "Checkpoint";
    auto* anim = marker->gameObject()->AddComponent<engine::Animator>();
    Frames();
    marker->Touched(Toucher("Enemy"));
    EXPECT_FALSE(anim->GetBool("Fire"));
    marker->Touched(player());
    EXPECT_TRUE(anim->GetBool("Fire"));
    // Passing again catches a marker that toggles: it would go from lit back to unlit here.
    marker->Touched(player());
    EXPECT_TRUE(anim->GetBool("Fire"));
}

}  // namespace
