/*
 * Keeps a list of opened SDL controllers and turns their state into named input values. Start and
 * the hot-plug events maintain the list through Open and Close, and events are ignored until Start
 * has succeeded. Feed then samples each controller into a PadState, and FeedState maps that sample
 * to axes and bound buttons.
 */
#include "engine/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
constexpr float kAxisMax = 32767.0f;
// The negative side reaches -32768, which divides to slightly less than -1, hence the clamp.
float Normalised(Sint16 v) { return std::clamp(static_cast<float>(v) / kAxisMax, -1.0f, 1.0f); }
}  // namespace

Gamepads::Gamepads() : bindings_(DefaultBindings()) {}

Gamepads::~Gamepads() {
    // Controllers are closed while the subsystem that owns them is still running.
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<PadBinding> Gamepads::DefaultBindings() {
    using K = PadBinding::Kind;
    return {
        {"Jump", K::Button, SDL_CONTROLLER_BUTTON_A},
        {"Attack", K::Button, SDL_CONTROLLER_BUTTON_X},
        {"LaunchAttack", K::Button, SDL_CONTROLLER_BUTTON_Y},
        {"LaunchAttack", K::Button, SDL_CONTROLLER_BUTTON_B},
        {"Shot", K::Button, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"Shot", K::Trigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
        {"Escape", K::Button, SDL_CONTROLLER_BUTTON_START},
    };
}

bool Gamepads::Start() {
    if (started_) return true;
    // On failure started_ stays false, so a later call tries again and the destructor has nothing
    // to shut down.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
    return true;
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL also announces the controllers found at start-up; each is opened once.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; })) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
    // Stores the instance id, which stays with the controller while it is connected, because
    // removal events carry that id and not the device index.
    pads_.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), controller});
}

void Gamepads::Close(SDL_JoystickID instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    // A removal can name a device that was never opened, such as one whose opening failed.
    if (it == pads_.end()) return;
    Log::Info("game controller disconnected");
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

void Gamepads::HandleEvent(const SDL_Event& event) {
    if (!started_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) Open(event.cdevice.which);            // a device index
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED) Close(event.cdevice.which);    // an instance id
}

void Gamepads::Feed(InputChannel& device) const {
    for (const Pad& pad : pads_) {
        PadState state;
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            state.axes[a] = SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(a));
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            state.buttons[b] = SDL_GameControllerGetButton(pad.controller, static_cast<SDL_GameControllerButton>(b));
        FeedState(state, device);
    }
}

void Gamepads::FeedState(const PadState& state, InputChannel& device) const {
    // Left stick with a radial dead zone; the travel beyond it is rescaled to 0..1 so that a small push
    // past the dead zone gives a small value instead of jumping to the dead zone's size.
    float x = Normalised(state.axes[SDL_CONTROLLER_AXIS_LEFTX]);
    float y = -Normalised(state.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    // Capped because a stick pushed into a corner can exceed 1: (1, 1) has length 1.41.
    const float magnitude = std::min(1.0f, std::sqrt(x * x + y * y));
    // Staying below 1 keeps the divisor 1 - dz above zero.
    const float dz = std::clamp(deadZone, 0.0f, 0.99f);
    if (magnitude <= dz) {
        x = y = 0;
    } else {
        // With a dead zone of 0.25, x = 0.625 and y = 0 give 0.375 / 0.75 / 0.625 = 0.8, so x
        // becomes 0.5. The magnitude is above dz here, so it is never zero.
        const float scale = (magnitude - dz) / (1 - dz) / magnitude;
        x = std::clamp(x * scale, -1.0f, 1.0f);
        y = std::clamp(y * scale, -1.0f, 1.0f);
    }
    auto held = [&](SDL_GameControllerButton b) { return state.buttons[b] ? 1.0f : 0.0f; };
    // Opposite directions held together cancel to 0.
    const float padX = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const float padY = held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Contribute keeps the larger magnitude, so a stick at 0.5 with the d-pad at -1 gives -1.
    device.Contribute("Horizontal", x);
    device.Contribute("Horizontal", padX);
    device.Contribute("Vertical", y);
    device.Contribute("Vertical", padY);

    for (const PadBinding& b : bindings_) {
        // SetBindings accepts any control number, so it is checked against the array's range
        // before use. A trigger first counts as held at 16384, since 16383 / 32767 falls just
        // under 0.5.
        bool down = false;
        if (b.kind == PadBinding::Kind::Button)
            down = b.control >= 0 && b.control < SDL_CONTROLLER_BUTTON_MAX && state.buttons[b.control];
        else
            down = b.control >= 0 && b.control < SDL_CONTROLLER_AXIS_MAX &&
                   Normalised(state.axes[b.control]) >= kTriggerThreshold;
        // A released control contributes 0, which cannot undo another binding of the same name:
        // "Shot" stays held by the shoulder button while the trigger rests.
        device.Contribute(b.name, down ? 1.0f : 0.0f);
    }
}

}  // namespace engine
