#pragma once
// The crusher: a heavy block that watches along `direction`. When the player crosses its line of sight it
// winds up for `prepareTime`, then shoots along that line until it strikes level geometry, with a thud and a
// strong shake. With a `returnSpeed` it goes back to where it waited after `returnDelay` and can strike again;
// without one the strike is final.
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Tomp : public engine::Behaviour {
public:
    float rayLength = 0;     // of the player-detection ray
    float prepareTime = 0;   // wind-up seconds between detection and launch
    float speed = 0;         // launch speed, units per second
    engine::LayerMask layerMask;    // level geometry that stops the block
    engine::LayerMask playerLayer;  // what counts as the player for detection
    engine::Vec2 direction{};       // a unit axis direction: the line it watches and strikes along
    engine::Ref<engine::GameObject> graphic;  // the child with the block's sprite and animation
    float returnSpeed = 0;   // units per second back to the start after a strike; 0 stays struck
    float returnDelay = 1;   // seconds between the strike and going back

    static constexpr float kWallRayLength = 1.1f;  // from the block's middle past its spiked edge
    static constexpr float kContactDepth = 0.01f;  // how far the edge comes within the wall ray's reach

    static void Describe(engine::TypeBuilder<Tomp>& t);
    std::string TrapProblem() const;

    void Start() override;
    void Update() override;

    bool struck() const { return hit; }
    bool waiting() const { return stay; }

private:
    engine::Task Prepare();
    engine::Task GoBack();

    bool stay = true;
    bool hit = false;
    bool preparing = false;
    bool returning = false;
    engine::Vec3 startPosition{};
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace game
