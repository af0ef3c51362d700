/*
 * Runs label fades as coroutines that share one map from each label to the number of its newest
 * fade. A fade claims a number, changes the alpha once a frame while that number is current, and
 * removes the entry when it finishes.
 */
#include "game/level/TMP_Fader.h"

#include <map>

#include "engine/core/World.h"

namespace game {

namespace {
// The address serves as a key and is not dereferenced here, so an entry may outlast its label.
std::map<const engine::TextRenderer*, int>& Fades() {
    static std::map<const engine::TextRenderer*, int> fades;
    return fades;
}
}  // namespace

int TMP_Fader::NextFade(const engine::TextRenderer& dialog) {
    static int lastFade = 0;  // numbers are never reused, so a forgotten label's old fades stay stopped
    return Fades()[&dialog] = ++lastFade;
}
bool TMP_Fader::IsCurrent(const engine::TextRenderer& dialog, int fade) {
    auto it = Fades().find(&dialog);
    return it != Fades().end() && it->second == fade;
}
void TMP_Fader::Forget(const engine::TextRenderer& dialog) { Fades().erase(&dialog); }

namespace {
engine::Task Fade(engine::Ref<engine::TextRenderer> dialog, float t, float direction) {
    if (!dialog) co_return;
    const int fade = TMP_Fader::NextFade(*dialog);
    // The label is tested again after each awaited frame, because it may have gone in the
    // meantime.
    while (dialog && TMP_Fader::IsCurrent(*dialog, fade) &&
           (direction > 0 ? dialog->alpha() < 1 : dialog->alpha() > 0)) {
        const float dt = dialog->world().time().deltaTime;
        // With t = 0.1 and a frame of 0.02 s the alpha changes by 0.2, so a full fade takes about
        // five frames and one that starts halfway takes fewer. A t of 0 or less covers the whole
        // range in one step and avoids the division.
        dialog->SetAlpha(dialog->alpha() + direction * (t > 0 ? dt / t : 1.0f));
        co_await engine::NextFrame{};
    }
    // The last fade of a label forgets it, so labels of levels long gone leave nothing behind.
    if (dialog && TMP_Fader::IsCurrent(*dialog, fade)) TMP_Fader::Forget(*dialog);
}
}  // namespace

engine::Task TMP_Fader::FadeTextToFullAlpha(float t, engine::Ref<engine::TextRenderer> dialog) { return Fade(dialog, t, 1); }
engine::Task TMP_Fader::FadeTextToZeroAlpha(float t, engine::Ref<engine::TextRenderer> dialog) { return Fade(dialog, t, -1); }

void TMP_Fader::FadeIn(engine::Component& runner, engine::Ref<engine::TextRenderer> dialog, float t) {
    runner.StartCoroutine(Fade(dialog, t, 1));
}
void TMP_Fader::FadeOut(engine::Component& runner, engine::Ref<engine::TextRenderer> dialog, float t) {
    runner.StartCoroutine(Fade(dialog, t, -1));
}

}  // namespace game
