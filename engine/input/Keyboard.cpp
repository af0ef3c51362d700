/*
 * Turns key state into one value per input name. HandleEvent gathers fresh presses between frames,
 * and Feed joins them with the keys held now, sums the bindings by name, contributes the results
 * and clears the presses.
 */
#include "engine/input/Keyboard.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <map>

namespace engine {

Keyboard::Keyboard() : bindings_(DefaultBindings()) {}

std::vector<KeyBinding> Keyboard::DefaultBindings() {
    return {
        {"Horizontal", SDL_SCANCODE_LEFT, -1}, {"Horizontal", SDL_SCANCODE_A, -1},
        {"Horizontal", SDL_SCANCODE_RIGHT, 1}, {"Horizontal", SDL_SCANCODE_D, 1},
        {"Vertical", SDL_SCANCODE_DOWN, -1},   {"Vertical", SDL_SCANCODE_S, -1},
        {"Vertical", SDL_SCANCODE_UP, 1},      {"Vertical", SDL_SCANCODE_W, 1},
        {"Jump", SDL_SCANCODE_SPACE, 1},       {"Attack", SDL_SCANCODE_J, 1},
        {"LaunchAttack", SDL_SCANCODE_K, 1},   {"Shot", SDL_SCANCODE_L, 1},
        {"Escape", SDL_SCANCODE_ESCAPE, 1},
        {"Escape", SDL_SCANCODE_AC_BACK, 1},  // a phone's back button
    };
}

void Keyboard::HandleEvent(const SDL_Event& event) {
    // Repeats are dropped because a key still held shows in the key state anyway; only the first
    // press can be missed between frames.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
    const SDL_Scancode key = event.key.keysym.scancode;
    if (std::find(pressedSinceFeed_.begin(), pressedSinceFeed_.end(), key) == pressedSinceFeed_.end())
        pressedSinceFeed_.push_back(key);
}

void Keyboard::Feed(InputChannel& device) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state) Feed(device, state, count);
}

void Keyboard::Feed(InputChannel& device, const Uint8* keyState, int keyCount) {
    auto tapped = [&](SDL_Scancode key) {
        return std::find(pressedSinceFeed_.begin(), pressedSinceFeed_.end(), key) != pressedSinceFeed_.end();
    };
    // Opposite keys of one axis cancel out, as on any keyboard-driven axis.
    std::map<std::string, float> sums;
    for (const KeyBinding& b : bindings_) {
        // The range check protects the array when a caller gives a short key state; a tapped key
        // counts even beyond its end.
        const bool held = (b.key >= 0 && b.key < keyCount && keyState[b.key]) || tapped(b.key);
        // Looking the name up creates it at 0, so a bound input with no key down still contributes
        // 0.
        float& sum = sums[b.name];
        if (held) sum += b.value;
    }
    // Left with A sums to -2 and is clamped to -1; Left with Right gives 0.
    for (auto& [name, sum] : sums) device.Contribute(name, std::clamp(sum, -1.0f, 1.0f));
    pressedSinceFeed_.clear();
}

}  // namespace engine
