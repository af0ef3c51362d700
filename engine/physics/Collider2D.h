#pragma once
// Base of the 2D colliders. A collider follows its object's position, z rotation and scale (a negative x
// scale or a half turn about the vertical axis mirrors it). Without a Rigidbody2D on the same object it is
// static: it moves only when code moves its transform.
//
// Colliders under one root object with no Rigidbody2D between them and the root, or under the same
// Rigidbody2D, belong together: they never touch each other (a character never hits its own hitboxes).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"

class b2Fixture;

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset{};           // in the object's local units
    float friction = 0.4f;   // for solid contacts of dynamic bodies
    float bounciness = 0.0f;

    // World-space box around the shape as it stands now (not as of the last physics step).
    virtual Bounds2D bounds() const;
    // Whether the point lies inside the shape as it stands now (edges have no inside).
    bool OverlapPoint(Vec2 point) const;
    // The Rigidbody2D on this object, when it has one.
    Rigidbody2D* attachedRigidbody() const;
    // Pushes a move of this object done by code into the physics world at once, so that ray casts and
    // overlap queries of this frame see it (they otherwise see moves from the start of the frame on).
    void SyncTransform();

    // The outline in the object's local plane, offset applied. Closed outlines enclose an area;
    // open ones are chains of edges.
    virtual void LocalOutline(std::vector<Vec2>& out) const = 0;
    virtual bool closed() const { return true; }
    // Whether LocalOutline would give exactly these points. The physics world asks every step for every
    // collider, so the shapes answer without building the outline.
    virtual bool OutlineIs(const std::vector<Vec2>& outline) const;

protected:
    // A shape may note the fields its outline was last found to match, and answer from them while they stay
    // (the physics world forgets the note whenever the outline its fixtures were made from changes).
    virtual void NoteShape() {}
    virtual bool ShapeAsNoted() const { return false; }

public:

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider2D>& t);

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // set while the collider takes part in the physics world
    PhysicsBody* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<int> queryProxies_;    // one a fixture, in the query tree of queryLayer_
    std::vector<int> gridItems_;       // one a fixture, in the query grid
    int queryLayer_ = -1;
    std::vector<int> triggerProxies_;  // one a fixture of a trigger, in the tree of triggers
    std::vector<Vec2> builtOutline_;   // the outline the fixtures were made from
    bool builtTrigger_ = false;
    float builtFriction_ = 0, builtBounciness_ = 0;
    bool reportedUnusable_ = false;
    bool shapeNoted_ = false;          // NoteShape was called since builtOutline_ last changed
    uint32_t serial_ = 0;              // creation order, for a stable order of contact hooks
};

}  // namespace engine
