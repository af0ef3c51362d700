/*
 * Turns one strength and duration into a rumble call for every controller SDL has open, and keeps
 * the on/off switch and the last request in globals shared by the static methods.
 */
#include "engine/input/Rumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool gEnabled = true;
RumbleRequest gLast;
}  // namespace

void Rumble::SetEnabled(bool on) { gEnabled = on; }
bool Rumble::enabled() { return gEnabled; }
RumbleRequest Rumble::last() { return gLast; }

int Rumble::Play(float strength, float seconds) {
    if (!gEnabled || !std::isfinite(strength) || !std::isfinite(seconds)) return 0;
    // Stored before SDL is asked, so last() also reports requests made with no controller
    // subsystem running; a request refused above leaves the old value.
    gLast = {std::clamp(strength, 0.0f, 1.0f), std::clamp(seconds, 0.0f, 2.0f)};
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
    // The heavy motor carries the blow, the light one its edge.
    const auto low = static_cast<Uint16>(std::lround(gLast.strength * 0xFFFF));
    const auto high = static_cast<Uint16>(std::lround(gLast.strength * 0.6f * 0xFFFF));
    const auto ms = static_cast<Uint32>(std::lround(gLast.seconds * 1000));
    int taken = 0;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad && SDL_GameControllerRumble(pad, low, high, ms) == 0) ++taken;
    }
    return taken;
}

}  // namespace engine
