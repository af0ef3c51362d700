#pragma once
// Which keys and pad controls feed which named inputs, and the file that remaps them.
//
// <data-dir>/bindings.json (every section and entry optional; see docs/input.md):
//   {"keyboard": {"Horizontal": {"negative": ["Left", "A"], "positive": ["Right", "D"]},
//                 "Jump": ["Space"], "Attack": "J"},
//    "gamepad":  {"Jump": ["a"], "Shot": ["rightshoulder", "righttrigger"]}}
// An entry replaces every default binding of its input. A file that cannot be read leaves all defaults; an
// entry that cannot be used leaves its input's defaults. Each problem is logged as an error naming the file
// and the entry.
#include <string>
#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"

namespace engine {

struct InputBindings {
    std::vector<KeyBinding> keyboard = Keyboard::DefaultBindings();
    std::vector<PadBinding> gamepad = Gamepads::DefaultBindings();
    std::vector<std::string> problems;  // the messages that were logged while reading the file

    // The input names that devices may feed: the axes first, then the buttons.
    static const std::vector<std::string>& AxisNames();
    static const std::vector<std::string>& ButtonNames();

    // Reads the file; a missing file quietly gives the defaults.
    static InputBindings Load(const std::string& path);
    // Reads bindings from text that came from `file` (named in the messages).
    static InputBindings Parse(const std::string& text, const std::string& file);
};

}  // namespace engine
