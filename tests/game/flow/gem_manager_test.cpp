// The gem wallet: balance, payments, the store mirror and the one surviving wallet.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"
#include "game/flow/GemManager.h"
#include "game/flow/SaveKeys.h"

namespace {

using game::GemManager;

// The wallet is used through its static calls, which act on whichever GemManager holds the place,
// and each balance is compared with the one in the store. The tests build a bare world without a
// level. Services are reset before and after each test, so stored gems do not pass from one to the
// next.
class Wallet : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterBehaviours();
        engine::Services::Reset();
        engine::Log::ClearCapture();
    }
    void TearDown() override { engine::Services::Reset(); }
    // The wallet works as soon as this returns: the tests add and count gems without stepping the
    // world first.
    GemManager* MakeWallet() {
        engine::GameObject* o = world.CreateObject("wallet");
        return o->AddComponent<GemManager>();
    }
    engine::KeyValueStore& store() { return engine::Services::Store(); }
    engine::World world;
};

TEST_F(Wallet, WithoutAWalletNothingIsPaidOrCounted) {
    GemManager::Add(10);
    EXPECT_EQ(GemManager::GetCount(), 0);
    // An empty wallet does pay a price of 0, as the last case of the next test shows, so the
    // refusal here comes from having no wallet.
    EXPECT_FALSE(GemManager::Substract(0));
    EXPECT_FALSE(store().HasKey(game::keys::kCurrentGems));
}

TEST_F(Wallet, AddAndSubstractKeepTheStoreInStep) {
    store().SetInt(game::keys::kCurrentGems, 0);
    MakeWallet();
    GemManager::Add(10);
    EXPECT_EQ(store().GetInt(game::keys::kCurrentGems), 10);
    EXPECT_TRUE(engine::Log::Contains("Add 10gems"));

    struct Case {
        int balance, price;
        bool paid;
        int after;
    } cases[] = {{5, 5, true, 0}, {5, 6, false, 5}, {7, 1, true, 6}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        GemManager::Substract(GemManager::GetCount());  // empty the wallet
        GemManager::Add(c.balance);
        // Emptying the wallet logs a "Sub" line as well, so the log is cleared to leave only the
        // payment under test.
        engine::Log::ClearCapture();
        EXPECT_EQ(GemManager::Substract(c.price), c.paid) << c.balance << " - " << c.price;
        EXPECT_EQ(GemManager::GetCount(), c.after);
        EXPECT_EQ(store().GetInt(game::keys::kCurrentGems), c.after);
        // The attempt is logged whether or not it is paid; only the second message tells a refusal
        // apart.
        EXPECT_TRUE(engine::Log::Contains("Sub " + std::to_string(c.price) + "gems"));
        EXPECT_EQ(engine::Log::Contains("NOT ENOUGHT GEMS"), !c.paid);
    }
}

TEST_F(Wallet, TheFirstWalletReadsTheStoreAndLaterOnesRemoveThemselves) {
    store().SetInt(game::keys::kCurrentGems, 42);
    MakeWallet();
    EXPECT_EQ(GemManager::GetCount(), 42);
    // The first wallet has to survive this, as its balance is still asked for at the end.
    world.UnloadSceneObjects();
    store().SetInt(game::keys::kCurrentGems, 1);  // the first wallet's balance stays in force
    // Held by a Ref, which turns false once its object is gone; a plain pointer could not be
    // tested after the step.
    engine::Ref<GemManager> second = MakeWallet();
    world.Step(0.01f);
    EXPECT_FALSE(second);
    EXPECT_EQ(GemManager::GetCount(), 42);
}

}  // namespace
