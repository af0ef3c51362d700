#pragma once
// The level's hidden spirit: its first find ever pays 10 gems and is stored; it stays in the level and can show
// a line of text while the player stands next to it.
#include "engine/core/Reflection.h"

namespace engine {
class TextRenderer;
}

namespace game {

class Spirit : public engine::Behaviour {
public:
    engine::TemplateRef pickupEffect;          // created at the first find
    engine::Ref<engine::GameObject> effectPos;  // where that effect appears
    engine::Ref<engine::TextRenderer> dialog;   // optional line in the world, shown while the player is near

    static void Describe(engine::TypeBuilder<Spirit>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Touched(engine::GameObject& other);
    void Left(engine::GameObject& other);

    // Fade the line in or out over t seconds, as hints do.
    void FadeTextToFullAlpha(float t);
    void FadeTextToZeroAlpha(float t);

    bool isFound() const { return isFound_; }

private:
    int playerLayer_ = -1;
    bool isFound_ = false;     // touched in this run
    bool foundSaved_ = false;  // the store held the find at the latest contact
    int levelNumber_ = 0;
};

}  // namespace game
