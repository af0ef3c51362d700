#pragma once
// A decorative star of the menus: every two seconds it jumps to a new place near its parent's middle and
// twinkles (its animator's trigger "Star").
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class RandomStar : public engine::Behaviour {
public:
    // Where a star may appear, around its parent's pivot, in canvas units.
    engine::Vec2 xRange{-165, 100};
    engine::Vec2 yRange{50, 100};

    static void Describe(engine::TypeBuilder<RandomStar>& t) {
        t.Field("xRange", &RandomStar::xRange).Field("yRange", &RandomStar::yRange).Op("Shine", &RandomStar::Shine);
    }
    void Start() override;
    void Shine();

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
