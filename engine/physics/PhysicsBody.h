#pragma once
// What the physics world keeps about each object that has colliders or a rigid body.
#include <box2d/b2_math.h>

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Affine2D.h"

class b2Body;

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Rigidbody2D;

// Everything the physics world keeps about one object with colliders or a rigid body.
struct PhysicsBody {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    size_t index = 0;  // place in PhysicsWorld::bodies_

    // The transform as last pushed into (or written back from) Box2D.
    bool root = true;
    Vec3 localPosition{}, localEuler{}, localScale{};
    Affine2D placement;
    // For an object with a parent: each level of its transform chain as it stood when placement was worked
    // out, from the object up. While none of them changes, neither does the placement.
    struct Level {
        const Transform* transform;
        Vec3 localPosition, localEuler, localScale;
    };
    std::vector<Level> chain;
    Vec2 position{};
    float angle = 0;       // radians: the direction of the object's local x axis
    Mat2 shape;            // what is left of the placement after the body's rotation (scale, mirroring)
    float turnSign = 1;    // -1 when a half turn about the vertical axis makes z turns run backwards
    bool moved = true;     // since the latest overlap pass
    int layer = -1;        // the object's layer at the last sync: a new layer may make or end contacts
    bool massDirty = false;
    bool moveTargetActive = false;
    b2Vec2 velocityBeforeMove{};
};

}  // namespace engine
