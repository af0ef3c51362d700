#pragma once
// What both bosses do alike: their health bar, the black flash of a hit, and the sounds they play from their
// own sources.
namespace engine {
class AudioSourceComponent;
class SpriteRenderer;
class UISlider;
}  // namespace engine

namespace game::bosses {

// Sets the bar's value (its maximum is the bar's own, set in the scene).
void ShowHealth(engine::UISlider* bar, float value);
// One point off the bar, from the value it shows now.
void LowerHealth(engine::UISlider* bar);

// A hit tints the boss black; the flash ends by tinting it white, its normal colour.
void FlashBlack(engine::SpriteRenderer* sprite);
void EndFlash(engine::SpriteRenderer* sprite);

// Plays one of the boss's own sound sources at a pitch.
void PlaySource(engine::AudioSourceComponent* source, float pitch);
// ... or at the pitch it has.
void PlaySource(engine::AudioSourceComponent* source);

}  // namespace game::bosses
