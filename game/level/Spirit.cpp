/*
 * On contact with the player's layer, reads this level's entry in the key-value store, rewards or
 * merely reports the find, and fades the line of text in; leaving the area fades it out. Start has
 * to run first, because it looks up the layer that both contacts compare against and hides the
 * line.
 */
#include "game/level/Spirit.h"

#include "engine/core/Layers.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Services.h"
#include "engine/render/TextRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/SaveKeys.h"
#include "game/level/TMP_Fader.h"

namespace game {

void Spirit::Describe(engine::TypeBuilder<Spirit>& t) {
    t.Field("pickupEffect", &Spirit::pickupEffect)
        .Field("effectPos", &Spirit::effectPos)
        .Field("dialog", &Spirit::dialog);
}

void Spirit::Start() {
    playerLayer_ = engine::Layers::NameToLayer("Player");
    if (dialog) dialog->SetAlpha(0);
}

void Spirit::OnTriggerEnter2D(engine::Collider2D& other) { Touched(*other.gameObject()); }

void Spirit::OnTriggerExit2D(engine::Collider2D& other) { Left(*other.gameObject()); }

void Spirit::Touched(engine::GameObject& other) {
    if (other.layer != playerLayer_) return;
    engine::KeyValueStore& store = engine::Services::Store();
    const std::optional<int> number = levels::ActiveNumber(world().scenes());
    levelNumber_ = number.value_or(0);
    // A scene without a level number gets a key built from its name, so its find is stored too.
    const std::string key = number ? keys::SpiritFound(*number) : keys::SpiritFoundIn(world().scenes().activeSceneName());
    const int stored = store.GetInt(key, 0);
    // Holds the value read before the write below, so it is still false at the contact that makes
    // the first find and true at the next one.
    foundSaved_ = stored == 1;
    // Limits the sound, the effect and the report to one contact per run; the stored value then
    // picks which of the two reports is made.
    if (!isFound_) {
        if (stored != 1) {  // never found before
            AudioManager::PlayPickupSound();
            if (!pickupEffect.empty()) {
                const engine::Vec3 at = effectPos ? effectPos->transform.position() : transform().position();
                Instantiate(pickupEffect, at);
            }
            GameManager::PlayerFoundSpirit();
            store.SetInt(key, 1);
        } else {
            GameManager::PlayerMetFoundSpirit();
        }
        isFound_ = true;
    }
    // Outside the check above, so the line comes back on each visit and not just at the find.
    if (dialog) FadeTextToFullAlpha(0.1f);
}

void Spirit::Left(engine::GameObject& other) {
    if (other.layer == playerLayer_ && dialog) FadeTextToZeroAlpha(0.1f);
}

void Spirit::FadeTextToFullAlpha(float t) { TMP_Fader::FadeIn(*this, dialog, t); }

void Spirit::FadeTextToZeroAlpha(float t) { TMP_Fader::FadeOut(*this, dialog, t); }

}  // namespace game
