#include "game/level/Hint.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace game {

void Hint::Start() {
    if (dialog) dialog->SetAlpha(0);
    playerLayer_ = engine::Layers::NameToLayer("Player");
    namesPickup_ = static_cast<bool>(pickup);
}

void Hint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->layer != playerLayer_ || !dialog) return;
    // "Take the scroll" where there is no scroll (owned already, or taken) would send the player looking.
    if (namesPickup_ && (!pickup || pickup->DestroyPending() || !pickup->activeInHierarchy())) return;
    TMP_Fader::FadeIn(*this, dialog, kFadeSeconds);
}

void Hint::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject()->layer != playerLayer_ || !dialog) return;
    TMP_Fader::FadeOut(*this, dialog, kFadeSeconds);
}

void SpiritPhrase::Start() {
    playerLayer_ = engine::Layers::NameToLayer("Player");
    if (dialog) dialog->SetAlpha(0);
}

void SpiritPhrase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->layer == playerLayer_) FadeTextToFullAlpha(Hint::kFadeSeconds);
}

void SpiritPhrase::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject()->layer == playerLayer_) FadeTextToZeroAlpha(Hint::kFadeSeconds);
}

void SpiritPhrase::FadeTextToFullAlpha(float t) {
    if (dialog) TMP_Fader::FadeIn(*this, dialog, t);
}

void SpiritPhrase::FadeTextToZeroAlpha(float t) {
    if (dialog) TMP_Fader::FadeOut(*this, dialog, t);
}

}  // namespace game
