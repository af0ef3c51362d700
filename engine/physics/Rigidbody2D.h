#pragma once
// A rigid body for the colliders of its object. Dynamic bodies are moved by the simulation (gravity scaled
// by gravityScale, forces, impulses, contacts) and written back to the transform after each fixed step;
// kinematic bodies move by their velocity or by code; static bodies move only by code.
//
// Box2D moves a body at most 2 units a fixed step, so no body flies faster than 100 units a second.
//
// The fields are the body's state: the simulation reads them before each fixed step and writes velocity
// and angularVelocity back after it, so code may read and set them at any time.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct PhysicsBody;
class PhysicsWorld;

// Enumerations read from data by name ("Kinematic") or by number.
template <>
struct FieldCodec<RigidbodyType2D> {
    static void Read(const json& j, RigidbodyType2D& out, FieldReader& r);
};
template <>
struct FieldCodec<CollisionDetectionMode2D> {
    static void Read(const json& j, CollisionDetectionMode2D& out, FieldReader& r);
};
template <>
struct FieldCodec<RigidbodySleepMode2D> {
    static void Read(const json& j, RigidbodySleepMode2D& out, FieldReader& r);
};
template <>
struct FieldCodec<RigidbodyConstraints2D> {
    static void Read(const json& j, RigidbodyConstraints2D& out, FieldReader& r);
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;             // linear damping
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    bool freezeRotation() const { return constraints.Has(RigidbodyConstraints2D::FreezeRotation); }

    // Force: a push over the next fixed step. Impulse: an instant change of momentum (velocity changes now).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves a kinematic body to the position during the next fixed step, touching what lies in the way.
    void MovePosition(Vec2 position);
    Vec2 position() const;
    float rotation() const;  // degrees about z
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
    // What the Box2D body was last given, to push only what code changed since.
    struct Applied {
        RigidbodyType2D bodyType = RigidbodyType2D::Static;
        Vec2 velocity{};
        float angularVelocity = 0, mass = -1, gravityScale = 0, drag = -1, angularDrag = -1;
        RigidbodyConstraints2D constraints{-1};
        CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
        bool valid = false;
    } applied_;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{};
    Vec2 pendingForce_{};
    float pendingTorque_ = 0;
    bool sleepRequested_ = false;
};

}  // namespace engine
