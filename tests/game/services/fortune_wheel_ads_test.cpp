// The fortune wheel and the rewarded advert that spins it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"
#include "game/flow/GemManager.h"
#include "game/services/AdmobRewarded.h"

namespace {

using game::FortuneWheel;

// Holds one wheel and one gem wallet in an otherwise empty world and leaves the prize table to
// each test. SetUp builds the wheel switched off, Sectors fills the table and switches it on, then
// Roll starts a spin and GiveAward ends it. The wallet is read through GemManager's static count
// and adverts go through engine::Services, which outlives a single test, so it is reset both
// before and after. The advert tests reuse this wheel and move time on by stepping the world.
class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterBehaviours();
        engine::Services::Reset();
        engine::Log::ClearCapture();
        game::InstallSystems(world, true);
        world.CreateObject("wallet")->AddComponent<game::GemManager>();
        wheelObject = world.CreateObject("wheel");
        // The wheel is inactive while it is put together, so it does not wake with an empty prize
        // table or without its burst; Sectors switches it on.
        wheelObject->SetActive(false);
        wheel = wheelObject->AddComponent<FortuneWheel>();
        burst = wheelObject->AddComponent<engine::UIParticleBurst>();
        wheel->ps = burst;
    }
    void TearDown() override { engine::Services::Reset(); }
    // Must run before the first roll. It appends to the table, so a second call would add sectors
    // rather than replace them, and its one step gives the wheel a first frame.
    void Sectors(std::vector<std::pair<int, float>> sectors) {
        for (auto [gems, rate] : sectors) wheel->prize.push_back({gems, rate});
        wheelObject->SetActive(true);
        world.Step(1.0f / 60);
    }
    engine::World world;
    engine::GameObject* wheelObject = nullptr;
    FortuneWheel* wheel = nullptr;
    engine::UIParticleBurst* burst = nullptr;
};

TEST_F(Wheel, APrizeIsPaidWhenWonAndShownWhenTheSpinEnds) {
    Sectors({{50, 100}});
    wheel->GiveAward();
    EXPECT_EQ(game::GemManager::GetCount(), 0) << "no award before a spin";
    EXPECT_EQ(burst->ParticleCount(), 0);
    // Roll pays and GiveAward merely ends the spin. On spin 3 the wallet reads 150 right after
    // Roll and still 150 after both GiveAward calls.
    for (int spin = 1; spin <= 5; ++spin) {
        wheel->Roll();
        EXPECT_TRUE(wheel->isRolling);
        ASSERT_TRUE(wheel->wonPrize());
        EXPECT_EQ(wheel->wonPrize()->gems, 50) << "a single sector of rate 100 wins every roll";
        EXPECT_EQ(game::GemManager::GetCount(), 50 * spin) << "paid the moment it is won";
        wheel->GiveAward();
        EXPECT_FALSE(wheel->isRolling);
        wheel->GiveAward();
        EXPECT_EQ(game::GemManager::GetCount(), 50 * spin) << "the end of the spin never pays twice";
    }
    EXPECT_TRUE(engine::Log::Contains("You won: 50"));
}

// One table of rates with the inclusive range of rolls, out of 0 to 99, that each sector should
// get. The ranges stand in the same order as the rates.
struct RangeCase {
    const char* name;
    std::vector<float> rates;
    std::vector<std::pair<float, float>> ranges;
};

class WheelRanges : public ::testing::TestWithParam<RangeCase> {};

// The bounds agree with rounding the running share of the total. Rates 25 and 15 add up to 40, so
// the first sector ends at 62.5 percent, rounded to 63 rolls: 0 to 62, leaving 63 to 99. A sector
// of rate 0 gets a maximum one below its minimum (50 to 49), which no roll can fall into.
TEST_P(WheelRanges, CutTheRollsIntoRangesAsWideAsTheirShare) {
    std::vector<FortuneWheel::Item> sectors;
    for (float rate : GetParam().rates) sectors.push_back({10, rate});
    ASSERT_TRUE(FortuneWheel::ComputeRanges(sectors));
    for (size_t i = 0; i < sectors.size(); ++i) {
        EXPECT_EQ(sectors[i].minSpawnProb, GetParam().ranges[i].first) << "sector " << i;
        EXPECT_EQ(sectors[i].maxSpawnProb, GetParam().ranges[i].second) << "sector " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WheelRanges,
    ::testing::Values(RangeCase{"AddingUpTo100", {50, 30, 15, 5}, {{0, 49}, {50, 79}, {80, 94}, {95, 99}}},
                      RangeCase{"OneSector", {100}, {{0, 99}}},
                      RangeCase{"ShortOfHundredScaledUp", {25, 15}, {{0, 62}, {63, 99}}},
                      RangeCase{"OverHundredScaledDown", {100, 100}, {{0, 49}, {50, 99}}},
                      RangeCase{"ThirdsLeaveNoGap", {1, 1, 1}, {{0, 32}, {33, 66}, {67, 99}}},
                      RangeCase{"ASectorWithoutChance", {50, 0, 50}, {{0, 49}, {50, 49}, {50, 99}}}),
    [](const auto& test) { return std::string(test.param.name); });

// With a total of zero there is nothing to scale to 100, so ComputeRanges reports false both for
// rates that are all zero and for a table without sectors.
TEST(WheelTable, WithNoChanceAtAllIsNotUsable) {
    std::vector<FortuneWheel::Item> none{{10, 0}, {20, 0}};
    EXPECT_FALSE(FortuneWheel::ComputeRanges(none));
    std::vector<FortuneWheel::Item> empty;
    EXPECT_FALSE(FortuneWheel::ComputeRanges(empty));
}

struct SeedCase {
    const char* name;
    uint64_t seed;
    int gems;
};

// Wheel already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WheelSeeds : public Wheel, public ::testing::WithParamInterface<SeedCase> {};

// The shipped wheel's table: the same seed always lands on the same prize.
TEST_P(WheelSeeds, ASeedAlwaysWinsTheSamePrize) {
    // These rates add up to exactly 100, so each is its sector's number of rolls. The 1000 gem
    // sector follows 20 + 22 + 10 + 20 = 72 rolls and owns roll 72 alone, which is what seed 1234
    // has to hit. Reordering the sectors changes the prizes expected below.
    Sectors({{50, 20}, {10, 22}, {100, 10}, {20, 20}, {1000, 1}, {30, 15}, {200, 4}, {40, 8}});
    engine::Random::Seed(GetParam().seed);
    wheel->Roll();
    ASSERT_TRUE(wheel->wonPrize());
    EXPECT_EQ(wheel->wonPrize()->gems, GetParam().gems);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WheelSeeds,
                         ::testing::Values(SeedCase{"Seed1", 1, 10}, SeedCase{"Seed2", 2, 10},
                                           SeedCase{"Seed7", 7, 50}, SeedCase{"Seed42", 42, 50},
                                           SeedCase{"Seed1234", 1234, 1000}),
                         [](const auto& test) { return std::string(test.param.name); });

// Both sectors are scaled from 30 to 50 rolls. Unscaled, rolls 60 to 99 would belong to no sector,
// and some of the 200 seeds would be likely to show it.
TEST_F(Wheel, EveryRollOfAScaledTableWinsSomething) {
    Sectors({{10, 30}, {20, 30}});  // adds up to 60
    for (uint64_t seed = 0; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        wheel->Roll();
        ASSERT_TRUE(wheel->isRolling) << "seed " << seed;
        // Ending the spin clears isRolling, so the next seed's check cannot pass on the flag left
        // by this one.
        wheel->GiveAward();
    }
}

TEST_F(Wheel, BigPrizesBurstTwoHundredParticles) {
    Sectors({{1000, 100}});
    wheel->Roll();
    wheel->GiveAward();
    EXPECT_EQ(burst->ParticleCount(), 200);
}

// Adds a local advert that takes 0.5 s to load and 1 s to earn its reward. The provider and the
// unit id are in place before the AdmobRewarded component is created, so its first request already
// finds them.
class WheelAdvert : public Wheel {
protected:
    void SetUp() override {
        Wheel::SetUp();
        engine::LocalAdOptions options;
        options.loadDelaySeconds = 0.5;
        options.countdownSeconds = 1.0;
        provider = std::make_shared<engine::LocalAdProvider>(options);
        engine::Services::SetAds(provider);
        engine::BuildSettings settings;
        settings.ads.rewardedWheelUnitId = "wheel-unit";
        engine::Services::SetSettings(settings);
        Sectors({{30, 100}});
        advert = world.CreateObject("advert")->AddComponent<game::AdmobRewarded>();
        advert->fortuneWheel = wheel;
    }
    // Counts whole frames and drops any fraction: 0.6 s is 36 frames, enough to get past the 0.5 s
    // load.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world.Step(1.0f / 60);
    }
    std::shared_ptr<engine::LocalAdProvider> provider;
    game::AdmobRewarded* advert = nullptr;
};

TEST_F(WheelAdvert, WatchingToTheEndSpinsAndTheButtonWaitsForTheWheel) {
    Seconds(0.6f);
    ASSERT_TRUE(advert->rewardedAd().IsLoaded());
    advert->UserChoseToWatchAd();
    EXPECT_TRUE(provider->Overlay().visible);
    // Just past the 1 s countdown, so the close that follows comes after the reward is earned.
    Seconds(1.1f);
    provider->Close();
    Seconds(0.1f);
    EXPECT_TRUE(wheel->isRolling) << "the reward spins the wheel";
    Seconds(0.6f);  // a fresh advert is ready
    ASSERT_TRUE(advert->rewardedAd().IsLoaded());
    advert->UserChoseToWatchAd();
    EXPECT_FALSE(provider->Overlay().visible) << "the button does nothing while the wheel still turns";
    // The refused press did not use up the loaded advert, so once the spin has ended the same one
    // can be shown without another wait.
    wheel->GiveAward();
    advert->UserChoseToWatchAd();
    EXPECT_TRUE(provider->Overlay().visible);
}

TEST_F(WheelAdvert, ClosingEarlyGivesNothingAndAsksForANewAdvert) {
    Seconds(0.6f);
    advert->UserChoseToWatchAd();
    // Well short of the 1 s countdown, so this close earns no reward.
    Seconds(0.3f);
    provider->Close();
    Seconds(0.1f);
    EXPECT_FALSE(wheel->isRolling);
    Seconds(0.6f);
    EXPECT_TRUE(advert->rewardedAd().IsLoaded()) << "a new advert was requested after the early close";
}

// A service that refuses every advert the moment it is asked.
struct RefusingAds : engine::RewardedAdProvider {
    int loads = 0;
    struct Ad : engine::RewardedAd {
        // Not owned; the provider has to outlive the adverts it creates, because Load counts on
        // it.
        RefusingAds* owner;
        engine::RewardedAdCallbacks callbacks;
        std::string unit;
        const std::string& UnitId() const override { return unit; }
        // The refusal arrives inside the Load call itself, before it returns, so the caller's
        // failure handling runs while it is still asking.
        void Load() override {
            ++owner->loads;
            callbacks.failedToLoad("refused");
        }
        bool IsLoaded() const override { return false; }
        void Show() override {}
    };
    void Initialize(std::function<void()> done) override { done(); }
    std::unique_ptr<engine::RewardedAd> CreateRewardedAd(const std::string& unitId, engine::RewardedAdCallbacks c) override {
        auto ad = std::make_unique<Ad>();
        ad->owner = this;
        ad->callbacks = std::move(c);
        ad->unit = unitId;
        return ad;
    }
    void Update(double) override {}
};

TEST_F(Wheel, AServiceThatAlwaysFailsIsAskedAgainAfterLongerAndLongerPauses) {
    auto refusing = std::make_shared<RefusingAds>();
    engine::Services::SetAds(refusing);
    Sectors({{30, 100}});
    auto* advert = world.CreateObject("advert")->AddComponent<game::AdmobRewarded>();
    advert->fortuneWheel = wheel;
    // Takes a moment on the world's unscaled clock, not a duration, so the calls below must go
    // forward in time.
    const auto loadsAfter = [&](double seconds) {
        while (world.time().unscaledTime < seconds) world.Step(1.0f / 60);
        return refusing->loads;
    };
    EXPECT_EQ(loadsAfter(0.5), 1) << "no second ask in the same second";
    // Asked at 0, then 1, 3, 7, 15, 31, 63 s, then once a minute.
    EXPECT_EQ(loadsAfter(8), 4);
    // The pause doubles from 1 s up to 32 s and is then 60 s instead of 64. By 62 s the asks at 0,
    // 1, 3, 7, 15 and 31 s make six; the seventh comes at 63 s and the eighth at 123 s.
    EXPECT_EQ(loadsAfter(62), 6);
    EXPECT_EQ(loadsAfter(64), 7);
    EXPECT_EQ(loadsAfter(122), 7);
    EXPECT_EQ(loadsAfter(124), 8);
}

}  // namespace
