#pragma once
// The enemy test level with the real player in it, from its template, with the sword, the heavy attack and the
// bow, driven by held inputs as a replay holds them.
#include <map>
#include <string>

#include "engine/services/Services.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {

class HeroWorld : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        engine::Services::Reset();
        for (const char* ability : {"lightAttack", "heavyAttack", "bow"}) engine::Services::Store().SetInt(ability, 1);
        game::PlayerInput::jumpPressedRemember = 0;
    }
    void TearDown() override {
        engine::Services::Reset();
        EnemyWorld::TearDown();
    }
    // The player standing at `at` (its feet), with its arrow waiting far away.
    void Hero(engine::Vec2 at, engine::Vec2 arrowAt = {-20, 5}) {
        hero = Spawn("Player", at);
        ASSERT_NE(Spawn("Arrow", arrowAt), nullptr);
        Run(2);
    }
    // Frames with the inputs held as given (a replay line holds its value the same way).
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input& in = world->input();
            in.BeginFeed();
            for (const auto& [name, value] : held) in.device().Set(name, value);
            in.Latch();
            world->Step(kFrame);
        }
    }
    // Frames (inputs held) until the condition holds; -1 when it never did within the limit.
    int RunUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Run(1);
            if (condition()) return i;
        }
        return -1;
    }
    // One press of a button: held for a frame, then let go.
    void Press(const std::string& button, int framesAfter = 0) {
        held[button] = 1;
        Run(1);
        held[button] = 0;
        Run(framesAfter);
    }
    // Draws the bow for `frames` frames and lets the arrow go.
    void Shoot(int frames = 40) {
        held["Shot"] = 1;
        Run(frames);
        held["Shot"] = 0;
    }
    static int Hearts() { return game::Player::currentHealth; }

    engine::GameObject* hero = nullptr;
    std::map<std::string, float> held;
};

}  // namespace enemy_test
