#pragma once
// The lose menu's rewarded advert: requested when the level starts and again after every showing or failed load;
// watching it to the end revives the player at the last checkpoint without paying.
#include <string>

#include "engine/core/Reflection.h"
#include "game/services/RewardedAdSlot.h"

namespace game {

class CheckpointController;

class AdmobManager : public engine::Behaviour {
public:
    RewardedAdSlot rewardedAd;
    engine::Ref<CheckpointController> checkpointController;  // found in the scene before the first frame

    static void Describe(engine::TypeBuilder<AdmobManager>& t);

    void Start() override;
    void Update() override;

    // The lose menu's advert button.
    void UserChoseToWatchAd();

    engine::Task RequestRewarded();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    // The unit requested: the one set on the object, else the build's revive unit.
    std::string UnitId() const;

private:
    std::string _rewardedAdUnitId;
};

}  // namespace game
