/*
 * Small stateless helpers for a boss's bar, tint and sounds; each accepts a null pointer and then
 * does nothing, so bosses can leave parts unset.
 */
#include "game/bosses/BossRules.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISlider.h"

namespace game::bosses {

void ShowHealth(engine::UISlider* bar, float value) {
    if (bar) bar->SetValue(value);
}

// Works from the bar, not from health: 20 becomes 19, so ShowHealth must have run first.
void LowerHealth(engine::UISlider* bar) {
    if (bar) bar->SetValue(bar->value - 1);
}

void FlashBlack(engine::SpriteRenderer* sprite) {
    if (sprite) sprite->color = engine::Color::Black();
}

void EndFlash(engine::SpriteRenderer* sprite) {
    if (sprite) sprite->color = engine::Color::White();
}

void PlaySource(engine::AudioSourceComponent* source, float pitch) {
    if (!source) return;
    source->SetPitch(pitch);
    source->Play();
}

void PlaySource(engine::AudioSourceComponent* source) {
    if (source) source->Play();
}

}  // namespace game::bosses
