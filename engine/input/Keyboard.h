#pragma once
// The keyboard as an input device: each frame it contributes the named axes and buttons of its bindings.
#include <SDL_events.h>
#include <SDL_scancode.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct KeyBinding {
    std::string name;   // input name ("Horizontal", "Jump", ...)
    SDL_Scancode key;
    float value = 1;    // -1 for the negative side of an axis
    bool operator==(const KeyBinding&) const = default;
};

class Keyboard {
public:
    Keyboard();
    static std::vector<KeyBinding> DefaultBindings();
    void SetBindings(std::vector<KeyBinding> bindings) { bindings_ = std::move(bindings); }
    const std::vector<KeyBinding>& bindings() const { return bindings_; }
    // Notes key presses: a key pressed and let go again between two frames still counts as held in the next
    // frame, so a quick tap is never lost however short it is.
    void HandleEvent(const SDL_Event& event);
    // Contributes the keys held now (from SDL's keyboard state) and those tapped since the last frame to the
    // device channel, and forgets the taps.
    void Feed(InputChannel& device);
    // The same from an explicit key state (tests).
    void Feed(InputChannel& device, const Uint8* keyState, int keyCount);

private:
    std::vector<KeyBinding> bindings_;
    std::vector<SDL_Scancode> pressedSinceFeed_;
};

}  // namespace engine
