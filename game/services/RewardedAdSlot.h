#pragma once
// One rewarded advert a behaviour keeps ready: requested, shown when loaded, and requested again as its owner
// decides. Callbacks come from the advertising service between frames, on the main thread. A request made from
// inside a callback of the same frame is put off to the next frame, so a service that fails at once cannot
// spin the game.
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
    // Called once a frame: makes a request that was put off.
    void Update(int frame);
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
};

}  // namespace game
