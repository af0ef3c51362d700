#pragma once
// Draws the built-in advert (engine::LocalAdProvider) while it shows: each frame the provider's overlay state is
// mirrored into the elements of this object's canvas (which sorts above everything else): the full-screen
// screen, the countdown ring's frame from the seconds left, the seconds, the caption, and the close button,
// which works once the provider allows it and closes the advert through the provider.
//
// Any scene that can show an advert holds one (the shared level objects do); without a local provider it
// stays hidden.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UISpriteAtlas.h"

namespace engine {
class LocalAdProvider;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class AdOverlay : public engine::Behaviour {
public:
    static constexpr int kRingFrames = 24;

    engine::Ref<engine::GameObject> screen;        // everything shown while the advert plays
    engine::Ref<engine::UIImage> countdownFill;    // the ring's fill, a cell of the countdown sheet
    engine::UISpriteAtlas atlas;                   // holds the countdown sheet
    std::string countdownSheet = "ad_countdown_fill";
    engine::Ref<engine::UIText> secondsText;       // whole seconds left
    engine::Ref<engine::UIText> caption;           // "Reward in 3 s", then "Reward earned"
    engine::Ref<engine::GameObject> earnedMark;    // optional: shown in the ring once the reward is earned
    engine::Ref<engine::UIButton> closeButton;

    static void Describe(engine::TypeBuilder<AdOverlay>& t);

    void Start() override;
    void LateUpdate() override;

    // The close button.
    void Close();
    // Mirrors the provider's overlay now.
    void Refresh();

    // The ring's frame for a countdown: floor(elapsed / duration x 24), at most 23; the last frame once over.
    static int RingFrame(double secondsLeft, double countdownSeconds);

private:
    static engine::LocalAdProvider* Provider();
    std::string Caption(double secondsLeft, bool earned) const;
    int shownFrame_ = -1;
};

}  // namespace game
