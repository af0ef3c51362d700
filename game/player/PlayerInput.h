#pragma once
// Turns the two input sources — the devices (keyboard, game controller) and the on-screen touch buttons —
// into calls on the Player once a frame. Both sources are read every frame and combined. It also remembers a
// jump press for a moment (so a jump pressed just before landing still happens), keeps a cool-down between
// light attacks, and raises AnyKeyDown on the player's first action so the level clock can start.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class Player;

class PlayerInput : public engine::Behaviour {
public:
    float jumpPressedRememberTime = 0.2f;  // seconds a jump press is remembered
    float startTimeBtwAttack = 0;          // cool-down started by each light-attack press
    float timeBtwAttack = 0;               // what is left of it
    engine::Ref<Player> player;
    // Remaining jump-press memory, shared with Player, which clears it when it uses the press.
    static float jumpPressedRemember;
    engine::Vec2 directionalInputMobile;  // this frame's on-screen "Horizontal" / "Vertical"
    engine::Vec2 directionalInput;        // this frame's device "Horizontal" / "Vertical"
    // Set once the player has acted in this level.
    static bool AnyKeyDown;

    static bool PlayerPressedAnyKeyCheck() { return AnyKeyDown; }
    void AnyKeyPressed() { AnyKeyDown = true; }

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<PlayerInput>& t);
};

}  // namespace game
