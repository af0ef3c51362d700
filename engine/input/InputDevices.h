#pragma once
// The player's real devices in one place: keyboard and game controllers feed the device channel, the
// on-screen touch controls the on-screen channel. The host passes every SDL event to HandleEvent and calls
// Feed once a frame, between Input::BeginFeed and Input::Latch.
#include <SDL_events.h>

#include "engine/input/Gamepads.h"
#include "engine/input/InputBindings.h"
#include "engine/input/Keyboard.h"

namespace engine {

class Input;
class TouchControls;

class InputDevices {
public:
    Keyboard keyboard;
    Gamepads gamepads;
    TouchControls* touch = nullptr;  // the world's touch controls, when it has them

    void ApplyBindings(const InputBindings& bindings);
    void HandleEvent(const SDL_Event& event);
    void Feed(Input& input);
};

}  // namespace engine
