#include "game/ui/OnScreenPrompts.h"

#include <cctype>
#include <map>
#include <string>

#include "engine/input/InputPrompts.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"

namespace game {

void NameOnScreenButtons(engine::InputPrompts& prompts) {
    prompts.touchName = [](const std::string& input) -> std::string {
        static const std::map<std::string, std::string> english{
            {"Horizontal", "the arrow buttons"}, {"Jump", "the jump button"},  {"Attack", "the sword button"},
            {"LaunchAttack", "the dash button"}, {"Shot", "the bow button"}};
        const auto it = english.find(input);
        if (it == english.end()) return "";
        const std::string key = "prompt.touch." + input;
        const engine::Localization* texts = engine::Services::localization();
        return texts && texts->HasText(key) ? texts->Text(key) : it->second;
    };
    // Key and pad names as the language writes them: "prompt.key.Left", "prompt.key.LeftStick" ("Gauche",
    // "Stick gauche"); a name the table does not list stays as SDL writes it.
    prompts.localName = [](const std::string& name) -> std::string {
        std::string key = "prompt.key.";
        for (char c : name)
            if (std::isalnum(static_cast<unsigned char>(c))) key += c;
        const engine::Localization* texts = engine::Services::localization();
        return texts && texts->HasText(key) ? texts->Text(key) : "";
    };
}

}  // namespace game
