/*
 * Asks for a rating with a panel and opens the store page. Start shows the panel by itself when
 * the stored progress is far enough and the stored flag is still 0; otherwise the panel is driven
 * through its operations. Showing and hiding are scale tweens on unscaled time, so they also run
 * while game time is stopped.
 */
#include "game/ui/RateWindow.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Services.h"
#include "engine/ui/Tweens.h"
#include "game/flow/SaveKeys.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {
constexpr int kThirdLevelWon = 5;  // "leverReached" once level 3 (scene index 4) has been won
}

void RateWindow::Describe(engine::TypeBuilder<RateWindow>& t) {
    t.Field("rateGamePanel", &RateWindow::rateGamePanel)
        .Op("ShowRateGameWindow", &RateWindow::ShowRateGameWindow)
        .Op("HideRateGameWindow", &RateWindow::HideRateGameWindow)
        .Op("OpenGooglePlay", &RateWindow::OpenGooglePlay);
}

void RateWindow::Start() {
    engine::KeyValueStore& store = engine::Services::Store();
    // Both keys read as 0 when never stored, so a new player fails the first test; a stored 4 is
    // still too low, 5 passes.
    if (store.GetInt(keys::kLevelReached, 0) >= kThirdLevelWon && store.GetInt(keys::kRateShowed, 0) == 0) {
        ShowRateGameWindow();
        store.SetInt(keys::kRateShowed, 1);
    }
}

void RateWindow::ShowRateGameWindow() {
    if (!rateGamePanel) return;
    AnalyticsManager::ReportPressedRate();
    engine::Tweens::Of(world()).TweenScale(*rateGamePanel, {1, 1, 0}, 0.25f).SetUnscaledTime();
}

void RateWindow::HideRateGameWindow() {
    if (!rateGamePanel) return;
    AnalyticsManager::ReportPressedLater();
    // The panel is only scaled to nothing, never deactivated, so showing it again takes no more
    // than scaling it back up.
    engine::Tweens::Of(world()).TweenScale(*rateGamePanel, {0, 0, 0}, 0.2f).SetUnscaledTime();
}

void RateWindow::OpenGooglePlay() {
    engine::LinkOpener* links = engine::Services::links();
    if (!links) {
        engine::Log::Warning("no browser to open the store page");
        return;
    }
    links->Open(engine::Services::settings().storeUrl);
}

}  // namespace game
