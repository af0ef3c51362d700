/*
 * Offers a rewarded advert whose reward rolls the fortune wheel. Start settles the unit id,
 * installs the handlers and requests the first advert; closing one or failing to show it requests
 * another, while a failed load goes through the slot's own retry.
 */
#include "game/services/AdmobRewarded.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace game {

void AdmobRewarded::Start() {
    // Filled in before the first request, as every later request and retry reads this field.
    if (rewardedAdUnitId_.empty()) rewardedAdUnitId_ = engine::Services::settings().ads.rewardedWheelUnitId;
    rewardedAd_.SetHandlers({
        .loaded = [] {},
        .opening = [] {},
        .earnedReward = [this] {
            if (fortuneWheel) fortuneWheel->Roll();
        },
        .closed = [this] { StartCoroutine(CreateAndLoadRewardedAd()); },
        .failedToLoad = [this] { rewardedAd_.RequestAfterFailure(rewardedAdUnitId_, world().time().unscaledTime); },
        .failedToShow = [this] { StartCoroutine(CreateAndLoadRewardedAd()); },
    });
    StartCoroutine(CreateAndLoadRewardedAd());
}

void AdmobRewarded::Update() { rewardedAd_.Update(world().time().frameCount, world().time().unscaledTime); }

void AdmobRewarded::Request() { rewardedAd_.Request(rewardedAdUnitId_, world().time().frameCount); }

engine::Task AdmobRewarded::CreateAndLoadRewardedAd() {
    Request();
    co_await engine::NextFrame{};
}

void AdmobRewarded::UserChoseToWatchAd() {
    // Refused while the wheel turns, so a loaded advert is not spent on a roll already under way.
    if (fortuneWheel && fortuneWheel->isRolling) return;
    if (!rewardedAd_.IsLoaded()) return;
    engine::Log::Info("Show Rewarded Ad");
    rewardedAd_.Show();
}

}  // namespace game
