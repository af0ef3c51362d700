#pragma once
// Moves its object (the one with the Camera) after every frame's updates to keep a target in view: it closes
// the gap with damping, looks a little ahead in the direction the target moves, stays inside the level's
// bounds, and adds the shake of a CameraNoise on the same object when there is one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class CameraNoise;

class FollowCamera : public Component {
public:
    Ref<GameObject> follow;               // the target
    std::string followTag;                // without a target: follow the first object with this tag, once it exists
    Vec2 offset{0, 1};                    // the camera aims this far from the target
    Vec2 damping{0.25f, 0.35f};           // seconds to close most of the gap, per axis (0 = locked on)
    float lookAhead = 1.5f;               // the most the camera leads the target by, in world units
    float lookAheadTime = 0.3f;           // seconds of the target's motion to lead by
    float lookAheadSmoothing = 0.6f;      // seconds for the lead to settle
    bool boundsFromLevel = true;          // bounds from the level's tile layers, unless set below
    bool useBounds = false;               // keep the view inside boundsMin..boundsMax
    Vec2 boundsMin{};
    Vec2 boundsMax{};

    static void Describe(TypeBuilder<FollowCamera>& t);

    // Follows a new target, jumping straight to it.
    void Follow(GameObject* target);
    // Puts the camera on its target now, without damping or lead.
    void SnapToTarget();
    // Reads the bounds from the level's tile layers again (after the level changed).
    void RefreshBounds();
    void SetBounds(Vec2 min, Vec2 max);

    // The noise stage on the same object, or null.
    CameraNoise* noise() const;
    // Where the camera aims before the noise is added.
    Vec2 trackedPosition() const { return position_; }
    Vec2 lookAheadOffset() const { return lead_; }

    void Start() override;
    void LateUpdate() override;

private:
    Vec2 Target() const;
    bool FindTaggedTarget();
    Vec2 Clamp(Vec2 p) const;
    Vec2 HalfView() const;

    Vec2 position_{};
    Vec2 velocity_{};
    Vec2 lead_{};
    Vec2 leadVelocity_{};
    Vec2 lastTarget_{};
    bool hasLastTarget_ = false;
    Vec2 lastShake_{};
};

}  // namespace engine
