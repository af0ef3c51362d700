#pragma once
// Advances every enabled animator once a frame, after timed sequences and delayed calls and before the
// LateUpdate hooks, by the frame's game time (or real time for animators that ask for it).
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World& world);
    void AfterUpdate(float dt) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t count() const { return animators_.size(); }

private:
    World& world_;
    std::vector<Ref<Animator>> animators_;  // in the order they were switched on
};

// Registers the animation components by name (Animator).
void RegisterAnimationComponents();

}  // namespace engine
