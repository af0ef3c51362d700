#pragma once
// A boss arena from the build list, loaded as the executable loads it, on a fresh store holding the given
// abilities, with the real player driven by held inputs through the engine loop at 1/60 s a frame.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "engine/services/Services.h"
#include "game/flow/CheckpointController.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace boss_test {

using enemy_test::kFrame;

class BossArena : public enemy_test::EnemyWorld {
protected:
    void Load(const std::string& level, std::vector<const char*> abilities = {"lightAttack"}) {
        engine::Services::Reset();
        for (const char* ability : abilities) engine::Services::Store().SetInt(ability, 1);
        game::PlayerInput::jumpPressedRemember = 0;
        world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        world->scenes().LoadNow(world->scenes().Resolve(level));
        Frame();
        auto players = world->FindObjectsOfType<game::Player>();
        ASSERT_EQ(players.size(), 1u);
        player = players.front();
    }
    void TearDown() override {
        world->UnloadSceneObjects();
        engine::Services::Reset();
        EnemyWorld::TearDown();
    }

    // Frames with the inputs held as given (a replay line holds its value the same way).
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input& in = world->input();
            in.BeginFeed();
            for (const auto& [name, value] : held) in.device().Set(name, value);
            in.Latch();
            world->Step(kFrame);
            ++frames_;
        }
    }
    // Seconds of play since the arena was loaded.
    float Now() const { return static_cast<float>(frames_) * kFrame; }
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Frames (inputs held) until the condition holds; -1 when it never did within the limit.
    int RunUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Run(1);
            if (condition()) return i;
        }
        return -1;
    }
    // One sword swing: the button pressed for a frame, then the swing's time.
    void Swing(int framesAfter = 20) {
        held["Attack"] = 1;
        Run(1);
        held["Attack"] = 0;
        Run(framesAfter);
    }
    // Puts the player at a point (the middle of its feet) and lets it settle for a frame.
    void PutPlayer(engine::Vec2 at) {
        player->transform().SetPosition({at.x, at.y, 0});
        Run(1);
    }
    engine::Vec2 PlayerAt() const { return player->transform().position().xy(); }
    game::CheckpointController& checkpoints() {
        return *world->FindObjectsOfType<game::CheckpointController>().front();
    }

    static std::string State(const engine::GameObject* o) {
        const auto* animator = o->GetComponent<engine::Animator>();
        return animator ? animator->currentStateName() : "(no animator)";
    }

    game::Player* player = nullptr;
    std::map<std::string, float> held;

private:
    long frames_ = 0;
};

}  // namespace boss_test
