#pragma once
// Rewarded adverts behind an interface, shaped like the mobile advertising services: the game creates an advert
// for a unit identifier with its callbacks, loads it, asks whether it is loaded and shows it.
//
// What the game may rely on, whichever provider stands behind it:
// - IsLoaded() is true only when Show() will display an advert; showing uses the advert up (load again after).
// - earnedReward arrives only when the player watched long enough, at most once per showing.
// - closed arrives when the advert is dismissed, whether or not the reward was earned.
// - Every callback arrives on the main thread, from the provider's Update(), never from inside Load or Show.
// - Destroying the advert drops its callbacks, even those already due; a callback may destroy its own advert
//   (as a closed handler that requests a fresh one does).
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AdReward {
    std::string type;
    double amount = 0;
};

struct RewardedAdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opened;
    std::function<void(const std::string& error)> failedToShow;
    std::function<void(const AdReward& reward)> earnedReward;
    std::function<void()> closed;
};

// One advert for one unit identifier, as the game holds it. Two adverts never see each other's callbacks, even
// with the same unit identifier.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual const std::string& UnitId() const = 0;
    // Requests an advert; loaded or failedToLoad follows. A request already on its way is not doubled.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Displays the loaded advert (opened follows), or reports failedToShow.
    virtual void Show() = 0;
};

class RewardedAdProvider {
public:
    virtual ~RewardedAdProvider() = default;
    // Starts the service; `done` is called from a later Update.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId, RewardedAdCallbacks callbacks) = 0;
    // Called once a frame by the main loop with the real (unscaled) frame time: delivers the callbacks that are due.
    virtual void Update(double realDeltaSeconds) = 0;
};

}  // namespace engine
