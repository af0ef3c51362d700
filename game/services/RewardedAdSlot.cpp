/*
 * Holds one rewarded advert and settles when the next is created. A request either goes straight
 * to Create or is parked as a unit id with a flag, and the per-frame Update turns a parked one
 * into a Create. Put-off requests and retries share that one id, so the latest parked unit wins.
 * The callbacks capture this slot, so it must stay at its address while an advert can still call
 * back.
 */
#include "game/services/RewardedAdSlot.h"

#include <algorithm>

#include "engine/services/Services.h"

namespace game {

void RewardedAdSlot::Request(const std::string& unitId, int frame) {
    if (frame == lastRequestFrame_) {
        deferred_ = true;
        deferredUnit_ = unitId;
        return;
    }
    Create(unitId, frame);
}

void RewardedAdSlot::RequestAfterFailure(const std::string& unitId, double now) {
    retryPending_ = true;
    retryAt_ = now + nextBackOff_;
    deferredUnit_ = unitId;
    // Repeated failures wait 1, 2, 4, 8, 16 and 32 seconds, then 60, because 64 is over the cap.
    nextBackOff_ = std::min(nextBackOff_ * 2, kLongestRetrySeconds);
}

void RewardedAdSlot::Update(int frame, double now) {
    // A retry that is due becomes a put-off request, so it passes the same one-per-frame test as
    // the others.
    if (retryPending_ && now >= retryAt_) {
        retryPending_ = false;
        deferred_ = true;
    }
    if (!deferred_ || frame == lastRequestFrame_) return;
    deferred_ = false;
    Create(deferredUnit_, frame);
}

void RewardedAdSlot::Create(const std::string& unitId, int frame) {
    engine::RewardedAdProvider* provider = engine::Services::ads();
    if (!provider) return;
    // Set before Load, so a callback that fires inside Load and calls Request finds this frame
    // taken and is put off instead of recursing.
    lastRequestFrame_ = frame;
    retryPending_ = false;  // a request made meanwhile takes the place of the retry
    // Callbacks may replace this very advert, so each goes through the handlers, never through the old ad.
    engine::RewardedAdCallbacks callbacks;
    auto call = [this](std::function<void()> Handlers::*which) {
        return [this, which] {
            if (handlers_.*which) (handlers_.*which)();
        };
    };
    callbacks.loaded = [this] {
        nextBackOff_ = kFirstRetrySeconds;
        if (handlers_.loaded) handlers_.loaded();
    };
    callbacks.opened = call(&Handlers::opening);
    callbacks.closed = call(&Handlers::closed);
    callbacks.earnedReward = [this](const engine::AdReward&) {
        if (handlers_.earnedReward) handlers_.earnedReward();
    };
    callbacks.failedToLoad = [this](const std::string&) {
        if (handlers_.failedToLoad) handlers_.failedToLoad();
    };
    callbacks.failedToShow = [this](const std::string&) {
        if (handlers_.failedToShow) handlers_.failedToShow();
    };
    ad_ = provider->CreateRewardedAd(unitId, std::move(callbacks));
    ad_->Load();
}

}  // namespace game
