#pragma once
// Game controllers through SDL's GameController API. Controllers are opened when they are plugged in and
// closed when they are pulled out. Each frame every open controller contributes to the device channel: the
// left stick and the d-pad to "Horizontal" and "Vertical" (y up), and its buttons and triggers to the named
// buttons of its bindings.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <string>
#include <vector>

namespace engine {

class InputChannel;

// One control of a pad bound to an input name: a button, or a trigger that counts as held past half travel.
struct PadBinding {
    enum class Kind { Button, Trigger };
    std::string name;
    Kind kind = Kind::Button;
    int control = 0;  // an SDL_GameControllerButton, or the SDL_GameControllerAxis of a trigger
    bool operator==(const PadBinding&) const = default;
};

// What one controller reports at a moment, in SDL's units (axes -32768..32767, y of the sticks down).
struct PadState {
    std::array<Sint16, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
};

class Gamepads {
public:
    // Fraction of the stick's travel that reads as rest: worn sticks never quite return to the centre.
    static constexpr float kDefaultDeadZone = 0.25f;
    static constexpr float kTriggerThreshold = 0.5f;

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller subsystem and opens the controllers already plugged in. Returns false (with a
    // warning) when the platform has no controller support; the game then plays on without pads.
    bool Start();
    // Hot-plug: SDL_CONTROLLERDEVICEADDED opens the controller, SDL_CONTROLLERDEVICEREMOVED closes it.
    void HandleEvent(const SDL_Event& event);
    // Contributes every open controller to the device channel.
    void Feed(InputChannel& device) const;
    // Contributes one controller's state (Feed reads each controller into one of these).
    void FeedState(const PadState& state, InputChannel& device) const;

    static std::vector<PadBinding> DefaultBindings();
    void SetBindings(std::vector<PadBinding> bindings) { bindings_ = std::move(bindings); }
    const std::vector<PadBinding>& bindings() const { return bindings_; }

    float deadZone = kDefaultDeadZone;
    int connectedCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        SDL_JoystickID instance;
        SDL_GameController* controller;
    };
    void Open(int deviceIndex);
    void Close(SDL_JoystickID instance);

    std::vector<Pad> pads_;
    std::vector<PadBinding> bindings_;
    bool started_ = false;
};

}  // namespace engine
