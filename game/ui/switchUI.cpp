/*
 * Keeps an on/off state and passes it to the animator and the image on its object, whichever are
 * present.
 */
#include "game/ui/switchUI.h"

#include "engine/anim/Animator.h"
#include "engine/ui/UIImage.h"

namespace game {

void switchUI::Describe(engine::TypeBuilder<switchUI>& t) {
    t.Field("onSprite", &switchUI::onSprite).Field("offSprite", &switchUI::offSprite).Op("SetState", &switchUI::SetState);
}

void switchUI::SetState(bool value) {
    state_ = value;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("On", value);
    if (auto* image = GetComponent<engine::UIImage>()) {
        // An empty sprite leaves the picture unchanged, so an animator can do the showing alone.
        const engine::UISprite& sprite = value ? onSprite : offSprite;
        if (!sprite.empty()) image->SetSprite(sprite);
    }
}

}  // namespace game
