#pragma once
// Which kind of device the player used last (keyboard, game controller or the on-screen touch buttons) and how
// a prompt names the control of a named input on it: the key ("J"), the pad button as pads print it ("X"), or
// the on-screen button ("the sword button"). Texts write an input as "{Attack}" and Fill puts in its name for
// the device in use, so hints and captions follow the player's hands.
//
//   auto& prompts = InputPrompts::Of(world);
//   label.SetText(prompts.Fill("{Attack} strikes"));   // "J strikes", "X strikes" or "the sword button strikes"
//
// A move axis reads both keys ("Left / Right") on a keyboard and "Left stick" on a pad; "{Confirm}" names the
// menus' own choose key ("Enter", pad "A"), which no remap changes.
#include <SDL_events.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputBindings.h"

namespace engine {

enum class PromptDevice { Keyboard, Gamepad, Touch };

class TouchControls;

class InputPrompts : public WorldSystem {
public:
    // The device a game starts on: the touch buttons on a phone or where a touch screen is present, else the
    // keyboard. Asks SDL, so call it once video is up.
    static PromptDevice StartingDevice();

    // The world's prompts; one is added when the world has none yet.
    static InputPrompts& Of(World& world);

    PromptDevice lastDevice() const { return lastDevice_; }
    void SetLastDevice(PromptDevice device);
    // Counts the changes of device, so a text shown for a while knows when to be filled again.
    int deviceChanges() const { return changes_; }
    // Notes the device of a player's event: a key press, a pad button or a stick pushed well over, a finger.
    // A mouse press on a shown on-screen button counts as touch too (a desktop player trying the buttons); the
    // mouse elsewhere, as in menus, changes nothing.
    void HandleEvent(const SDL_Event& event, const TouchControls* touch = nullptr);

    // The keys and pad controls in force (the defaults until told otherwise).
    void SetBindings(const InputBindings& bindings) { bindings_ = bindings; }
    // What a prompt calls an input's on-screen button ("the sword button"), asked each time so that it follows
    // the language; without it, or when it answers "", the input's name.
    std::function<std::string(const std::string& input)> touchName;
    // What the interface language calls a key or a pad control ("Left" is "Gauche" in French), asked with the
    // name the prompt would show ("Left", "Space", "Left stick"); without it, or when it answers "", that name.
    std::function<std::string(const std::string& name)> localName;

    std::string PromptFor(const std::string& input) const { return PromptFor(input, lastDevice_); }
    std::string PromptFor(const std::string& input, PromptDevice device) const;
    // Every "{Input}" of the text replaced by its prompt; other braces are left as they are.
    std::string Fill(const std::string& text) const;

    // A pad control as pads print it: "A", "RB", "LT", "D-pad up".
    static std::string PadLabel(const PadBinding& control);

private:
    std::string Local(const std::string& name) const;

    PromptDevice lastDevice_ = PromptDevice::Keyboard;
    int changes_ = 0;
    InputBindings bindings_;
};

}  // namespace engine
