/*
 * Fades world texts in and out as the player enters and leaves their areas. Hints search the world
 * for one another to settle which one shows, using their entry numbers, while spirit phrases act
 * alone.
 */
#include "game/level/Hint.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace game {

void Hint::Start() {
    if (dialog) dialog->SetAlpha(0);
    playerLayer_ = engine::Layers::NameToLayer("Player");
    // Remembered because the reference may be empty once the pickup is destroyed, which would look
    // like a hint that never had one.
    namesPickup_ = static_cast<bool>(pickup);
}

bool Hint::CanShow() const {
    if (!dialog) return false;
    // "Take the scroll" where there is no scroll (owned already, or taken) would send the player looking.
    return !namesPickup_ || (pickup && !pickup->DestroyPending() && pickup->activeInHierarchy());
}

void Hint::Show() {
    shown_ = true;
    TMP_Fader::FadeIn(*this, dialog, kFadeSeconds);
}

void Hint::Hide() {
    shown_ = false;
    TMP_Fader::FadeOut(*this, dialog, kFadeSeconds);
}

void Hint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->layer != playerLayer_ || !dialog) return;
    // Shared by all hints, so a higher number means a later entry.
    static unsigned long long entries = 0;
    // Recorded before the CanShow test, so a hint that cannot show now may still be brought back
    // later.
    inside_ = true;
    enteredAt_ = ++entries;
    if (!CanShow()) return;
    for (Hint* hint : world().FindObjectsOfType<Hint>())
        if (hint != this && hint->shown_) hint->Hide();
    Show();
}

void Hint::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject()->layer != playerLayer_ || !dialog) return;
    inside_ = false;
    // Leaving a hint that was not showing must not disturb the one that is.
    if (!shown_) return;
    Hide();
    Hint* back = nullptr;
    // The latest entry wins: after entering A, B and C, leaving C shows B, or A if B was left
    // earlier.
    for (Hint* hint : world().FindObjectsOfType<Hint>())
        if (hint != this && hint->inside_ && hint->CanShow() && (!back || hint->enteredAt_ > back->enteredAt_))
            back = hint;
    if (back) back->Show();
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
