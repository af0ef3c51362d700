#pragma once
// What hints call the on-screen buttons when the player plays by touch: "the jump button", "the sword button".
namespace engine {
class InputPrompts;
}

namespace game {

// Gives the prompts the names of the game's on-screen buttons, and of keys and pad controls, in the interface
// language of the moment.
void NameOnScreenButtons(engine::InputPrompts& prompts);

}  // namespace game
