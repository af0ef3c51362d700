/*
 * Edits a working copy of the bindings and captures the control the player wants to use next.
 * BindKey, BindPad and ResetToDefaults change the copy and end in Changed, which writes the file
 * and then tells the host. Capture is a separate state: BeginCapture arms it, HandleEvent fills
 * captured_ and disarms, TakeCaptured hands the result over. It binds nothing itself; the caller
 * passes the result to BindKey or BindPad. Attach comes first, or edits start from the defaults
 * and are not written.
 */
#include "engine/input/InputRemap.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool IsAxis(const std::string& input) {
    const auto& axes = InputBindings::AxisNames();
    return std::find(axes.begin(), axes.end(), input) != axes.end();
}

// Gives each side of an axis a name of its own, so that two sides can be compared like two
// buttons. The side is ignored for buttons.
std::string ActionName(const std::string& input, float side) {
    if (!IsAxis(input)) return input;
    return input + (side < 0 ? "-" : "+");
}

}  // namespace

// Neither saves nor calls onChanged, since these bindings are taken to be in force already. The
// messages from loading are dropped so they do not travel with later changes.
void InputRemap::Attach(std::string path, InputBindings bindings) {
    path_ = std::move(path);
    bindings_ = std::move(bindings);
    bindings_.problems.clear();
}

std::vector<SDL_Scancode> InputRemap::KeysOf(const std::string& input, float side) const {
    std::vector<SDL_Scancode> keys;
    // Sides are matched by sign alone, so -1 and -0.5 are the same side and 0 counts as positive.
    for (const KeyBinding& b : bindings_.keyboard)
        if (b.name == input && (b.value < 0) == (side < 0)) keys.push_back(b.key);
    return keys;
}

std::vector<PadBinding> InputRemap::PadControlsOf(const std::string& input) const {
    std::vector<PadBinding> controls;
    for (const PadBinding& b : bindings_.gamepad)
        if (b.name == input) controls.push_back(b);
    return controls;
}

void InputRemap::BindKey(const std::string& input, float side, SDL_Scancode key) {
    // The side matters for axes only; a button is stored with 1 whatever the caller passes.
    const float value = IsAxis(input) ? (side < 0 ? -1.0f : 1.0f) : 1.0f;
    // Binding F to "Horizontal" -1 removes the default Left and A, keeps Right and D, and adds F
    // with -1.
    std::erase_if(bindings_.keyboard, [&](const KeyBinding& b) { return b.name == input && (b.value < 0) == (value < 0); });
    bindings_.keyboard.push_back({input, key, value});
    Changed();
}

void InputRemap::BindPad(const std::string& input, PadBinding control) {
    // A refused axis leaves the bindings and the file untouched, and onChanged is not called.
    if (IsAxis(input)) {
        Log::Warning("the pad's stick and d-pad always move; '" + input + "' takes no pad control");
        return;
    }
    // A captured control arrives with an empty name, so it must get its input here or no lookup by
    // name would find it.
    control.name = input;
    std::erase_if(bindings_.gamepad, [&](const PadBinding& b) { return b.name == input; });
    bindings_.gamepad.push_back(control);
    Changed();
}

void InputRemap::ResetToDefaults() {
    // Path, callback and any running capture stay as they are; only the bindings are replaced.
    bindings_ = InputBindings{};
    Changed();
}

// Compares action names rather than input names, so a key on both sides of one axis is reported as
// well. Several shared keys still list the other action once.
std::vector<std::string> InputRemap::KeyConflicts(const std::string& input, float side) const {
    std::vector<std::string> others;
    const std::string self = ActionName(input, side);
    for (SDL_Scancode key : KeysOf(input, side))
        for (const KeyBinding& b : bindings_.keyboard) {
            const std::string name = ActionName(b.name, b.value);
            if (b.key == key && name != self && std::find(others.begin(), others.end(), name) == others.end())
                others.push_back(name);
        }
    return others;
}

std::vector<std::string> InputRemap::PadConflicts(const std::string& input) const {
    std::vector<std::string> others;
    for (const PadBinding& mine : PadControlsOf(input))
        for (const PadBinding& b : bindings_.gamepad)
            if (b.kind == mine.kind && b.control == mine.control && b.name != input &&
                std::find(others.begin(), others.end(), b.name) == others.end())
                others.push_back(b.name);
    return others;
}

// A result nobody collected is dropped, so TakeCaptured cannot return a control from an earlier
// capture.
void InputRemap::BeginCapture(Device device) {
    capturing_ = device;
    captured_.reset();
}

bool InputRemap::HandleEvent(const SDL_Event& event) {
    if (!capturing_) return false;
    if (*capturing_ == Device::Keyboard && event.type == SDL_KEYDOWN) {
        // Auto-repeat of a key that was already down, such as the one that started the capture, is
        // used up without being taken as the answer.
        if (event.key.repeat) return true;
        const SDL_Scancode key = event.key.keysym.scancode;
        capturing_.reset();
        // Escape ends the capture with nothing in captured_, so Escape itself cannot be picked
        // this way.
        if (key != SDL_SCANCODE_ESCAPE) captured_ = Captured{Device::Keyboard, key, {}};
        return true;
    }
    if (*capturing_ == Device::Gamepad) {
        // Other keys are not used up during a pad capture and go on to the rest of the game.
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            capturing_.reset();
            return true;
        }
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            capturing_.reset();
            captured_ = Captured{Device::Gamepad, SDL_SCANCODE_UNKNOWN,
                                 {"", PadBinding::Kind::Button, event.cbutton.button}};
            return true;
        }
        const bool trigger = event.type == SDL_CONTROLLERAXISMOTION &&
                             (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                              event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        // 32767 / 2 is 16383, so a trigger counts from 16384 on. A lighter pull is used up below
        // while the capture keeps waiting.
        if (trigger && event.caxis.value > 32767 / 2) {
            capturing_.reset();
            captured_ = Captured{Device::Gamepad, SDL_SCANCODE_UNKNOWN,
                                 {"", PadBinding::Kind::Trigger, event.caxis.axis}};
            return true;
        }
        // While waiting for a pad control, the pad's other moves do not steer the menus.
        return event.type == SDL_CONTROLLERBUTTONUP || event.type == SDL_CONTROLLERAXISMOTION;
    }
    return false;
}

std::optional<InputRemap::Captured> InputRemap::TakeCaptured() {
    auto taken = captured_;
    captured_.reset();
    return taken;
}

std::string InputRemap::KeyName(SDL_Scancode key) {
    const char* name = SDL_GetScancodeName(key);
    return name && *name ? name : "?";
}

std::string InputRemap::PadName(const PadBinding& control) {
    const char* name =
        control.kind == PadBinding::Kind::Trigger
            ? SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(control.control))
            : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(control.control));
    return name ? name : "?";
}

// Inputs are walked in the order of the name lists, and ordered_json keeps that order in the file.
// An input with nothing bound gets an empty list instead of being left out, as an absent entry
// means the defaults. Axes appear under "keyboard" only.
std::string InputRemap::ToJson(const InputBindings& bindings) {
    nlohmann::ordered_json keyboard = nlohmann::ordered_json::object();
    for (const std::string& axis : InputBindings::AxisNames()) {
        nlohmann::ordered_json sides = {{"negative", nlohmann::json::array()}, {"positive", nlohmann::json::array()}};
        for (const KeyBinding& b : bindings.keyboard)
            if (b.name == axis) sides[b.value < 0 ? "negative" : "positive"].push_back(KeyName(b.key));
        keyboard[axis] = sides;
    }
    nlohmann::ordered_json gamepad = nlohmann::ordered_json::object();
    for (const std::string& button : InputBindings::ButtonNames()) {
        keyboard[button] = nlohmann::json::array();
        gamepad[button] = nlohmann::json::array();
        for (const KeyBinding& b : bindings.keyboard)
            if (b.name == button) keyboard[button].push_back(KeyName(b.key));
        for (const PadBinding& b : bindings.gamepad)
            if (b.name == button) gamepad[button].push_back(PadName(b));
    }
    nlohmann::ordered_json root = {{"keyboard", keyboard}, {"gamepad", gamepad}};
    return root.dump(2) + "\n";
}

// The result of Save is ignored on purpose of order: a failed write is logged, and the host still
// gets the new bindings for this run.
void InputRemap::Changed() {
    Save();
    if (onChanged) onChanged(bindings_);
}

bool InputRemap::Save() const {
    if (path_.empty()) return false;
    // Written beside the file and renamed over it, so a crash mid-write never leaves half a file.
    const std::filesystem::path target(path_);
    const std::filesystem::path temporary = target.string() + ".new";
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson(bindings_);
        // Flushing before the test brings out errors, such as a full disk, that would otherwise
        // stay hidden in the buffer.
        out.flush();
        if (!out) {
            Log::Error(path_ + ": cannot write the key bindings; the new keys hold for this run only");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        Log::Error(path_ + ": cannot write the key bindings (" + ec.message() + "); the new keys hold for this run only");
        // Reuses ec, whose message is already logged; a failed removal is ignored.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
