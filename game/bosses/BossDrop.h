#pragma once
// A drop of the water boss's rain: it falls along its own axis until the ground is just below it, then
// splashes; the splash clip removes it at its end. It hurts through its tag.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class BossDrop : public engine::Behaviour {
public:
    // Units per second along the drop's own up axis: its sign and the drop's rotation decide which way is
    // down. Scaled by the frame time, so the rain falls alike at any frame rate and holds still in a pause.
    float speed = 10;
    engine::LayerMask layerMask;  // the ground it splashes on

    static void Describe(engine::TypeBuilder<BossDrop>& t);

    void Start() override;
    void Update() override;

    // Removes the drop (the end of its splash clip calls it).
    void DestroyObject();

    bool splashed() const { return splashed_; }

private:
    engine::Ref<engine::Animator> animator;
    bool splashed_ = false;
};

}  // namespace game
