/*
 * Steers an object by keeping a heading between frames and moving along it. Start sets the heading
 * and looks up the target; each Update renews a lost or inactive target, bends the heading toward
 * it and then steps forward, so the step already uses the new heading. Without a target the object
 * flies straight on.
 */
#include "engine/motion/SeekMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kDegrees = 57.29578f;
}

void SeekMover::Describe(TypeBuilder<SeekMover>& t) {
    t.Field("targetTag", &SeekMover::targetTag)
        .Field("targetOffset", &SeekMover::targetOffset)
        .Field("speed", &SeekMover::speed)
        .Field("turnRate", &SeekMover::turnRate)
        .Field("startHeading", &SeekMover::startHeading)
        .Field("faceHeading", &SeekMover::faceHeading);
}

void SeekMover::Start() {
    const float length = startHeading.Length();
    heading_ = length > 1e-6f ? startHeading * (1 / length) : Vec2{0, 1};
    FindTarget();
}

void SeekMover::FindTarget() {
    GameObject* found = world().FindWithTag(targetTag);
    target_ = found;
}

Vec2 SeekMover::TurnToward(Vec2 heading, Vec2 desired, float maxTurnDegrees) {
    const float current = std::atan2(heading.y, heading.x);
    const float wanted = std::atan2(desired.y, desired.x);
    // Wraps the difference to at most half a turn either way, so the shorter way round is taken:
    // from 170 to -170 degrees the raw -340 becomes +20.
    float turn = std::remainder(wanted - current, 2 * 3.14159265f);
    // A negative limit becomes 0, because std::clamp needs its low bound not above its high one.
    const float limit = std::max(0.0f, maxTurnDegrees) / kDegrees;
    turn = std::clamp(turn, -limit, limit);
    const float angle = current + turn;
    return {std::cos(angle), std::sin(angle)};
}

void SeekMover::Update() {
    if (!target_ || !target_->activeInHierarchy()) FindTarget();
    const float dt = world().time().deltaTime;
    if (target_) {
        const Vec2 toTarget = target_->transform.position().xy() + targetOffset - transform().position().xy();
        // At the aim point itself there is no direction to turn to, so the heading is kept.
        if (toTarget.Length() > 1e-5f) heading_ = TurnToward(heading_, toTarget, turnRate * dt);
    }
    transform().localPosition += Vec3{heading_.x * speed * dt, heading_.y * speed * dt, 0};
    if (faceHeading) transform().localEulerAngles.z = std::atan2(heading_.y, heading_.x) * kDegrees;
}

void RegisterMotionComponents() {
    auto& registry = TypeRegistry::Global();
    if (registry.Find("SeekMover")) return;
    registry.Add<SeekMover>("SeekMover");
}

}  // namespace engine
