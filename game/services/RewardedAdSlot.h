#pragma once
// One rewarded advert a behaviour keeps ready: requested, shown when loaded, and requested again as its owner
// decides. Callbacks come from the advertising service between frames, on the main thread. A request made from
// inside a callback of the same frame is put off to the next frame, so a service that fails at once cannot
// spin the game. After a failed load the next request waits, 1 s at first and twice as long after each further
// failure up to a minute; a loaded advert starts the count again.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/RewardedAds.h"

namespace game {

class RewardedAdSlot {
public:
    struct Handlers {
        std::function<void()> loaded, opening, earnedReward, closed;
        std::function<void()> failedToLoad, failedToShow;
    };

    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // Creates a fresh advert for the unit and loads it (at the next frame when one was requested in this one).
    void Request(const std::string& unitId, int frame);
    // After a failed load: requests again once the back-off has passed (`now` in real seconds).
    void RequestAfterFailure(const std::string& unitId, double now);
    // Called once a frame: makes a request that was put off or whose back-off has passed.
    void Update(int frame, double now);
    static constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 60;
    bool IsLoaded() const { return ad_ && ad_->IsLoaded(); }
    void Show() {
        if (ad_) ad_->Show();
    }
    bool HasAdvert() const { return ad_ != nullptr; }

private:
    void Create(const std::string& unitId, int frame);
    Handlers handlers_;
    std::unique_ptr<engine::RewardedAd> ad_;
    std::string deferredUnit_;
    bool deferred_ = false;
    int lastRequestFrame_ = -1;
    bool retryPending_ = false;
    double retryAt_ = 0;
    double nextBackOff_ = kFirstRetrySeconds;
};

}  // namespace game
