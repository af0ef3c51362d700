#pragma once
// A small level built in code around the real player template (assets/templates/Player.json), driven
// through the real engine loop: input is fed and latched as the executable does, then the world steps one
// frame of 1/60 s.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameSetup.h"
#include "game/movement/Controller2D.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"

namespace player_test {

constexpr float kFrame = 1.0f / 60;

class PlayerWorld {
public:
    PlayerWorld() {
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::RegisterBehaviours();
        game::InstallSystems(world, true);
        engine::Log::ClearCapture();
        game::PlayerInput::jumpPressedRemember = 0;
    }

    // A solid box from min to max (world units) on the named layer.
    engine::GameObject* Block(engine::Vec2 min, engine::Vec2 max, const char* layer = "Ground") {
        engine::GameObject* o = world.CreateObject(std::string(layer) + " block");
        o->layer = engine::Layers::NameToLayer(layer);
        o->transform.localPosition = {(min.x + max.x) / 2, (min.y + max.y) / 2, 0};
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = max - min;
        return o;
    }

    // A wall-slide surface as levels make it: solid on "Ground", and the same shape on "WallSlide" for the
    // controller's wall-slide probe and the player's ledge ray.
    engine::GameObject* SlideWall(engine::Vec2 min, engine::Vec2 max) {
        Block(min, max, "WallSlide");
        return Block(min, max, "Ground");
    }

    // The player from its template, its feet at `feet`. `tune` may change fields before the first frame;
    // then one frame runs so that every Start has run.
    game::Player& Spawn(engine::Vec2 feet, const std::function<void(game::Player&)>& tune = {}) {
        object = world.Instantiate({"Player"}, {feet.x, feet.y, 0});
        player = object ? object->GetComponent<game::Player>() : nullptr;
        input = object ? object->GetComponent<game::PlayerInput>() : nullptr;
        controller = object ? object->GetComponent<game::Controller2D>() : nullptr;
        if (player && tune) tune(*player);
        Frame();
        return *player;
    }

    // Inputs hold their value from now on, as a replay line does.
    void Device(const std::string& name, float value) { device_[name] = value; }
    void Screen(const std::string& name, float value) { screen_[name] = value; }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::Input& in = world.input();
            in.BeginFeed();
            for (const auto& [name, value] : device_) in.device().Set(name, value);
            for (const auto& [name, value] : screen_) in.onScreen().Set(name, value);
            if (feed) feed(in);
            in.Latch();
            world.Step(kFrame);
            ++frames;
        }
    }
    // Frames until the condition holds (checked after each frame); -1 when it never did within the limit.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (condition()) return i;
        }
        return -1;
    }
    // A press lasting one frame.
    void Tap(const std::string& name) {
        Device(name, 1);
        Frame();
        Device(name, 0);
    }

    engine::Vec2 feet() const { return object->transform.position().xy(); }
    bool grounded() const { return controller->collision.below; }

    engine::World world;
    engine::GameObject* object = nullptr;
    game::Player* player = nullptr;
    game::PlayerInput* input = nullptr;
    game::Controller2D* controller = nullptr;
    int frames = 0;
    std::function<void(engine::Input&)> feed;  // more feeders (touch controls) after the held values

private:
    std::map<std::string, float> device_, screen_;
};

}  // namespace player_test
