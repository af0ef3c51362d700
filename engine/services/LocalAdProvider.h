#pragma once
// The built-in advert provider: no network, no account. A requested advert is ready after a delay; showing it
// opens a full-screen overlay with a countdown and a close button. The reward is earned when the countdown
// ends; closing before that earns nothing. Loading and showing can be made to fail, for tests and trials.
//
// The overlay is drawn by the renderer from Overlay(), and a click on its close button is routed to Close().
// All times are real seconds, advanced by Update(), so tests step them exactly.
#include <memory>
#include <string>

#include "engine/services/RewardedAds.h"

namespace engine {

struct AdSettings;

struct LocalAdOptions {
    double loadDelaySeconds = 1.0;   // from Load() to loaded
    double countdownSeconds = 5.0;   // from Show() to the reward
    double closeDelaySeconds = 0.0;  // from Show() until the close button may be used
    std::string rewardType = "reward";  // what earnedReward reports (the game does not look at it)
    double rewardAmount = 1;
    bool failLoading = false;
    std::string loadError = "no advert available";
    bool failShowing = false;
    std::string showError = "the advert could not be shown";

    static LocalAdOptions From(const AdSettings& settings);
};

// What a drawer needs to render the overlay.
struct AdOverlayState {
    bool visible = false;
    std::string unitId;
    double secondsLeft = 0;     // until the reward is earned; 0 once it is
    bool canClose = false;      // the close button works (drawn enabled)
    bool rewardEarned = false;  // the countdown ran out during this showing
    double countdownSeconds = 0;  // the whole countdown of this showing, for a drawer's progress ring
};

class LocalAdProvider : public RewardedAdProvider {
public:
    LocalAdProvider();
    explicit LocalAdProvider(const LocalAdOptions& options);
    ~LocalAdProvider() override;
    LocalAdProvider(const LocalAdProvider&) = delete;
    LocalAdProvider& operator=(const LocalAdProvider&) = delete;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId, RewardedAdCallbacks callbacks) override;
    void Update(double realDeltaSeconds) override;

    const AdOverlayState& Overlay() const;
    // The overlay's close button. True when the overlay closed (closed follows on the next Update).
    bool Close();

    // Later loads (and shows) fail with `error` while set.
    void FailLoading(bool fail, std::string error = "no advert available");
    void FailShowing(bool fail, std::string error = "the advert could not be shown");

    struct State;  // shared with the adverts, so either may be destroyed first

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
