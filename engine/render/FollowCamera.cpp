/*
 * Keeps an unshaken camera position in position_ and writes it to the object's transform with the
 * noise offset added on top. Start settles the bounds and the first target, and LateUpdate then
 * moves position_ towards the target each frame through lead, damping and clamping. SnapToTarget
 * is the shortcut past all smoothing, used whenever a target is newly taken. The last shake is
 * remembered so that it can be taken off again when the position is read back from the transform.
 */
#include "engine/render/FollowCamera.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/level/TileLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"

namespace engine {

namespace {
// A target that moves farther than this in one frame was put there (a checkpoint, a respawn): no lead.
constexpr float kTeleportDistance = 4.0f;
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t) {
    t.Field("follow", &FollowCamera::follow)
        .Field("followTag", &FollowCamera::followTag)
        .Field("offset", &FollowCamera::offset)
        .Field("damping", &FollowCamera::damping)
        .Field("lookAhead", &FollowCamera::lookAhead)
        .Field("lookAheadTime", &FollowCamera::lookAheadTime)
        .Field("lookAheadSmoothing", &FollowCamera::lookAheadSmoothing)
        .Field("boundsFromLevel", &FollowCamera::boundsFromLevel)
        .Field("useBounds", &FollowCamera::useBounds)
        .Field("boundsMin", &FollowCamera::boundsMin)
        .Field("boundsMax", &FollowCamera::boundsMax)
        .Op("SnapToTarget", &FollowCamera::SnapToTarget)
        .Op("RefreshBounds", &FollowCamera::RefreshBounds);
}

CameraNoise* FollowCamera::noise() const { return GetComponent<CameraNoise>(); }

// The camera on this object decides the view size, then the world's main camera; with neither, a
// 16:9 view of half height 5.6 is assumed.
Vec2 FollowCamera::HalfView() const {
    if (const Camera* c = GetComponent<Camera>()) return c->HalfExtents();
    if (const Camera* c = Camera::Main(world())) return c->HalfExtents();
    return Camera::HalfExtentsFor(5.6f, Camera::kAspect);
}

void FollowCamera::SetBounds(Vec2 min, Vec2 max) {
    boundsMin = min;
    boundsMax = max;
    useBounds = true;
}

// Takes the union of all non-empty tile layers. A layer's origin is its top left corner, so rows
// extend downwards: origin (0, 10) with 40 x 12 tiles of size 1 covers (0, -2) to (40, 10).
void FollowCamera::RefreshBounds() {
    if (!boundsFromLevel) return;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const TileLayer* layer : world().FindObjectsOfType<TileLayer>()) {
        if (layer->width <= 0 || layer->height <= 0) continue;
        minX = std::min(minX, layer->origin.x);
        maxX = std::max(maxX, layer->origin.x + layer->width * layer->tileSize);
        maxY = std::max(maxY, layer->origin.y);
        minY = std::min(minY, layer->origin.y - layer->height * layer->tileSize);
    }
    // With no usable layer the minimums still exceed the maximums, and the earlier bounds stay as
    // they were.
    if (minX <= maxX && minY <= maxY) SetBounds({minX, minY}, {maxX, maxY});
}

Vec2 FollowCamera::Clamp(Vec2 p) const {
    if (!useBounds) return p;
    const Vec2 half = HalfView();
    // Keeps the view's edges, not just its centre, inside the bounds. With bounds 0 to 40 and half
    // view 10, 3 becomes 10; with bounds 0 to 15 the result is 7.5. The first test also ensures
    // std::clamp never gets a low limit above its high one.
    auto axis = [](float v, float lo, float hi, float h) {
        if (hi - lo <= 2 * h) return (lo + hi) / 2;  // the level is smaller than the view: centre it
        return std::clamp(v, lo + h, hi - h);
    };
    return {axis(p.x, boundsMin.x, boundsMax.x, half.x), axis(p.y, boundsMin.y, boundsMax.y, half.y)};
}

Vec2 FollowCamera::Target() const { return follow ? follow->transform.position().xy() + offset : position_; }

void FollowCamera::Follow(GameObject* target) {
    follow = target;
    SnapToTarget();
}

void FollowCamera::SnapToTarget() {
    lead_ = leadVelocity_ = velocity_ = {};
    // Forgetting the last target makes the next frame measure no velocity, so the jump itself
    // produces no lead.
    hasLastTarget_ = false;
    if (follow) position_ = Clamp(Target());
    const Vec3 p = transform().position();
    transform().SetPosition({position_.x + lastShake_.x, position_.y + lastShake_.y, p.z});
}

bool FollowCamera::FindTaggedTarget() {
    if (follow || followTag.empty()) return false;
    GameObject* tagged = world().FindWithTag(followTag);
    if (!tagged) return false;
    follow = tagged;
    return true;
}

void FollowCamera::Start() {
    position_ = transform().position().xy();
    // Bounds already in use are kept; the level is read only when none are set. This comes before
    // the snap, which clamps to them.
    if (!useBounds) RefreshBounds();
    FindTaggedTarget();
    if (follow) {
        SnapToTarget();
    } else {
        // Until it has a target, the camera shows the level rather than what lies outside it.
        position_ = Clamp(position_);
        transform().SetPosition({position_.x, position_.y, transform().position().z});
    }
}

void FollowCamera::LateUpdate() {
    const float dt = world().time().deltaTime;
    if (FindTaggedTarget()) SnapToTarget();
    // Without a target the camera stays where other code puts it.
    if (!follow) position_ = transform().position().xy() - lastShake_;
    // A frame with no elapsed time skips the motion, since the velocity below divides by dt.
    if (follow && dt > 0) {
        const Vec2 target = Target();
        Vec2 velocity{};
        // After a snap or a teleport the velocity stays zero, so the lead eases back to 0 instead
        // of swinging out. At 4 units per second the wanted lead is 4 * 0.3 = 1.2; at 10 it would
        // be 3 and is held to 1.5.
        if (hasLastTarget_ && Vec2::Distance(target, lastTarget_) < kTeleportDistance) velocity = (target - lastTarget_) / dt;
        lastTarget_ = target;
        hasLastTarget_ = true;
        // Lead in the direction of motion, mostly across the screen.
        const float wanted = std::clamp(velocity.x * lookAheadTime, -lookAhead, lookAhead);
        lead_.x = math::SmoothDamp(lead_.x, wanted, leadVelocity_.x, lookAheadSmoothing, dt);
        const Vec2 aim = target + Vec2{lead_.x, 0};
        position_.x = damping.x > 0 ? math::SmoothDamp(position_.x, aim.x, velocity_.x, damping.x, dt) : aim.x;
        position_.y = damping.y > 0 ? math::SmoothDamp(position_.y, aim.y, velocity_.y, damping.y, dt) : aim.y;
        const Vec2 clamped = Clamp(position_);
        if (clamped.x != position_.x) velocity_.x = 0;  // no wind-up against the level's edge
        if (clamped.y != position_.y) velocity_.y = 0;
        position_ = clamped;
    }
    Vec2 shake{};
    if (CameraNoise* n = noise(); n && n->enabled()) shake = n->Advance(dt);
    // Stored even when zero, so that a camera without a target subtracts exactly what was added;
    // otherwise the shake would build up as drift.
    lastShake_ = shake;
    const Vec3 p = transform().position();
    transform().SetPosition({position_.x + shake.x, position_.y + shake.y, p.z});
}

}  // namespace engine
