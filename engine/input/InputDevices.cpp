/*
 * Fans bindings, events and the per-frame feed out to the keyboard, the pads and, when the pointer
 * is set, the touch controls, which get no bindings here and fill their own channel.
 */
#include "engine/input/InputDevices.h"

#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"

namespace engine {

void InputDevices::ApplyBindings(const InputBindings& bindings) {
    keyboard.SetBindings(bindings.keyboard);
    gamepads.SetBindings(bindings.gamepad);
}

void InputDevices::HandleEvent(const SDL_Event& event) {
    keyboard.HandleEvent(event);
    gamepads.HandleEvent(event);
    if (touch) touch->HandleEvent(event);
}

void InputDevices::Feed(Input& input) {
    keyboard.Feed(input.device());
    gamepads.Feed(input.device());
    if (touch) touch->Feed(input.onScreen());
}

}  // namespace engine
