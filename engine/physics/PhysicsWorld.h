#pragma once
// The 2D physics of one world, on Box2D. Each fixed step (0.02 s) it
//   1. pushes into Box2D what code changed: moved or rescaled transforms, changed shapes, body settings;
//   2. steps the simulation (gravity (0, -9.81) scaled per body);
//   3. writes dynamic and moving kinematic bodies back to their transforms;
//   4. finds the contacts that began, persist and ended, and calls the contact hooks of every component of
//      both objects. Box2D makes contacts only where a dynamic body takes part; pairs of colliders of which
//      neither is dynamic and at least one is a trigger (a character moved by code entering a trigger zone)
//      are found by an overlap pass of our own.
// Contacts also end, with their exit hooks, when a collider is disabled, deactivated or destroyed.
//
// Queries (ray casts and overlaps) see the colliders as they stood at the start of the frame, plus every
// move pushed since by Collider2D::SyncTransform or SyncTransforms; autoSyncTransforms makes each query
// push every move first (exact, and slower).
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Fixture;
class b2DynamicTree;
struct b2RayCastInput;
struct b2AABB;

namespace engine {

class Collider2D;
class Rigidbody2D;
class ContactTracker;
class QueryGrid;
struct PhysicsBody;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The physics of a world; one is added when the world has none yet.
    static PhysicsWorld& Of(World& world);
    // The physics of the world that runs now, or null.
    static PhysicsWorld* Current();

    // --- settings ---------------------------------------------------------------------------------------
    // Whether ray casts and overlap queries report trigger colliders (by default they do).
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = false;
    void SetGravity(Vec2 gravity);
    Vec2 gravity() const;
    // Colliders on these two layers never touch each other (neither solid contacts nor triggers).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // --- queries ----------------------------------------------------------------------------------------
    // The nearest hit along the ray. Layer 2 ("Ignore Raycast") is never hit. A ray that starts inside a
    // shape of the mask hits it at distance 0, at the origin, with the normal opposite to the direction.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                         QueryTriggers triggers = QueryTriggers::UseSetting);
    // Overlap queries honour the mask as given; shapes that only touch count as overlapping.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask);
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask);
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask);
    int OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& results);
    int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask, std::vector<Collider2D*>& results);
    int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results);
    // Whether the two colliders are in contact as of the latest fixed step.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    // Pushes every move of a transform done by code into Box2D now.
    void SyncTransforms();

    // --- the frame --------------------------------------------------------------------------------------
    void FixedStep(float dt) override;
    void BeforeSceneUnload() override;

    // Raw access, for measurements and tools.
    b2World& box2d() { return *b2world_; }
    size_t bodyCount() const { return bodies_.size(); }

    // --- used by the components -------------------------------------------------------------------------
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider, bool endContacts);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Sync(PhysicsBody& body);
    // The Box2D body of a Rigidbody2D, made now if it does not exist yet.
    b2Body* BodyOf(Rigidbody2D& body);

private:
    class Box2DHooks;

    PhysicsBody& BodyFor(GameObject& object);
    void ForgetIfEmpty(PhysicsBody& body);
    void CreateBox2DBody(PhysicsBody& body, const Affine2D& placement);
    void RebuildFixtures(PhysicsBody& body, Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void ApplyMass(PhysicsBody& body);
    void ApplyRigidbody(PhysicsBody& body, float dt);
    void WriteBack(PhysicsBody& body);
    void GrowExtent(const b2Body& body);
    void AddQueryProxies(Collider2D& collider);
    void RemoveQueryProxies(Collider2D& collider);
    void MoveQueryProxies(PhysicsBody& body);
    void PrepareQueries();
    void SyncAll();
    void GatherContacts();
    void OverlapPass();
    void TestOwnPair(Collider2D& self, b2Fixture& fixture, int child, b2Fixture& other, int otherChild);
    const void* GroupOf(const Collider2D& collider) const;
    bool MayTouch(const Collider2D& a, const Collider2D& b) const;
    bool PassesQueryFilter(const b2Fixture& fixture) const;
    bool HitsTriggers(QueryTriggers triggers) const;
    float ExitDistance(Vec2 origin, Vec2 direction) const;
    struct RayResult;
    bool RaycastByGrid(const b2RayCastInput& input, bool hitTriggers, uint32_t layers, RayResult& result);
    void RaycastByTrees(const b2RayCastInput& input, bool segment, bool hitTriggers, uint32_t layers, RayResult& result);
    static void SortBySerial(std::vector<Collider2D*>& colliders);
    template <class Visit>
    void ForEachQueryFixture(const b2AABB& box, uint32_t layers, Visit&& visit);
    template <class Overlaps>
    int OverlapQuery(const b2AABB& box, LayerMask mask, Overlaps&& overlaps, std::vector<Collider2D*>* all,
                     Collider2D** first);
    template <class Shape>
    int OverlapShape(const Shape& shape, LayerMask mask, std::vector<Collider2D*>* all, Collider2D** first);
    int OverlapPointQuery(Vec2 point, LayerMask mask, std::vector<Collider2D*>* all, Collider2D** first);
    int OverlapBoxQuery(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask, std::vector<Collider2D*>* all,
                        Collider2D** first);
    int OverlapCircleQuery(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>* all,
                           Collider2D** first);

    World& world_;
    std::unique_ptr<Box2DHooks> hooks_;  // outlives the Box2D world that calls it
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<b2World> b2world_;
    // Queries look only at the layers of their mask: one tree of fixtures a layer, beside Box2D's own.
    std::unique_ptr<b2DynamicTree[]> queryTrees_;
    // Every trigger fixture: the overlap pass looks here for what a moved solid collider entered.
    std::unique_ptr<b2DynamicTree> triggerTree_;
    // The same fixtures as the query trees, by cells: what short rays look at.
    std::unique_ptr<QueryGrid> queryGrid_;
    std::array<int, Layers::kCount> queryProxyCount_{};
    uint32_t occupiedLayers_ = 0;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::unordered_map<const GameObject*, PhysicsBody*> byObject_;
    std::array<uint32_t, Layers::kCount> ignoredLayers_{};  // bit b of entry a: layers a and b never touch
    std::vector<Vec2> scratch_;
    std::vector<Collider2D*> overlapScratch_;
    Vec2 extentMin_{0, 0}, extentMax_{0, 0};
    float extentSpan_ = 0;  // the longer side of the box around every shape
    bool hasExtent_ = false;
    int lastSyncFrame_ = -1;
    uint32_t nextSerial_ = 1;
    bool inStep_ = false;
};

}  // namespace engine
