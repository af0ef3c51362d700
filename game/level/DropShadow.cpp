/*
 * Casts a ray down from the origin object on each late update, then places and scales the shadow
 * sprite by the first hit. Awake prepares the filter and the full size that this work relies on.
 * Without a hit the sprite is hidden until ground is found again.
 */
#include "game/level/DropShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void DropShadow::Describe(engine::TypeBuilder<DropShadow>& t) {
    t.Field("origin", &DropShadow::origin)
        .Field("originOffset", &DropShadow::originOffset)
        .Field("offset", &DropShadow::offset)
        .Field("maxHeight", &DropShadow::maxHeight)
        .Field("levelLayermask", &DropShadow::levelLayermask);
}

void DropShadow::Awake() {
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Kept because LateUpdate overwrites the scale; shrinking the current scale instead would
    // compound from frame to frame.
    m_OriginalSize = transform().localScale;
    m_ContactFilter = {};
    m_ContactFilter.SetLayerMask(levelLayermask);
    m_ContactFilter.useTriggers = false;
}

void DropShadow::LateUpdate() {
    if (!origin) return;  // nothing casts this shadow (a scene without its origin)
    const engine::Vec3 from = origin->transform.position();
    const engine::Vec2 start = from.xy() + engine::Vec2{0, originOffset};
    const int hits = engine::Raycast(start, engine::Vec2::Down(), m_ContactFilter, m_ContactCache);
    if (hits == 0) {
        if (m_SpriteRenderer) m_SpriteRenderer->SetEnabled(false);
        return;
    }
    if (m_SpriteRenderer) m_SpriteRenderer->SetEnabled(true);
    const engine::RaycastHit2D& ground = m_ContactCache[0];
    const engine::Vec2 placed = ground.point + ground.normal * offset;
    const engine::Vec3 position{placed.x, placed.y, 0};
    transform().SetPosition(position);
    // The shrink is quadratic in the distance.
    const engine::Vec3 d = from - position;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    // With maxHeight 3, a distance of 1.5 gives 1 - 2.25 / 9 = 0.75 of full size, and 3 or more
    // gives 0. A maxHeight of zero or less skips the division and yields no shadow.
    const float k = maxHeight > 0 ? engine::math::Clamp01(1 - squared / (maxHeight * maxHeight)) : 0.0f;
    transform().localScale = m_OriginalSize * k;
}

}  // namespace game
