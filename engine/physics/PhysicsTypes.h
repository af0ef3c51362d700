#pragma once
// Plain records of the 2D physics facade: bounds, ray hits, contacts and the settings of rigid bodies.
#include <array>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;
class FieldReader;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 center{};
    Vec2 extents{};  // half the size

    static Bounds2D FromMinMax(Vec2 min, Vec2 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.0f; }
    bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    bool Intersects(const Bounds2D& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
    // Grows (or, with a negative amount, shrinks) every side by the amount.
    void Expand(float amount) {
        extents.x = std::max(0.0f, extents.x + amount * 0.5f);
        extents.y = std::max(0.0f, extents.y + amount * 0.5f);
    }
};

// The nearest hit of a ray cast. Falsy when the ray hit nothing.
// Whether one query reports trigger shapes: as the world's setting says, or regardless of it.
enum class QueryTriggers { UseSetting, Hit, Ignore };

struct RaycastHit2D {
    Vec2 point{};
    Vec2 normal{};          // surface normal at the point; for a ray that starts inside a shape, −direction
    float distance = 0;     // from the ray's origin to the point
    float fraction = 0;     // distance / the ray's length (0 for rays of unlimited length)
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

struct ContactPoint2D {
    Vec2 point{};
    Vec2 normal{};          // points from the other collider towards this one
    float separation = 0;   // negative while the shapes overlap
};

// What a solid contact hook receives: always seen from the object whose hook runs.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    GameObject* gameObject = nullptr;     // the other object
    Rigidbody2D* rigidbody = nullptr;     // the other object's body, when it has one
    Vec2 relativeVelocity{};              // the other body's velocity minus this one's (before the impact on enter)
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;                 // 0 on exit and for contacts without a manifold

    Transform* transform() const;
    const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
// Continuous detection sweeps a fast body against every other body ("bullet"), not only against static ones.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

// Motion a body is not allowed to make. Read from data as an integer of flags, a name or a list of names.
struct RigidbodyConstraints2D {
    static constexpr int None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezePosition = 3,
                         FreezeRotation = 4, FreezeAll = 7;
    int bits = None;
    bool Has(int flag) const { return (bits & flag) == flag; }
    bool operator==(const RigidbodyConstraints2D&) const = default;
};

}  // namespace engine
