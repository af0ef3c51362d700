/*
 * Tracks the device the player last used and turns input names into the words a prompt shows for
 * it. HandleEvent feeds SetLastDevice, whose result PromptFor reads when no device is given. Fill
 * cuts "{...}" marks out of a text and asks PromptFor for each one. PromptFor looks through the
 * bindings held here, so after a remap SetBindings must be called again or prompts name the old
 * keys.
 */
#include "engine/input/InputPrompts.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_platform.h>
#include <SDL_touch.h>

#include <cstdlib>
#include <map>

#include "engine/input/TouchControls.h"

namespace engine {

namespace {
// SDL axes run to about 32767 either way. Smaller readings are ignored, so a resting stick's drift
// does not flip the prompts to the pad.
constexpr int kStickPush = 16384;  // a stick counts as used when pushed half way
}

InputPrompts& InputPrompts::Of(World& world) {
    if (InputPrompts* prompts = world.GetSystem<InputPrompts>()) return *prompts;
    return world.AddSystem<InputPrompts>();
}

PromptDevice InputPrompts::StartingDevice() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return PromptDevice::Touch;
#else
    return SDL_GetNumTouchDevices() > 0 ? PromptDevice::Touch : PromptDevice::Keyboard;
#endif
}

// The early return keeps the count honest: ten key presses in a row count as one change at most,
// so texts are not refilled for nothing.
void InputPrompts::SetLastDevice(PromptDevice device) {
    if (device == lastDevice_) return;
    lastDevice_ = device;
    ++changes_;
}

void InputPrompts::HandleEvent(const SDL_Event& event, const TouchControls* touch) {
    switch (event.type) {
        case SDL_KEYDOWN: SetLastDevice(PromptDevice::Keyboard); break;
        case SDL_CONTROLLERBUTTONDOWN: SetLastDevice(PromptDevice::Gamepad); break;
        case SDL_CONTROLLERAXISMOTION:
            // The sign is dropped because a stick pushed left or up reads negative. Triggers
            // arrive as axis motion too and need the same half travel.
            if (std::abs(event.caxis.value) >= kStickPush) SetLastDevice(PromptDevice::Gamepad);
            break;
        case SDL_FINGERDOWN: SetLastDevice(PromptDevice::Touch); break;
        case SDL_MOUSEBUTTONDOWN:
            // The mouse presses SDL makes up from fingers were counted as the finger already.
            if (touch && touch->visible() && event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.button == SDL_BUTTON_LEFT &&
                touch->ButtonAt(touch->ScreenToCanvas({static_cast<float>(event.button.x),
                                                       static_cast<float>(event.button.y)})) >= 0)
                SetLastDevice(PromptDevice::Touch);
            break;
        default: break;
    }
}

std::string InputPrompts::PadLabel(const PadBinding& control) {
    static const std::map<std::string, std::string> labels{
        {"a", "A"},           {"b", "B"},           {"x", "X"},          {"y", "Y"},
        {"back", "Back"},     {"guide", "Guide"},   {"start", "Start"},  {"leftstick", "LS"},
        {"rightstick", "RS"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"},
        {"righttrigger", "RT"}, {"dpup", "D-pad up"}, {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"},
        {"dpright", "D-pad right"}};
    // Button and axis numbers overlap, so the kind decides which SDL table is asked: 4 is
    // "lefttrigger" as an axis but "back" as a button.
    const char* sdl = control.kind == PadBinding::Kind::Trigger
                          ? SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(control.control))
                          : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(control.control));
    // SDL answers null for a number it does not know, and a std::string must not be built from
    // null.
    const std::string name = sdl ? sdl : "?";
    const auto it = labels.find(name);
    // A control without a label here keeps SDL's own name.
    return it == labels.end() ? name : it->second;
}

std::string InputPrompts::Local(const std::string& name) const {
    if (!localName) return name;
    std::string local = localName(name);
    return local.empty() ? name : local;
}

// The special cases come first: "Confirm" ignores the bindings except on touch, and axes have
// their own forms on keyboard and pad. What is left goes through the switch, where the first
// usable binding in list order wins.
std::string InputPrompts::PromptFor(const std::string& input, PromptDevice device) const {
    if (input == "Confirm" && device != PromptDevice::Touch) return Local(device == PromptDevice::Keyboard ? "Enter" : "A");
    const bool axis = input == "Horizontal" || input == "Vertical";
    if (axis && device == PromptDevice::Keyboard) {
        // Both sides: "Left / Right".
        std::string sides[2];
        // The comparison serves as the index: -1 fills sides[0], +1 fills sides[1]. Only the first
        // named key of each side is kept, so the default Left, A, Right, D gives "Left / Right".
        for (const KeyBinding& b : bindings_.keyboard)
            if (b.name == input && sides[b.value > 0].empty())
                if (const char* name = SDL_GetScancodeName(b.key); name && *name) sides[b.value > 0] = name;
        // Each key is translated alone, since localName expects single names. With one side
        // unbound the code falls through to the switch below, which names the positive key if
        // there is one.
        if (!sides[0].empty() && !sides[1].empty()) return Local(sides[0]) + " / " + Local(sides[1]);
    }
    if (axis && device == PromptDevice::Gamepad) return Local("Left stick");
    switch (device) {
        case PromptDevice::Keyboard:
            for (const KeyBinding& b : bindings_.keyboard)
                if (b.name == input && b.value > 0) {
                    const char* name = SDL_GetScancodeName(b.key);
                    // A key SDL has no name for is passed over, and the search goes on to the
                    // input's next key.
                    if (name && *name) return Local(name);
                }
            break;
        case PromptDevice::Gamepad:
            for (const PadBinding& b : bindings_.gamepad)
                if (b.name == input) return Local(PadLabel(b));
            break;
        case PromptDevice::Touch:
            if (touchName) {
                std::string name = touchName(input);
                // Not passed through Local, because touchName already answers in the interface
                // language.
                if (!name.empty()) return name;
            }
            break;
    }
    return input;  // nothing bound: the input's own name still tells what to use
}

namespace {
// Whether text written after `before` begins a sentence: nothing before it, or the end of one.
bool StartsSentence(const std::string& before) {
    size_t end = before.find_last_not_of(" \n");
    if (end == std::string::npos) return true;
    if (end + 1 == before.size()) return false;  // straight after a word: "{Jump}{Attack}"
    const char last = before[end];
    return last == '.' || last == '!' || last == '?';
}
}  // namespace

// For "Press {Jump}." the brace opens at 6 and closes at 11: "Press " is copied, "Jump" is looked
// up, and the scan goes on at 12, leaving "." for the final append.
std::string InputPrompts::Fill(const std::string& text) const {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        // Without a further complete pair the loop stops, and the rest of the text, a lone "{"
        // included, is appended unchanged.
        if (close == std::string::npos) break;
        out += text.substr(at, open - at);
        const std::string input = text.substr(open + 1, close - open - 1);
        // Only the form is checked, not whether such an input exists. An unbound word therefore
        // loses its braces and shows as itself, while "{}" or "{two words}" stays as written.
        const bool known = !input.empty() && input.find_first_of("{ ") == std::string::npos;
        if (known) {
            std::string name = PromptFor(input);
            // Touch names are written as they read mid-sentence ("the sword button"); where a sentence starts
            // with one, it takes a capital: "The sword button to swing the sword".
            if (!name.empty() && name[0] >= 'a' && name[0] <= 'z' && StartsSentence(out)) name[0] -= 'a' - 'A';
            out += name;
        } else {
            out += text.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    return out + text.substr(std::min(at, text.size()));
}

}  // namespace engine
