#pragma once
// The keyboard as an input device: each frame it contributes the named axes and buttons of its bindings.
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
    // Contributes the keys held now (from SDL's keyboard state) to the device channel.
    void Feed(InputChannel& device) const;
    // The same from an explicit key state (tests).
    void Feed(InputChannel& device, const Uint8* keyState, int keyCount) const;

private:
    std::vector<KeyBinding> bindings_;
};

}  // namespace engine
