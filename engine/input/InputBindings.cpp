/*
 * Reads key and pad bindings from a JSON file and lays them over the defaults. Load fetches the
 * text and Parse walks its sections, handing each entry to KeyEntry or PadEntry, whose finished
 * list Replace swaps in for that input. Those helpers throw EntryError, which Parse catches per
 * entry, so one bad entry costs only itself. Each problem is both logged and collected in the
 * result, which is returned in every case.
 */
#include "engine/input/InputBindings.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Errors.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using json = nlohmann::json;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A problem with one entry; the entry keeps its defaults.
struct EntryError {
    std::string message;
};

// A list of control names: a single string or an array of strings.
std::vector<std::string> NameList(const json& value, const std::string& what) {
    // An empty array yields an empty list without an error, so "Jump": [] removes every default
    // binding of Jump. One bad item in an array rejects the whole list.
    std::vector<std::string> names;
    if (value.is_string()) {
        names.push_back(value.get<std::string>());
    } else if (value.is_array()) {
        for (const json& item : value) {
            if (!item.is_string()) throw EntryError{"every " + what + " must be a name in quotes, got " + JsonExcerpt(item)};
            names.push_back(item.get<std::string>());
        }
    } else {
        throw EntryError{"expected a " + what + " name or a list of them, got " + std::string(value.type_name())};
    }
    return names;
}

SDL_Scancode KeyNamed(const std::string& name) {
    // SDL reports a name it does not know as SDL_SCANCODE_UNKNOWN; an empty name is sent down the
    // same error path.
    const SDL_Scancode key = name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(name.c_str());
    if (key == SDL_SCANCODE_UNKNOWN)
        throw EntryError{"unknown key '" + name + "' (key names as SDL writes them: \"Space\", \"Left\", \"A\", \"Return\")"};
    return key;
}

std::vector<KeyBinding> KeyEntry(const std::string& input, const json& value, bool axis) {
    std::vector<KeyBinding> out;
    if (!axis) {
        // Buttons bind with a value of 1, the same as the positive side of an axis.
        for (const std::string& name : NameList(value, "key")) out.push_back({input, KeyNamed(name), 1});
        return out;
    }
    if (!value.is_object())
        throw EntryError{"an axis takes {\"negative\": [keys], \"positive\": [keys]}, got " + std::string(value.type_name())};
    for (const auto& [side, keys] : value.items()) {
        // {"negative": ["A"], "positive": ["D"]} becomes two bindings, A with -1 and D with 1. A
        // side left out ends up with no keys, since Replace drops all the defaults of the axis.
        float sign = 0;
        if (side == "negative") sign = -1;
        else if (side == "positive") sign = 1;
        else throw EntryError{"unknown side '" + side + "' (an axis has \"negative\" and \"positive\")"};
        for (const std::string& name : NameList(keys, "key")) out.push_back({input, KeyNamed(name), sign});
    }
    return out;
}

std::vector<PadBinding> PadEntry(const std::string& input, const json& value) {
    std::vector<PadBinding> out;
    for (const std::string& name : NameList(value, "pad control")) {
        // Button names are tried first, then axis names. SDL also knows the stick axes by name,
        // but only the two triggers are accepted; a stick axis ends in the error below.
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID) {
            out.push_back({input, PadBinding::Kind::Button, button});
            continue;
        }
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            out.push_back({input, PadBinding::Kind::Trigger, axis});
            continue;
        }
        throw EntryError{"unknown pad control '" + name +
                         "' (buttons \"a\", \"b\", \"x\", \"y\", \"start\", \"leftshoulder\", ...; triggers \"lefttrigger\", \"righttrigger\")"};
    }
    return out;
}

template <class Binding>
void Replace(std::vector<Binding>& bindings, const std::string& input, std::vector<Binding> replacement) {
    // All bindings of the input go, however many there were, so the new list replaces the defaults
    // and does not add to them.
    std::erase_if(bindings, [&](const Binding& b) { return b.name == input; });
    bindings.insert(bindings.end(), replacement.begin(), replacement.end());
}

}  // namespace

// Decides which entries take the negative/positive form and which the gamepad section refuses.
// Parse's "unknown input" message spells out these names and those of ButtonNames, so it has to
// change with them.
const std::vector<std::string>& InputBindings::AxisNames() {
    static const std::vector<std::string> names{"Horizontal", "Vertical"};
    return names;
}

const std::vector<std::string>& InputBindings::ButtonNames() {
    static const std::vector<std::string> names{"Jump", "Attack", "LaunchAttack", "Shot", "Escape"};
    return names;
}

InputBindings InputBindings::Load(const std::string& path) {
    std::error_code ec;
    // A missing file is normal and gives the defaults with no problem recorded. With the error
    // code overload, a failed check also returns false and counts as missing.
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        InputBindings defaults;
        defaults.problems.push_back(path + ": cannot read the key bindings; using the default keys");
        Log::Error(defaults.problems.back());
        return defaults;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

InputBindings InputBindings::Parse(const std::string& text, const std::string& file) {
    InputBindings result;
    auto problem = [&](const std::string& message) {
        result.problems.push_back(file + ": " + message);
        Log::Error(result.problems.back());
    };

    json root;
    try {
        root = ParseJsonText(text, file);
    } catch (const LoadError& e) {
        // Added directly, not through the helper above, so no file prefix is put in front of the
        // exception's own text.
        result.problems.push_back(std::string(e.what()) + "; using the default keys");
        Log::Error(result.problems.back());
        return result;
    }
    if (!root.is_object()) {
        problem("expected an object with \"keyboard\" and \"gamepad\" sections; using the default keys");
        return result;
    }

    for (const auto& [section, entries] : root.items()) {
        const bool keyboard = section == "keyboard";
        if (!keyboard && section != "gamepad") {
            problem("unknown section '" + section + "' (expected \"keyboard\" or \"gamepad\"); ignored");
            // Only this section is skipped; the others are still read.
            continue;
        }
        if (!entries.is_object()) {
            problem(section + ": expected an object of input names; default " + section + " bindings kept");
            continue;
        }
        for (const auto& [input, value] : entries.items()) {
            const std::string where = section + "." + input + ": ";
            const bool axis = Contains(AxisNames(), input);
            try {
                // Tested before the general name check so that these two get their own explanation
                // instead of "unknown input".
                if (input == "Left" || input == "Right")
                    throw EntryError{"'" + input + "' is fed by the on-screen buttons only"};
                if (!axis && !Contains(ButtonNames(), input))
                    throw EntryError{"unknown input '" + input +
                                     "' (inputs: Horizontal, Vertical, Jump, Attack, LaunchAttack, Shot, Escape)"};
                if (keyboard) {
                    // KeyEntry runs to the end before Replace is entered, so an exception leaves
                    // the existing bindings untouched.
                    Replace(result.keyboard, input, KeyEntry(input, value, axis));
                } else {
                    // Gamepads::FeedState contributes the stick and d-pad to both axes without
                    // consulting the bindings.
                    if (axis) throw EntryError{"the pad's stick and d-pad always move; only buttons can be bound"};
                    Replace(result.gamepad, input, PadEntry(input, value));
                }
            } catch (const EntryError& e) {
                // Caught inside the loop, so the entries after a bad one are still applied.
                problem(where + e.message + "; its default bindings are kept");
            }
        }
    }
    return result;
}

}  // namespace engine
