#pragma once
// A shadow sprite on the ground below an object that shrinks as the object rises and vanishes at maxHeight.
// It follows the object's final position of each frame (after all frame updates).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class DropShadow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> origin;  // the object that casts the shadow
    float originOffset = 0.4f;               // the ground ray starts this far above the origin
    float offset = -0.2f;                    // along the ground's normal from the hit point (negative: into it)
    float maxHeight = 3;                     // distance from the origin at which the shadow has shrunk to nothing
    engine::LayerMask levelLayermask{0};     // the ground layers

    static void Describe(engine::TypeBuilder<DropShadow>& t);

    void Awake() override;
    void LateUpdate() override;

protected:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Vec3 m_OriginalSize{1, 1, 1};
    engine::ContactFilter2D m_ContactFilter;
    std::array<engine::RaycastHit2D, 6> m_ContactCache{};  // filled by the ground ray without allocating
};

}  // namespace game
