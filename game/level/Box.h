#pragma once
// A crate that takes sword and hazard hits: each hit shakes the camera; the last one bursts it, leaving its
// effect and what it holds where it stood.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Box : public engine::Behaviour {
public:
    int HP = 3;                  // hits it takes, the last one included
    engine::TemplateRef effect;  // the burst
    engine::TemplateRef loot;    // what it holds, dropped where it stood (optional)

    static void Describe(engine::TypeBuilder<Box>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a hit by `other` does (the contact hook calls it).
    void Struck(engine::GameObject& other);

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
