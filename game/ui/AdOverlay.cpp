/*
 * Mirrors the local advert provider's state into a set of optional canvas elements. Refresh does
 * all the drawing and runs at the start, late in each frame and after Close; it reads the state
 * afresh, so the only thing remembered between calls is the ring frame last drawn. With no local
 * provider a default state is used instead.
 */
#include "game/ui/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/services/LocalAdProvider.h"
#include "engine/services/Services.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

void AdOverlay::Describe(engine::TypeBuilder<AdOverlay>& t) {
    t.Field("screen", &AdOverlay::screen)
        .Field("countdownFill", &AdOverlay::countdownFill)
        .Field("atlas", &AdOverlay::atlas)
        .Field("countdownSheet", &AdOverlay::countdownSheet)
        .Field("secondsText", &AdOverlay::secondsText)
        .Field("caption", &AdOverlay::caption)
        .Field("earnedMark", &AdOverlay::earnedMark)
        .Field("closeButton", &AdOverlay::closeButton)
        .Op("Close", &AdOverlay::Close);
}

engine::LocalAdProvider* AdOverlay::Provider() {
    // The cast gives null both when there is no advert service and when the service is of another
    // kind, so callers need only one test.
    return dynamic_cast<engine::LocalAdProvider*>(engine::Services::ads());
}

int AdOverlay::RingFrame(double secondsLeft, double countdownSeconds) {
    // Guards the division below: a countdown without length counts as finished and gives frame 23.
    if (countdownSeconds <= 0) return kRingFrames - 1;
    const double elapsed = std::clamp(countdownSeconds - secondsLeft, 0.0, countdownSeconds);
    // With 2 of 5 seconds left, 3 have passed and 3 / 5 x 24 = 14.4 gives frame 14. At the very
    // end the sum reaches 24, one past the last cell, hence the cap.
    return std::min(static_cast<int>(std::floor(elapsed / countdownSeconds * kRingFrames)), kRingFrames - 1);
}

void AdOverlay::Start() { Refresh(); }

// After the frame's updates, where the provider has counted the frame down.
void AdOverlay::LateUpdate() { Refresh(); }

void AdOverlay::Close() {
    if (engine::LocalAdProvider* provider = Provider()) provider->Close();
    // Redraws at once, so the closed state shows without waiting for the next late update.
    Refresh();
}

std::string AdOverlay::Caption(double secondsLeft, bool earned) const {
    // Rounded up, so 2.1 seconds reads as 3 and 0 appears only when no time is left.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    if (const engine::Localization* texts = engine::Services::localization())
        return earned ? texts->Text("advert.rewardEarned") : texts->Format("advert.rewardIn", {{"seconds", seconds}});
    return earned ? "Reward earned" : "Reward in " + seconds + " s";
}

void AdOverlay::Refresh() {
    const engine::LocalAdProvider* provider = Provider();
    const engine::AdOverlayState state = provider ? provider->Overlay() : engine::AdOverlayState{};
    if (screen && screen->activeSelf() != state.visible) screen->SetActive(state.visible);
    if (!state.visible) {
        // Forgets the frame, so the next advert sets its sprite again whatever frame it begins on.
        shownFrame_ = -1;
        return;
    }
    // Time running out counts as earned even if the provider's flag is not set yet, so the number
    // is hidden instead of standing at 0.
    const bool earned = state.rewardEarned || state.secondsLeft <= 0;
    if (countdownFill) {
        countdownFill->SetEnabled(!earned);
        const int frame = RingFrame(state.secondsLeft, state.countdownSeconds);
        if (frame != shownFrame_) {
            // A cell the atlas lacks leaves the old sprite, and the frame is still noted below, so
            // the search is not repeated on each refresh.
            if (const auto cell = atlas.Find(countdownSheet, frame)) countdownFill->SetSprite(*cell);
            shownFrame_ = frame;
        }
    }
    if (secondsText) {
        secondsText->SetEnabled(!earned);
        secondsText->SetText(std::to_string(static_cast<int>(std::ceil(state.secondsLeft))));
    }
    if (earnedMark && earnedMark->activeSelf() != earned) earnedMark->SetActive(earned);
    if (caption) caption->SetText(Caption(state.secondsLeft, earned));
    if (closeButton) closeButton->SetInteractable(state.canClose);
}

}  // namespace game
