#pragma once
// A boss arena from the build list, loaded as the executable loads it, on a fresh store holding the given
// abilities, with the real player driven by held inputs through the engine loop at 1/60 s a frame; and what
// both fights are looked at through: the boss's object, its bar, the gate and the exit.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "engine/services/Services.h"
#include "engine/ui/UISlider.h"
#include "game/flow/CheckpointController.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "tests/game/enemies/HeroWorld.h"

namespace boss_test {

using enemy_test::kFrame;

class BossArena : public enemy_test::HeroWorld {
protected:
    // Loads the level and finds the player and the arena's parts; `boss` names the boss's object.
    void Load(const std::string& level, const std::string& boss, std::vector<const char*> abilities) {
        engine::Services::Reset();
        for (const char* ability : abilities) engine::Services::Store().SetInt(ability, 1);
        world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        world->scenes().LoadNow(world->scenes().Resolve(level));
        Frame();
        auto players = world->FindObjectsOfType<game::Player>();
        ASSERT_EQ(players.size(), 1u);
        player = players.front();
        body = FindNamed(boss);
        bar = FindNamed("Boss Bar");
        exitZone = FindNamed("Exit");
        gate = FindNamed("Arena Gate");
        ASSERT_TRUE(body && bar && exitZone && gate);
    }
    void TearDown() override {
        world->UnloadSceneObjects();
        HeroWorld::TearDown();
    }

    void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Seconds of game time since the arena was loaded.
    float Now() const { return static_cast<float>(world->time().time); }
    // One sword swing: the button pressed for a frame, then the swing's time.
    void Swing() { Press("Attack", 20); }
    // Puts the player at a point (the middle of its feet) and lets it settle for a frame.
    void PutPlayer(engine::Vec2 at) {
        player->transform().SetPosition({at.x, at.y, 0});
        Run(1);
    }
    engine::Vec2 PlayerAt() const { return player->transform().position().xy(); }
    // Past the checkpoint and into the gate, as a player walks in.
    void EnterArena(engine::Vec2 checkpoint, engine::Vec2 gateAt) {
        PutPlayer(checkpoint);
        Run(1);
        PutPlayer(gateAt);
        enteredAt = Now();
    }
    // One contact of a strike area with the tag on the boss's body, `reach` above its feet: what a sword
    // swing, an arrow or anything harmful does to it.
    void Strike(const char* tag, float reach) {
        const engine::Vec2 at = At(body) + engine::Vec2{0, reach};
        engine::GameObject* zone = Zone(tag, at - engine::Vec2{0.3f, 0.5f}, at + engine::Vec2{0.3f, 0.5f});
        Run(1);
        engine::Component::Destroy(zone);
        Run(1);
    }
    engine::UISlider& slider() { return *bar->GetComponent<engine::UISlider>(); }
    game::CheckpointController& checkpoints() {
        return *world->FindObjectsOfType<game::CheckpointController>().front();
    }
    // Kills the player on the boss's body and revives it at the checkpoint, as the lose menu's revive does.
    void DieOnTheBossAndRevive(engine::Vec2 onTheBoss) {
        game::Player::currentHealth = 1;
        PutPlayer(onTheBoss);
        ASSERT_GT(RunUntil([&] { return player->isDead; }, 60), 0);
        RunSeconds(1);
        checkpoints().ReviveFromCheckpointRewarded();
        Run(2);
        ASSERT_FALSE(player->isDead);
    }

    static std::string State(const engine::GameObject* o) {
        const auto* animator = o->GetComponent<engine::Animator>();
        return animator ? animator->currentStateName() : "(no animator)";
    }

    game::Player* player = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* bar = nullptr;
    engine::GameObject* exitZone = nullptr;
    engine::GameObject* gate = nullptr;
    float enteredAt = 0;
};

}  // namespace boss_test
