#pragma once
// One shuriken of the first boss's volley: it flies straight to its destination, plays its hit there for half
// a second, and is gone. It hurts through its tag.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Shuriken : public engine::Behaviour {
public:
    engine::Vec2 destination{};  // in world units
    float speed = 20;            // units per second

    static void Describe(engine::TypeBuilder<Shuriken>& t);

    void Start() override;
    void Update() override;

    bool arrived() const { return arrived_; }

private:
    engine::Ref<engine::Animator> animator;
    bool arrived_ = false;
};

}  // namespace game
