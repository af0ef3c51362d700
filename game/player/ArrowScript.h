#pragma once
// A simple projectile that flies straight along its own right direction on its body, and stops, plays its
// "hit" animation and goes once the short probe at its tip (along its up direction) meets level geometry
// tagged "Foreground". It removes itself after two seconds in any case.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class ArrowScript : public engine::Behaviour {
public:
    engine::LayerMask whatIsSolid;
    engine::Ref<engine::GameObject> solidPart;  // the point at the tip
    float speed = 20;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<ArrowScript>& t);

private:
    bool stopped_ = false;
};

}  // namespace game
