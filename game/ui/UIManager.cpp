#include "game/ui/UIManager.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/flow/SaveKeys.h"
#include "game/flow/SceneFader.h"

namespace game {

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
    t.Field("sceneFader", &UIManager::sceneFader)
        .Field("completePanel", &UIManager::completePanel)
        .Field("loseCanvas", &UIManager::loseCanvas)
        .Field("rateGamePanel", &UIManager::rateGamePanel)
        .Field("attackButton", &UIManager::attackButton)
        .Field("launchAttackButton", &UIManager::launchAttackButton)
        .Field("bowButton", &UIManager::bowButton)
        .Field("heartImage", &UIManager::heartImage)
        .Field("fullHeart", &UIManager::fullHeart)
        .Field("emptyHeart", &UIManager::emptyHeart)
        .Field("orbText", &UIManager::orbText)
        .Field("keysText", &UIManager::keysText)
        .Field("timeText", &UIManager::timeText)
        .Field("playerTime", &UIManager::playerTime)
        .Field("targetTime", &UIManager::targetTime)
        .Field("spiritFound", &UIManager::spiritFound)
        .Field("rankImage", &UIManager::rankImage)
        .Field("alert", &UIManager::alert)
        .Field("gemCountToRevive", &UIManager::gemCountToRevive)
        .Op("HideRateGameWindow", &UIManager::HideRateGameWindow)
        .Op("OpenTwitter", &UIManager::OpenTwitter)
        .Op("OpenGooglePlay", &UIManager::OpenGooglePlay);
}

void UIManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (alert) alert->SetActive(false);
    accurateTime_ = engine::Services::Store().GetInt(keys::kAccurateTime, 0) == 1;
    if (accurateTime_) UpdateTimeUI(0);
}

void UIManager::Start() { UpdateAbilityButtons(); }

// The operations below draw on the HUD's canvas elements; the HUD's work fills them in.

void UIManager::UpdateAbilityButtons() {}

void UIManager::ShowAlert() {
    if (instance) instance->StartCoroutine(instance->SwitchAlert(2));
}

void UIManager::UpdateOrbUI(int /*collected*/, int /*total*/) {}

void UIManager::UpdateKeyUI(int /*keyCount*/) {}

void UIManager::UpdateTimeUI(float /*time*/) {}

void UIManager::UpdateHeathUI(int /*current*/, int /*max*/) {}

void UIManager::ShowLevelCompleteInfo(float /*completeTime*/, bool /*spiritFound*/, std::string /*rank*/) {}

void UIManager::ShowLoseMenu() {}

void UIManager::HideLoseMenu() {}

void UIManager::ShowRateGameWindow() {}

void UIManager::HideRateGameWindow() {}

void UIManager::OpenTwitter() {}

void UIManager::OpenGooglePlay() {}

engine::Task UIManager::SwitchAlert(float time) {
    if (alert) alert->SetActive(true);
    co_await engine::WaitForSeconds{time};
    if (alert) alert->SetActive(false);
}

}  // namespace game
