// Abilities and heart containers from the saved progress, ability pickups and hearts.
#include <gtest/gtest.h>

#include "CombatWorld.h"

namespace {

using player_test::CombatWorld;

// These strings serve both as keys in the store and as arguments to SetSaveAbility, so each test
// can loop over them for both uses.
constexpr const char* kAbilityKeys[] = {"lightAttack", "doubleJump", "heavyAttack", "bow"};

// Any name other than the first three falls through to the bow, so pass only names from
// kAbilityKeys, and give a new key its own branch here.
bool Owns(const game::Player& p, const std::string& ability) {
    if (ability == "lightAttack") return p._lightAttack;
    if (ability == "doubleJump") return p._doubleJump;
    if (ability == "heavyAttack") return p._heavyAttack;
    return p._bow;
}

TEST(HealthAbilities, AFreshGameHasThreeHeartsAndNoAbilities) {
    CombatWorld w;
    game::Player& p = w.StandingAt(0);
    EXPECT_EQ(p.MaxHealth(), 3);
    EXPECT_EQ(game::Player::currentHealth, 3);
    for (const char* key : kAbilityKeys) EXPECT_FALSE(Owns(p, key)) << key;
}

TEST(HealthAbilities, TheStoreGivesAbilitiesAndHeartContainersAtSetUp) {
    for (const char* owned : kAbilityKeys) {
        CombatWorld w;
        // The store is filled before StandingAt, because the player takes its abilities and hearts
        // from it while being set up. A fresh world for each key lets the inner loop check that
        // exactly one of the four abilities is on.
        w.store().SetInt(owned, 1);
        w.store().SetInt("maxHealth", 4);
        game::Player& p = w.StandingAt(0);
        for (const char* key : kAbilityKeys) EXPECT_EQ(Owns(p, key), std::string(key) == owned) << owned << " " << key;
        EXPECT_EQ(p.MaxHealth(), 4);
        EXPECT_EQ(game::Player::currentHealth, 4) << "the hearts are filled";
    }
    CombatWorld w;
    w.store().SetInt("bow", 2);
    EXPECT_FALSE(w.StandingAt(0)._bow) << "only 1 means owned";
}

// Stored counts are held to 3..5: 2 plays as 3, 5 stays 5 and 1000 plays as 5. The log entry is
// expected only when the value changed. The case of 5 follows three that log, so it also relies on
// each CombatWorld starting with an empty log.
TEST(HealthAbilities, AStoredHeartCountOutsideWhatTheShopsSellIsClamped) {
    struct Case {
        int stored;
        int played;
    } cases[] = {{0, 3}, {-4, 3}, {2, 3}, {5, 5}, {6, 5}, {7, 5}, {1000, 5}};
    for (const Case& c : cases) {
        CombatWorld w;
        w.store().SetInt("maxHealth", c.stored);
        game::Player& p = w.StandingAt(0);
        EXPECT_EQ(p.MaxHealth(), c.played) << c.stored;
        EXPECT_EQ(game::Player::currentHealth, c.played) << c.stored << ": the level starts with hearts";
        EXPECT_EQ(engine::Log::Contains("saved heart count"), c.stored != c.played) << c.stored;
    }
}

TEST(HealthAbilities, GainingAnAbilitySetsItAndStoresIt) {
    for (const char* ability : kAbilityKeys) {
        CombatWorld w;
        game::Player& p = w.StandingAt(0);
        p.SetSaveAbility(ability);
        EXPECT_TRUE(Owns(p, ability)) << ability;
        EXPECT_EQ(w.store().GetInt(ability, 0), 1) << ability;
        for (const char* other : kAbilityKeys) {
            if (std::string(other) == ability) continue;
            // Checks for the key itself rather than its value, so even a 0 written for another
            // ability would fail.
            EXPECT_FALSE(w.store().HasKey(other)) << ability << " " << other;
        }
    }
}

TEST(HealthAbilities, AHeartContainerRaisesTheMaximumUpToFiveButNotTheHearts) {
    struct Case {
        int storedMax;
        int expectedMax;
    } cases[] = {{3, 4}, {4, 5}, {5, 5}, {6, 5}};  // a stored six (an edited save) plays and stays at five
    for (const Case& c : cases) {
        CombatWorld w;
        w.store().SetInt("maxHealth", c.storedMax);
        game::Player& p = w.StandingAt(0);
        // Set after StandingAt, which fills the hearts. With 2 hearts against a maximum of 3 to 5,
        // a container that also healed would show.
        game::Player::currentHealth = 2;
        p.SetSaveAbility("maxHealth");
        EXPECT_EQ(p.MaxHealth(), c.expectedMax) << c.storedMax;
        // A stored 6 is already played as 5, and the container cannot raise that further, so 5
        // replaces the 6 in the store.
        EXPECT_EQ(w.store().GetInt("maxHealth", 0), c.expectedMax) << c.storedMax << ": stored again";
        EXPECT_EQ(game::Player::currentHealth, 2) << c.storedMax;
    }
}

TEST(HealthAbilities, AnUnknownAbilityStoresNothing) {
    // "Bow" and "maxhealth" differ from real keys only in their capitals, so they show that the
    // match is case-sensitive.
    for (const char* ability : {"fly", "", "Bow", "maxhealth"}) {
        CombatWorld w;
        game::Player& p = w.StandingAt(0);
        p.SetSaveAbility(ability);
        for (const char* key : kAbilityKeys) {
            EXPECT_FALSE(Owns(p, key)) << "'" << ability << "' " << key;
            EXPECT_FALSE(w.store().HasKey(key)) << "'" << ability << "' " << key;
        }
        EXPECT_FALSE(w.store().HasKey("maxHealth")) << "'" << ability << "'";
        EXPECT_EQ(p.MaxHealth(), 3);
    }
}

TEST(HealthAbilities, AnAbilityPickupGrantsThroughThePlayer) {
    CombatWorld w;
    w.StandingAt(0);
    engine::GameObject* pickup = w.world.Instantiate({"AbilitySetter"}, {3, 0.5f, 0});
    ASSERT_NE(pickup, nullptr);
    w.Frame();
    w.Device("Horizontal", 1);
    // The pickup switches itself off when taken, which is the signal to stop walking. Three units
    // must be covered within 120 frames, or 2 s.
    ASSERT_GT(w.FramesUntil([&] { return !pickup->activeSelf(); }, 120), 0);
    EXPECT_TRUE(w.player->_lightAttack) << "the template's ability";
    EXPECT_EQ(w.store().GetInt("lightAttack", 0), 1);
}

// Calls the player directly to cover the limits without walking: 3 of 3 stays 3, and 1 becomes 2
// rather than being filled up.
TEST(HealthAbilities, AHeartHealsOneUpToTheMaximum) {
    struct Case {
        int health;
        int after;
    } cases[] = {{3, 3}, {2, 3}, {1, 2}};
    for (const Case& c : cases) {
        CombatWorld w;
        game::Player& p = w.StandingAt(0);
        game::Player::currentHealth = c.health;
        p.OnPickupHeart();
        EXPECT_EQ(game::Player::currentHealth, c.after) << c.health;
    }
}

TEST(HealthAbilities, TakingAHeartPickupAtTwoOfThree) {
    CombatWorld w;
    w.StandingAt(0);
    // Lowered after set-up has filled the hearts; at 3 of 3 the pickup would have nothing to add
    // and the final check would prove nothing.
    game::Player::currentHealth = 2;
    engine::GameObject* heart = w.world.Instantiate({"Heart"}, {2, 0.5f, 0});
    ASSERT_NE(heart, nullptr);
    w.Device("Horizontal", 1);
    ASSERT_GT(w.FramesUntil([&] { return !heart->activeSelf(); }, 120), 0);
    EXPECT_EQ(game::Player::currentHealth, 3);
}

}  // namespace
