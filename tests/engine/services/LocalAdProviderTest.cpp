/*
 * Drives the local advert provider through loading, showing, rewarding and closing with time
 * supplied by hand. Load starts a request that finishes during a later Update, Show raises the
 * overlay, Update runs the countdown and Close dismisses it. Callbacks are written to a Journal as
 * text, so a whole sequence can be compared at once. Many tests call Update(0.0) before reading
 * the journal, which lets waiting callbacks arrive without moving time on.
 */
#include "engine/services/LocalAdProvider.h"

#include <gtest/gtest.h>

#include "engine/services/BuildSettings.h"

namespace engine {
namespace {

// Records the callbacks of one advert in the order they arrive, as text.
struct Journal {
    std::vector<std::string> entries;

    // The callbacks are given by position, in the order of the struct's fields. They capture this
    // journal's address, so it must outlive the adverts that use them and must not be moved.
    RewardedAdCallbacks Callbacks() {
        return {
            [this] { entries.push_back("loaded"); },
            [this](const std::string& e) { entries.push_back("failedToLoad: " + e); },
            [this] { entries.push_back("opened"); },
            [this](const std::string& e) { entries.push_back("failedToShow: " + e); },
            [this](const AdReward& r) { entries.push_back("earnedReward: " + r.type + " " + std::to_string(int(r.amount))); },
            [this] { entries.push_back("closed"); },
        };
    }
    // Matches the start of an entry, so "earnedReward" counts rewards of whatever type and amount.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

using Entries = std::vector<std::string>;

// Steps of half a second are exact in binary, so the moments below are exact too.
void Pass(LocalAdProvider& ads, double seconds, double step = 0.5) {
    // One second makes two updates and 4.5 seconds make nine. Zero seconds make none, which is why
    // tests call Update(0.0) directly when they need one.
    for (double t = 0; t < seconds; t += step) ads.Update(step);
}

class LocalAdProviderTest : public ::testing::Test {
protected:
    // A loaded advert from a provider with the default timings.
    std::unique_ptr<RewardedAd> LoadedAd(LocalAdProvider& ads, Journal& journal, const std::string& unit = "revive") {
        auto ad = ads.CreateRewardedAd(unit, journal.Callbacks());
        ad->Load();
        // One second is the default load delay, so the load finishes on the last of these steps.
        Pass(ads, 1.0);
        // An expectation and not an assertion, since gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
};

TEST_F(LocalAdProviderTest, LoadingCompletesAfterTheDelayOnUpdate) {
    LocalAdProvider ads;
    Journal journal;
    auto ad = ads.CreateRewardedAd("revive", journal.Callbacks());
    EXPECT_EQ(ad->UnitId(), "revive");
    ad->Load();
    ad->Load();  // not a second request
    EXPECT_TRUE(journal.entries.empty()) << "nothing arrives from inside Load";
    // The three updates add up to 0.5, 0.75 and 1.0 seconds, and only the last one reaches the
    // delay.
    ads.Update(0.5);
    EXPECT_FALSE(ad->IsLoaded());
    ads.Update(0.25);
    EXPECT_FALSE(ad->IsLoaded());
    ads.Update(0.25);
    EXPECT_TRUE(ad->IsLoaded());
    // Runs well past the delay, so a second request would show up as another "loaded".
    Pass(ads, 3.0);
    EXPECT_EQ(journal.entries, Entries{"loaded"});
}

TEST_F(LocalAdProviderTest, WatchingToTheEndEarnsTheRewardOnceThenClosing) {
    LocalAdProvider ads;
    Journal journal;
    auto ad = LoadedAd(ads, journal);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
    // A reference to the provider's own state, so the checks below see the new values after each
    // update.
    const AdOverlayState& overlay = ads.Overlay();
    EXPECT_TRUE(overlay.visible);
    EXPECT_EQ(overlay.unitId, "revive");
    EXPECT_DOUBLE_EQ(overlay.secondsLeft, 5.0);
    EXPECT_TRUE(overlay.canClose);

    // Nine half steps leave 5.0 - 4.5 = 0.5 seconds and no reward yet.
    Pass(ads, 4.5);
    EXPECT_DOUBLE_EQ(overlay.secondsLeft, 0.5);
    EXPECT_EQ(journal.entries, (Entries{"loaded", "opened"}));
    ads.Update(0.5);
    EXPECT_TRUE(overlay.rewardEarned);
    EXPECT_DOUBLE_EQ(overlay.secondsLeft, 0.0);
    // Ten more seconds at zero must neither close the overlay nor give the reward again.
    Pass(ads, 10.0);
    EXPECT_TRUE(overlay.visible) << "the player dismisses it";
    EXPECT_EQ(journal.Count("earnedReward"), 1);

    EXPECT_TRUE(ads.Close());
    EXPECT_FALSE(overlay.visible);
    // Nothing is showing any more, so a second close reports false and adds no second "closed" to
    // the journal.
    EXPECT_FALSE(ads.Close());
    ads.Update(0.0);
    EXPECT_EQ(journal.entries, (Entries{"loaded", "opened", "earnedReward: reward 1", "closed"}));
}

TEST_F(LocalAdProviderTest, ClosingEarlyEarnsNothing) {
    LocalAdProvider ads;
    Journal journal;
    auto ad = LoadedAd(ads, journal);
    ad->Show();
    // Half a second short of the countdown.
    Pass(ads, 4.5);
    EXPECT_TRUE(ads.Close());
    // The countdown must stop with the overlay; if it ran on, the reward would arrive during these
    // ten seconds.
    Pass(ads, 10.0);
    EXPECT_EQ(journal.entries, (Entries{"loaded", "opened", "closed"}));
}

TEST_F(LocalAdProviderTest, TheCloseButtonCanBeHeldBackAndTheTimingsSet) {
    // The close delay is longer than the countdown, so the reward is earned at 1 second while the
    // button stays held back until 2.
    LocalAdProvider ads({.loadDelaySeconds = 0.0, .countdownSeconds = 1.0, .closeDelaySeconds = 2.0,
                         .rewardType = "gems", .rewardAmount = 3});
    Journal journal;
    auto ad = ads.CreateRewardedAd("wheel", journal.Callbacks());
    ad->Load();
    // Even with no delay the load completes in an update and not inside Load.
    ads.Update(0.0);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ads.Overlay().canClose);
    // At 1.5 seconds the countdown is over but closing is still refused; the next half second
    // reaches the 2.0 that allows it.
    Pass(ads, 1.5);
    EXPECT_FALSE(ads.Overlay().canClose);
    EXPECT_FALSE(ads.Close());
    ads.Update(0.5);
    EXPECT_TRUE(ads.Overlay().canClose);
    EXPECT_TRUE(ads.Close());
    ads.Update(0.0);
    EXPECT_EQ(journal.entries, (Entries{"loaded", "opened", "earnedReward: gems 3", "closed"}));
}

TEST_F(LocalAdProviderTest, AFailingLoadIsReportedAfterTheDelaySoRetriesDoNotSpin) {
    LocalAdProvider ads;
    ads.FailLoading(true, "no fill");
    Journal journal;
    auto ad = ads.CreateRewardedAd("revive", journal.Callbacks());
    // The game requests again at once on every failure.
    std::unique_ptr<RewardedAd> retrying;
    int failures = 0;
    // The callback uses the pointer it is being assigned to. That works because it is captured by
    // reference and runs only from a later update, when the assignment is done.
    retrying = ads.CreateRewardedAd("wheel", {.failedToLoad = [&](const std::string&) {
                                                  ++failures;
                                                  retrying->Load();
                                              }});
    ad->Load();
    retrying->Load();
    // Failures fall at 1, 2 and 3 seconds; the fourth would be due at 4, after this ends at 3.5.
    // The other advert does not ask again and so fails once.
    Pass(ads, 3.5);
    EXPECT_EQ(journal.entries, Entries{"failedToLoad: no fill"});
    EXPECT_EQ(failures, 3) << "one attempt per load delay";
    EXPECT_FALSE(ad->IsLoaded());

    // The retry under way was requested at 3 seconds, while loading still failed, and is due at 4.
    // It has to succeed, so the outcome is settled when a load finishes and not when it starts.
    ads.FailLoading(false);
    ad->Load();
    Pass(ads, 1.0);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(retrying->IsLoaded());
}

TEST_F(LocalAdProviderTest, ShowingFailsWhenNotLoadedWhenBusyOrWhenToldTo) {
    LocalAdProvider ads;
    Journal first, second;
    auto notLoaded = ads.CreateRewardedAd("wheel", second.Callbacks());
    // Showing without a loaded advert is reported through the callback and leaves the overlay
    // down.
    notLoaded->Show();
    ads.Update(0.0);
    EXPECT_EQ(second.entries, Entries{"failedToShow: the advert is not loaded"});
    EXPECT_FALSE(ads.Overlay().visible);

    auto ad = LoadedAd(ads, first);
    ads.FailShowing(true, "renderer lost");
    ad->Show();
    ads.Update(0.0);
    EXPECT_EQ(first.entries, (Entries{"loaded", "failedToShow: renderer lost"}));
    EXPECT_FALSE(ads.Overlay().visible);
    EXPECT_TRUE(ad->IsLoaded()) << "an advert that was not shown stays loaded";

    ads.FailShowing(false);
    // This one succeeds and keeps the overlay busy. The second advert loads in 1 of the 5 seconds
    // of countdown, so the first is still up when it tries to show.
    ad->Show();
    second.entries.clear();
    notLoaded->Load();
    Pass(ads, 1.0);
    notLoaded->Show();
    ads.Update(0.0);
    EXPECT_EQ(second.entries, (Entries{"loaded", "failedToShow: another advert is showing"}));
    // The refused advert must not take over the overlay.
    EXPECT_EQ(ads.Overlay().unitId, "revive");
}

TEST_F(LocalAdProviderTest, TwoAdvertsOfOneUnitKeepTheirOwnCallbacks) {
    LocalAdProvider ads;
    Journal a, b;
    // Both have the same unit identifier, so callbacks and loaded state must be tied to the advert
    // object and not to that text.
    auto first = ads.CreateRewardedAd("same-unit", a.Callbacks());
    auto second = ads.CreateRewardedAd("same-unit", b.Callbacks());
    first->Load();
    Pass(ads, 1.0);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_FALSE(second->IsLoaded());
    first->Show();
    Pass(ads, 5.0);
    ads.Close();
    ads.Update(0.0);
    EXPECT_EQ(a.entries, (Entries{"loaded", "opened", "earnedReward: reward 1", "closed"}));
    EXPECT_TRUE(b.entries.empty());
}

// The revive advert's closed handler replaces the advert it belongs to with a fresh request.
TEST_F(LocalAdProviderTest, ACallbackMayReplaceItsOwnAdvert) {
    LocalAdProvider ads;
    std::unique_ptr<RewardedAd> current;
    int requests = 0, rewards = 0;
    // A std::function held in a variable, so that the callbacks it creates can call it again by
    // reference.
    std::function<void()> request = [&] {
        ++requests;
        // From the second request on, this assignment destroys the old advert while its own closed
        // callback is still running. The provider has to cope with that.
        current = ads.CreateRewardedAd("revive", {.failedToShow = [&](const std::string&) { request(); },
                                                  .earnedReward = [&](const AdReward&) { ++rewards; },
                                                  .closed = [&] { request(); }});
        current->Load();
    };
    request();
    for (int death = 0; death < 3; ++death) {
        Pass(ads, 1.0);
        ASSERT_TRUE(current->IsLoaded());
        current->Show();
        Pass(ads, 5.0);
        ASSERT_TRUE(ads.Close());
        // Delivers "closed", whose handler makes the next request. One request at the start and
        // one for each of the three rounds give 4.
        ads.Update(0.0);
    }
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(requests, 4);
    Pass(ads, 1.0);
    EXPECT_TRUE(current->IsLoaded());
}

TEST_F(LocalAdProviderTest, ADestroyedAdvertHearsNothingMore) {
    LocalAdProvider ads;
    Journal journal;
    auto pending = ads.CreateRewardedAd("revive", journal.Callbacks());
    pending->Show();  // failedToShow is now due on the next Update...
    pending->Load();  // ...and a load is on its way...
    pending.reset();  // ...but the advert goes with its scene first
    // Long enough for both the failed show and the one-second load to have been reported.
    Pass(ads, 2.0);
    EXPECT_TRUE(journal.entries.empty());

    auto showing = LoadedAd(ads, journal);
    showing->Show();
    // Here the advert goes while its overlay is up. Six seconds then outlast the countdown, but
    // neither the reward nor the closing is reported to the journal.
    showing.reset();
    Pass(ads, 6.0);
    EXPECT_TRUE(ads.Overlay().visible) << "the player still closes the overlay";
    EXPECT_TRUE(ads.Close());
    ads.Update(0.0);
    EXPECT_EQ(journal.entries, Entries{"loaded"});
}

TEST_F(LocalAdProviderTest, AnAdvertOutlivingItsProviderIsHarmless) {
    Journal journal;
    std::unique_ptr<RewardedAd> ad;
    {
        LocalAdProvider ads;
        // The advert is handed out of the block and the provider is destroyed at its end.
        ad = LoadedAd(ads, journal);
    }
    // Without a provider the advert counts as not loaded, and the calls below do nothing: they
    // neither crash nor add a callback to the journal.
    EXPECT_FALSE(ad->IsLoaded());
    ad->Load();
    ad->Show();
    ad.reset();
    EXPECT_EQ(journal.entries, Entries{"loaded"});
}

TEST_F(LocalAdProviderTest, InitialisationCompletesOnTheNextUpdate) {
    LocalAdProvider ads;
    int done = 0;
    // The callback must not run inside the call itself, and the second update must not run it
    // again.
    ads.Initialize([&] { ++done; });
    EXPECT_EQ(done, 0);
    ads.Update(0.0);
    ads.Update(0.0);
    EXPECT_EQ(done, 1);
}

TEST_F(LocalAdProviderTest, AnAdvertWithoutUnitFailsToLoad) {
    LocalAdProvider ads;
    Journal journal;
    // Creating the advert still works; the empty identifier is reported only through the load's
    // callback.
    auto ad = ads.CreateRewardedAd("", journal.Callbacks());
    ad->Load();
    Pass(ads, 1.0);
    EXPECT_EQ(journal.entries, Entries{"failedToLoad: no advert unit identifier"});
}

TEST_F(LocalAdProviderTest, OptionsComeFromTheBuildSettings) {
    AdSettings settings;
    // 0.25 and 2 are exact as floats, so they stay exactly equal after widening to double.
    settings.loadDelaySeconds = 0.25f;
    settings.countdownSeconds = 2.0f;
    const LocalAdOptions options = LocalAdOptions::From(settings);
    EXPECT_DOUBLE_EQ(options.loadDelaySeconds, 0.25);
    EXPECT_DOUBLE_EQ(options.countdownSeconds, 2.0);
    EXPECT_FALSE(options.failLoading);
}

}  // namespace
}  // namespace engine
