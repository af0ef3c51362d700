#pragma once
// Remapping keys and pad controls while the game runs: the current bindings, the file they are kept in, and a
// capture that takes the next key or pad control the player presses. A settings screen binds what was captured
// to an input; every change is applied at once (through onChanged, which the host connects to its devices) and
// written to the bindings file, in the same format the game reads at start (docs/input.md).
//
// An input here is a button ("Jump") or one side of an axis ("Horizontal" -1 or +1). A newly bound key replaces
// the keys of that input (or axis side) alone; a key that another input also uses is left there and reported as a
// conflict, so the player sees it and decides.
#include <SDL_events.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputBindings.h"

namespace engine {

class InputRemap : public WorldSystem {
public:
    enum class Device { Keyboard, Gamepad };

    // What the capture took: a key, or a pad control.
    struct Captured {
        Device device = Device::Keyboard;
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        PadBinding pad;
    };

    // The bindings in force and the file that keeps them (empty: changes are not written).
    void Attach(std::string path, InputBindings bindings);
    const InputBindings& bindings() const { return bindings_; }
    const std::string& path() const { return path_; }
    // Called after every change with the new bindings.
    std::function<void(const InputBindings&)> onChanged;

    // The keys of an input; `side` picks the side of an axis (-1 or +1) and is 1 for buttons.
    std::vector<SDL_Scancode> KeysOf(const std::string& input, float side = 1) const;
    std::vector<PadBinding> PadControlsOf(const std::string& input) const;

    void BindKey(const std::string& input, float side, SDL_Scancode key);
    void BindPad(const std::string& input, PadBinding control);
    // Back to the factory keys and pad controls; the file is rewritten with them.
    void ResetToDefaults();

    // The other inputs (written "Jump", or "Horizontal-" / "Horizontal+" for axis sides) that share a key with
    // this one, or a pad control.
    std::vector<std::string> KeyConflicts(const std::string& input, float side = 1) const;
    std::vector<std::string> PadConflicts(const std::string& input) const;

    // Waits for the next key (Device::Keyboard) or pad button or trigger (Device::Gamepad).
    void BeginCapture(Device device);
    void CancelCapture() { capturing_.reset(); }
    bool capturing() const { return capturing_.has_value(); }
    // While capturing, takes a key press or pad press of the device asked for and returns true (the event is
    // used up); Escape on the keyboard cancels the capture instead. Returns false for every other event.
    bool HandleEvent(const SDL_Event& event);
    // The control taken since the last call, once.
    std::optional<Captured> TakeCaptured();

    // Names as the bindings file writes them: "Space", "Left Shift"; "a", "start", "righttrigger".
    static std::string KeyName(SDL_Scancode key);
    static std::string PadName(const PadBinding& control);
    // The whole bindings as the file's JSON text.
    static std::string ToJson(const InputBindings& bindings);

private:
    void Changed();
    bool Save() const;

    InputBindings bindings_;
    std::string path_;
    std::optional<Device> capturing_;
    std::optional<Captured> captured_;
};

}  // namespace engine
