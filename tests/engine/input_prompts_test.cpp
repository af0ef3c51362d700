// Prompts that name an input's control on the device the player used last.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"

namespace {

using engine::InputPrompts;
using engine::PromptDevice;

// Checks the words shown to the player for an input. PromptFor names one input's control on a
// given device, while Fill replaces each {Input} in a text using the device that was used last.
// That device comes from HandleEvent or is set directly with SetLastDevice. Two optional callbacks
// supply words: touchName for on-screen controls and localName for translated key and pad names,
// and an empty answer from either means there is no special name. Each test takes its InputPrompts
// from its own world, so callbacks and last device don't carry over.
struct PromptCase {
    const char* name;
    PromptDevice device;
    const char* input;
    const char* prompt;
};

class Prompts : public ::testing::TestWithParam<PromptCase> {};

TEST_P(Prompts, NameTheControlOnTheDevice) {
    engine::World world;
    InputPrompts& prompts = InputPrompts::Of(world);
    // Names Attack alone; the empty answer for Jump makes the touch prompt fall back to the
    // input's own name, as the TouchUnnamed case expects.
    prompts.touchName = [](const std::string& input) { return input == "Attack" ? "the sword button" : ""; };
    const PromptCase& c = GetParam();
    EXPECT_EQ(prompts.PromptFor(c.input, c.device), c.prompt);
}

// An axis on the keyboard shows one key for each side, joined by a slash, although A and D are
// bound to Horizontal as well. An input with no binding, such as Dance, is shown under its own
// name. The case names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Defaults, Prompts,
    ::testing::Values(PromptCase{"KeyboardJump", PromptDevice::Keyboard, "Jump", "Space"},
                      PromptCase{"KeyboardAttack", PromptDevice::Keyboard, "Attack", "J"},
                      PromptCase{"KeyboardShot", PromptDevice::Keyboard, "Shot", "L"},
                      PromptCase{"KeyboardRun", PromptDevice::Keyboard, "Horizontal", "Left / Right"},
                      PromptCase{"PadJump", PromptDevice::Gamepad, "Jump", "A"},
                      PromptCase{"PadAttack", PromptDevice::Gamepad, "Attack", "X"},
                      PromptCase{"PadShot", PromptDevice::Gamepad, "Shot", "RB"},
                      PromptCase{"PadRun", PromptDevice::Gamepad, "Horizontal", "Left stick"},
                      PromptCase{"TouchAttack", PromptDevice::Touch, "Attack", "the sword button"},
                      PromptCase{"TouchUnnamed", PromptDevice::Touch, "Jump", "Jump"},
                      PromptCase{"KeyboardMenuConfirm", PromptDevice::Keyboard, "Confirm", "Enter"},
                      PromptCase{"PadMenuConfirm", PromptDevice::Gamepad, "Confirm", "A"},
                      PromptCase{"KeyboardEscape", PromptDevice::Keyboard, "Escape", "Escape"},
                      PromptCase{"PadEscape", PromptDevice::Gamepad, "Escape", "Start"},
                      PromptCase{"UnboundInput", PromptDevice::Keyboard, "Dance", "Dance"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(InputPromptsDevice, FollowsThePlayersLastEvent) {
    engine::World world;
    InputPrompts& prompts = InputPrompts::Of(world);
    // Before any event the prompts assume a keyboard.
    EXPECT_EQ(prompts.lastDevice(), PromptDevice::Keyboard);
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // About 9 percent of full travel. If this counted, a worn stick would keep switching the
    // prompts away from the device really in use.
    e.caxis.value = 3000;  // a stick at rest, drifting
    prompts.HandleEvent(e);
    EXPECT_EQ(prompts.lastDevice(), PromptDevice::Keyboard);
    // The size of the movement counts, not its sign: a strong push to the negative side is a
    // deliberate one.
    e.caxis.value = -30000;
    prompts.HandleEvent(e);
    EXPECT_EQ(prompts.lastDevice(), PromptDevice::Gamepad);
    e.type = SDL_FINGERDOWN;
    prompts.HandleEvent(e);
    EXPECT_EQ(prompts.lastDevice(), PromptDevice::Touch);
    e.type = SDL_KEYDOWN;
    prompts.HandleEvent(e);
    EXPECT_EQ(prompts.lastDevice(), PromptDevice::Keyboard);
    e.type = SDL_CONTROLLERBUTTONDOWN;
    prompts.HandleEvent(e);
    EXPECT_EQ(prompts.lastDevice(), PromptDevice::Gamepad);
    // Keyboard to pad, pad to touch, touch to keyboard and keyboard to pad make four; the ignored
    // drift adds nothing.
    EXPECT_EQ(prompts.deviceChanges(), 4);
    EXPECT_EQ(prompts.Fill("{Jump} to jump, {Attack} to strike"), "A to jump, X to strike");
}

TEST(InputPromptsFill, LeavesOtherBracesAlone) {
    engine::World world;
    const InputPrompts& prompts = InputPrompts::Of(world);
    // Braces that are empty, hold a space or are never closed stay in the text as they are. Two
    // prompts in a row are both replaced with nothing between them.
    const std::pair<const char*, const char*> cases[] = {
        {"{Jump} to jump", "Space to jump"}, {"no prompt", "no prompt"}, {"{} and {a b}", "{} and {a b}"},
        {"open {Jump", "open {Jump"},         {"{Jump}{Attack}", "SpaceJ"},  {"", ""}};
    for (const auto& [text, filled] : cases) EXPECT_EQ(prompts.Fill(text), filled) << text;
}

// On touch the hints read "the sword button to swing the sword": the name takes a capital where it starts a
// sentence, and only there.
TEST(InputPromptsFill, ATouchNameStartingASentenceTakesACapital) {
    engine::World world;
    InputPrompts& prompts = InputPrompts::Of(world);
    prompts.touchName = [](const std::string& input) {
        return input == "Attack" ? "the sword button" : input == "Jump" ? "le bouton de saut" : "";
    };
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    prompts.HandleEvent(finger);
    ASSERT_EQ(prompts.lastDevice(), PromptDevice::Touch);
    // A sentence starts at the beginning of the text, even after leading spaces, or after a full
    // stop or question mark and a space. A colon doesn't start one, nor does a letter directly
    // before the brace.
    const std::pair<const char*, const char*> cases[] = {
        {"{Attack} to swing the sword", "The sword button to swing the sword"},
        {"{Jump} pour sauter", "Le bouton de saut pour sauter"},
        {"Hold {Attack} to strike", "Hold the sword button to strike"},
        {"Strike orbs. {Attack} swings", "Strike orbs. The sword button swings"},
        {"Ready? {Jump}!", "Ready? Le bouton de saut!"},
        {"Dash: {Attack} again", "Dash: the sword button again"},
        {"  {Attack}", "  The sword button"},
        {"x{Attack}", "xthe sword button"},
    };
    for (const auto& [text, filled] : cases) EXPECT_EQ(prompts.Fill(text), filled) << text;
}

// Key and pad names follow the interface language where it names them ("Gauche / Droite pour courir"); the
// names it does not list stay as SDL writes them.
TEST(InputPromptsFill, KeyAndPadNamesTakeTheLanguagesWords) {
    engine::World world;
    InputPrompts& prompts = InputPrompts::Of(world);
    // An empty answer keeps SDL's name, which is why J and A come through unchanged below.
    prompts.localName = [](const std::string& name) -> std::string {
        static const std::map<std::string, std::string> french{
            {"Left", "Gauche"}, {"Right", "Droite"}, {"Space", "Espace"}, {"Enter", "Entrée"}, {"Left stick", "Stick gauche"}};
        const auto it = french.find(name);
        return it == french.end() ? "" : it->second;
    };
    struct Case {
        PromptDevice device;
        const char* text;
        const char* filled;
    } cases[] = {
        {PromptDevice::Keyboard, "{Horizontal} pour courir", "Gauche / Droite pour courir"},
        {PromptDevice::Keyboard, "{Jump} pour sauter", "Espace pour sauter"},
        {PromptDevice::Keyboard, "{Attack} frappe", "J frappe"},
        {PromptDevice::Keyboard, "{Confirm} choisir", "Entrée choisir"},
        {PromptDevice::Gamepad, "{Horizontal} pour courir", "Stick gauche pour courir"},
        {PromptDevice::Gamepad, "{Jump} pour sauter", "A pour sauter"},
    };
    for (const Case& c : cases) {
        // Sets the device directly, with no event needed.
        prompts.SetLastDevice(c.device);
        EXPECT_EQ(prompts.Fill(c.text), c.filled) << c.text;
    }
    // The callback is optional, so Fill has to work with an empty one.
    prompts.localName = nullptr;
    prompts.SetLastDevice(PromptDevice::Keyboard);
    EXPECT_EQ(prompts.Fill("{Horizontal} to run"), "Left / Right to run") << "without a table, SDL's names";
}

}  // namespace
