#pragma once
// The two fades of a world text label: its alpha climbs to 1 or falls to 0 by frame time / t each frame.
// A fade started on a label ends the opposite fade still running on it, so a label never hangs half-faded or
// fades out while the player stands in its area.
#include "engine/core/Reflection.h"
#include "engine/render/TextRenderer.h"

namespace game {

class TMP_Fader : public engine::Behaviour {
public:
    engine::Task FadeTextToFullAlpha(float t, engine::Ref<engine::TextRenderer> dialog);
    engine::Task FadeTextToZeroAlpha(float t, engine::Ref<engine::TextRenderer> dialog);

    // Runs one of the fades on `runner`'s object, ending the other one first.
    static void FadeIn(engine::Component& runner, engine::Ref<engine::TextRenderer> dialog, float t);
    static void FadeOut(engine::Component& runner, engine::Ref<engine::TextRenderer> dialog, float t);

    // Which fade a label is under: each new fade takes a new number, and older fades stop when they see it.
    static int NextFade(const engine::TextRenderer& dialog);
    static bool IsCurrent(const engine::TextRenderer& dialog, int fade);
    static void Forget(const engine::TextRenderer& dialog);
};

}  // namespace game
