#pragma once
// The rewarded advert that spins the fortune wheel: requested before the first frame, shown when the player
// asks and the wheel is still, and requested again after every showing and every failure.
#include <string>

#include "engine/core/Reflection.h"
#include "game/services/RewardedAdSlot.h"
#include "game/ui/FortuneWheel.h"

namespace game {

class AdmobRewarded : public engine::Behaviour {
public:
    engine::Ref<FortuneWheel> fortuneWheel;

    static void Describe(engine::TypeBuilder<AdmobRewarded>& t) {
        t.Field("fortuneWheel", &AdmobRewarded::fortuneWheel)
            .Field("_rewardedAdUnitId", &AdmobRewarded::rewardedAdUnitId_)
            .Op("UserChoseToWatchAd", &AdmobRewarded::UserChoseToWatchAd);
    }
    void Start() override;
    void Update() override;
    void UserChoseToWatchAd();
    const RewardedAdSlot& rewardedAd() const { return rewardedAd_; }

private:
    engine::Task CreateAndLoadRewardedAd();
    void Request();

    std::string rewardedAdUnitId_;  // a setting: empty takes the build settings' wheel advert
    RewardedAdSlot rewardedAd_;
};

}  // namespace game
