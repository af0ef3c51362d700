#include "game/player/PlayerInput.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/Player.h"

namespace game {

float PlayerInput::jumpPressedRemember = 0;
bool PlayerInput::AnyKeyDown = false;

void PlayerInput::Describe(engine::TypeBuilder<PlayerInput>& t) {
    t.Field("jumpPressedRememberTime", &PlayerInput::jumpPressedRememberTime)
        .Field("startTimeBtwAttack", &PlayerInput::startTimeBtwAttack)
        .Op("AnyKeyPressed", &PlayerInput::AnyKeyPressed);
}

void PlayerInput::Start() {
    player = GetComponent<Player>();
    if (!player) engine::Log::Error("PlayerInput on '" + gameObject()->name + "': no Player on the object");
    AnyKeyDown = false;
}

void PlayerInput::Update() {
    if (!player) return;
    const engine::InputChannel& screen = world().input().onScreen();
    const engine::InputChannel& device = world().input().device();
    // While game time stands still (the pause menu) presses are the menus', not the character's: none starts a
    // jump, a strike or a first move. Letting go of the bow still counts, so it is not left drawn.
    const bool paused = world().time().timeScale <= 0;
    // The on-screen source is asked first; either source's edge counts.
    auto pressed = [&](const char* name) {
        return !paused && (screen.GetButtonDown(name) || device.GetButtonDown(name));
    };
    auto released = [&](const char* name) {
        return (!paused || std::string_view(name) == "Shot") && (screen.GetButtonUp(name) || device.GetButtonUp(name));
    };
    const float dt = world().time().deltaTime;

    directionalInputMobile = {screen.GetAxisRaw("Horizontal"), screen.GetAxisRaw("Vertical")};
    directionalInput = {device.GetAxisRaw("Horizontal"), device.GetAxisRaw("Vertical")};

    engine::Vec2 input = directionalInput + directionalInputMobile;
    if (input.x > 1) input.x = 1;
    else if (input.x < -1) input.x = -1;

    if (!paused && (directionalInput.x != 0 || directionalInputMobile.x != 0)) AnyKeyPressed();

    // The on-screen movement buttons override everything; they alone do not count as a first action, so the
    // level clock waits for a real move.
    if (screen.GetButton("Left")) input = {-1, 0};
    if (screen.GetButton("Right")) input = {1, 0};
    player->directionalInput = input;

    // A dead body takes no action, and no press is kept for after a revive.
    if (player->isDead) {
        jumpPressedRemember = 0;
        return;
    }

    jumpPressedRemember -= dt;
    if (pressed("Jump")) {
        jumpPressedRemember = jumpPressedRememberTime;
        AnyKeyPressed();
    }
    if (jumpPressedRemember > 0) {
        player->OnJumpInputDown();
        AnyKeyPressed();
    }
    if (released("Jump")) {
        player->OnJumpInputUp();
        AnyKeyPressed();
    }

    if (pressed("LaunchAttack")) {
        StartCoroutine(player->OnLaunchAttackInput());
        AnyKeyPressed();
    }

    // The pause between two strikes runs out first, so a press in the very frame it ends is taken (a small
    // allowance keeps float steps of 1/60 s from swallowing a press exactly one pause after the last).
    if (timeBtwAttack > 0) timeBtwAttack -= dt;
    if (timeBtwAttack <= 1e-4f && pressed("Attack")) {
        StartCoroutine(player->OnAttackInput());
        timeBtwAttack = startTimeBtwAttack;
        AnyKeyPressed();
    }

    if (pressed("Shot")) {
        player->OnShotInputDown();
        AnyKeyPressed();
    }
    if (released("Shot")) {
        StartCoroutine(player->OnShotInputUp());
        AnyKeyPressed();
    }
}

}  // namespace game
