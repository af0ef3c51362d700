#pragma once
// The player world with what fights need: a fresh store (abilities are set in it before the player is made),
// the sound bank, the level's arrow from its template, a level manager and a checkpoint controller on demand,
// and test enemies: boxes that record the strikes they receive.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Services.h"
#include "game/audio/AudioManager.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/level/CameraShake.h"
#include "game/player/Arrow.h"
#include "game/player/PlayerEffects.h"

namespace player_test {

// Records what strikes its object: the "Hit" and "LaunchHit" messages with their launch direction, and the
// tags of the shapes whose trigger contacts begin with it.
class StrikeSpy : public engine::Behaviour {
public:
    struct Strike {
        std::string message;
        int launchDirection;
    };
    std::vector<Strike> strikes;
    std::vector<std::string> touchedBy;

    void Hit(int launchDirection) { strikes.push_back({"Hit", launchDirection}); }
    void LaunchHit(int launchDirection) { strikes.push_back({"LaunchHit", launchDirection}); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { touchedBy.push_back(other.gameObject()->tag); }
    int TouchesBy(const std::string& tag) const {
        int n = 0;
        for (const std::string& t : touchedBy) n += t == tag;
        return n;
    }

    static void Describe(engine::TypeBuilder<StrikeSpy>& t) {
        t.Op("Hit", &StrikeSpy::Hit).Op("LaunchHit", &StrikeSpy::LaunchHit);
    }
};

// What marks an object as one enemy kind for the sword's hitboxes, where the game has no such enemy yet.
template <int Kind>
class EnemyKindMark : public engine::Behaviour {};

inline void RegisterTestBehaviours() {
    auto& types = engine::TypeRegistry::Global();
    if (!types.Find("StrikeSpy")) types.Add<StrikeSpy>("StrikeSpy");
    if (!types.Find("CallistoContoller")) types.Add<EnemyKindMark<0>>("CallistoContoller");
    if (!types.Find("Jumper")) types.Add<EnemyKindMark<1>>("Jumper");
    if (!types.Find("Ninja")) types.Add<EnemyKindMark<2>>("Ninja");
}

class CombatWorld : public PlayerWorld {
public:
    CombatWorld() {
        engine::Services::Reset();
        RegisterTestBehaviours();
        game::CameraShake::ShakeElapsedTime = 0;
        game::CameraShake::ShakeAmplitude = 8;
        game::CameraShake::ShakeFrequency = 3;
        EXPECT_NE(world.Instantiate({"SoundBank"}, {}, {}), nullptr);
    }
    ~CombatWorld() { engine::Services::Reset(); }

    engine::KeyValueStore& store() { return engine::Services::Store(); }
    // Abilities are read when the player is set up: give them first.
    void Own(std::initializer_list<const char*> abilities) {
        for (const char* a : abilities) store().SetInt(a, 1);
    }

    // Flat ground with its top at y = 0 from x0 to x1, and the player standing on it at x.
    game::Player& StandingAt(float x, float x0 = -40, float x1 = 40) {
        Block({x0, -1}, {x1, 0});
        Spawn({x, 0});
        Frame(3);
        return *player;
    }

    game::Arrow* MakeArrow() {
        engine::GameObject* o = world.Instantiate({"Arrow"}, {0, 0, 0});
        return o ? o->GetComponent<game::Arrow>() : nullptr;
    }

    // An enemy body: a box centred at `center` with the tag, on the "Enemy" layer, recording what strikes it.
    // `kind` names the enemy component the sword's hitboxes look for ("" for none).
    StrikeSpy& Enemy(engine::Vec2 center, const std::string& kind = "", bool trigger = true,
                     const std::string& tag = "Enemy", engine::Vec2 size = {0.8f, 1.2f}) {
        engine::GameObject* o = world.CreateObject(kind.empty() ? "enemy" : kind);
        o->tag = tag;
        o->layer = engine::Layers::NameToLayer("Enemy");
        o->transform.localPosition = {center.x, center.y, 0};
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        if (!kind.empty()) {
            const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(kind);
            EXPECT_NE(type, nullptr) << kind;
            if (type) {
                engine::Component* mark = o->AttachComponent(type->create());
                mark->SetEnabled(false);  // only its name matters here: the enemy's own behaviour stays out
            }
        }
        return *o->AddComponent<StrikeSpy>();
    }

    // A trigger zone with a tag (dead zones, checkpoints, hazards), centred at `center`.
    engine::GameObject* Zone(engine::Vec2 center, engine::Vec2 size, const std::string& tag,
                             const char* layer = "Ignore Raycast") {
        engine::GameObject* o = world.CreateObject(tag + " zone");
        o->tag = tag;
        o->layer = engine::Layers::NameToLayer(layer);
        o->transform.localPosition = {center.x, center.y, 0};
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return o;
    }

    game::GameManager* MakeLevelManager() {
        return world.CreateObject("Level Manager")->AddComponent<game::GameManager>();
    }
    // Made after the player (it adopts the one in the scene) and before the player's first frame.
    game::CheckpointController* MakeCheckpointController() {
        return world.CreateObject("Checkpoint Controller")->AddComponent<game::CheckpointController>();
    }

    // Objects of the name made since the last call.
    int Made(const std::string& name) {
        int fresh = 0;
        for (engine::GameObject* o : world.AllObjects())
            if (o->name == name && !o->DestroyPending() && seen_.insert(o->id()).second) ++fresh;
        return fresh;
    }

    // Holds a button for the frames, then lets it go on the next frame.
    void Hold(const std::string& name, int count) {
        Device(name, 1);
        Frame(count);
        Device(name, 0);
        Frame();
    }

    static engine::AudioSourceComponent* Sound(engine::Ref<engine::AudioSourceComponent> game::AudioManager::*s) {
        return game::AudioManager::instance ? (game::AudioManager::instance.get()->*s).get() : nullptr;
    }
    static void StopSounds() {
        if (!game::AudioManager::instance) return;
        for (auto* c : game::AudioManager::instance->gameObject()->GetComponentsInChildren<engine::AudioSourceComponent>(true))
            c->Stop();
    }

private:
    std::set<int> seen_;
};

}  // namespace player_test
