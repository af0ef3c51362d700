/*
 * Keeps a rewarded advert at hand for the lose menu and turns its reward into a revive. Start
 * finds the checkpoint controller, installs the handlers and makes the first request; Update then
 * drives the slot each frame. Closing an advert requests the next one, and a failed load hands the
 * retry to the slot.
 */
#include "game/services/AdmobManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/flow/CheckpointController.h"

namespace game {

void AdmobManager::Describe(engine::TypeBuilder<AdmobManager>& t) {
    t.Field("_rewardedAdUnitId", &AdmobManager::_rewardedAdUnitId)
        .Op("UserChoseToWatchAd", &AdmobManager::UserChoseToWatchAd);
}

std::string AdmobManager::UnitId() const {
    return _rewardedAdUnitId.empty() ? engine::Services::settings().ads.rewardedReviveUnitId : _rewardedAdUnitId;
}

void AdmobManager::Start() {
    checkpointController = world().FindObjectOfType<CheckpointController>();
    if (!checkpointController) {
        // Without a controller a reward could revive nobody, so no handlers are set and no advert
        // is requested.
        engine::Log::Warning("CheckPointContoller does not found!");
        return;
    }
    // The handlers go in before the first request, so its outcome already finds them in place.
    rewardedAd.SetHandlers({
        .loaded = [this] { HandleRewardedAdLoaded(); },
        .opening = [this] { HandleRewardedAdOpening(); },
        .earnedReward = [this] { HandleUserEarnedReward(); },
        .closed = [this] { HandleRewardedAdClosed(); },
        .failedToLoad = [this] { HandleRewardedAdFailedToLoad(); },
        .failedToShow = [this] { HandleRewardedAdFailedToShow(); },
    });
    StartCoroutine(RequestRewarded());
}

// Unscaled time keeps running while the game stands still at time scale 0, so the slot's clock
// does not stop with it.
void AdmobManager::Update() { rewardedAd.Update(world().time().frameCount, world().time().unscaledTime); }

engine::Task AdmobManager::RequestRewarded() {
    rewardedAd.Request(UnitId(), world().time().frameCount);
    co_await engine::NextFrame{};
}

void AdmobManager::UserChoseToWatchAd() {
    if (!rewardedAd.IsLoaded()) return;  // the lose menu stays
    engine::Log::Info("Show Rewarded Ad");
    rewardedAd.Show();
}

void AdmobManager::HandleUserEarnedReward() {
    // The revive hangs on the reward, not on the closing: an advert closed without one only leads
    // to the next request.
    if (checkpointController) checkpointController->ReviveFromCheckpointRewarded();
    engine::Log::Info("Player get reward");
}

void AdmobManager::HandleRewardedAdClosed() {
    engine::Log::Info("Player closed ad");
    StartCoroutine(RequestRewarded());
}

void AdmobManager::HandleRewardedAdFailedToLoad() {
    engine::Log::Info("HandleRewardedAdFailedToLoad");
    // Passes the same unscaled clock that Update gives the slot, so both times can be compared.
    rewardedAd.RequestAfterFailure(UnitId(), world().time().unscaledTime);
}

void AdmobManager::HandleRewardedAdFailedToShow() { engine::Log::Info("HandleRewardedAdFailedToShow"); }

void AdmobManager::HandleRewardedAdOpening() { engine::Log::Info("HandleRewardedAdOpening"); }

void AdmobManager::HandleRewardedAdLoaded() { engine::Log::Info("HandleRewardedAdLoaded"); }

}  // namespace game
