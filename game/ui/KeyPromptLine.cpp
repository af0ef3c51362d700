/*
 * Switches the text component on the same object off while the last input device is touch and on
 * otherwise, checked on enable and each frame.
 */
#include "game/ui/KeyPromptLine.h"

#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/UIText.h"

namespace game {

void KeyPromptLine::Describe(engine::TypeBuilder<KeyPromptLine>&) {}

void KeyPromptLine::OnEnable() { Follow(); }

void KeyPromptLine::Update() { Follow(); }

void KeyPromptLine::Follow() {
    auto* text = GetComponent<engine::UIText>();
    if (!text) return;
    const bool onTouch = engine::InputPrompts::Of(world()).lastDevice() == engine::PromptDevice::Touch;
    // Equal values mean the wrong state: enabled on touch, or disabled off touch. Only the text is
    // switched, not the whole object.
    if (text->enabled() == onTouch) text->SetEnabled(!onTouch);
}

}  // namespace game
