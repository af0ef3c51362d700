#pragma once
// A component of a game object. Behaviours override the hooks the world calls in its fixed order:
// Awake (created), OnEnable, Start (before the first frame), FixedUpdate, Update, LateUpdate (after the frame),
// OnDisable, OnDestroy, and the contact hooks of the physics world.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;
struct TemplateRef;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type name ("Player", "BoxCollider2D", ...), or "" when the type is not registered.
    const std::string& TypeName() const;

    // --- hooks -------------------------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Like the stay hooks below, the default frame hooks note that the class leaves them alone, so that the
    // world stops calling them: most components (colliders, sprites, tiles) never do anything in a frame.
    virtual void FixedUpdate() { fixedUpdateUnused_ = true; }
    virtual void Update() { updateUnused_ = true; }
    virtual void LateUpdate() { lateUpdateUnused_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // The default stay hooks note that the class leaves them alone, so that contacts stop sending this
    // component a stay every step (an override that calls them would stop receiving stays too).
    virtual void OnTriggerStay2D(Collider2D& /*other*/) { triggerStayUnused_ = true; }
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) { collisionStayUnused_ = true; }
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // Adds what this component knows to an object's line in the frame trace (velocity, contacts, health...).
    virtual void WriteTrace(nlohmann::json& /*out*/) const {}

    // --- conveniences that reach the world -----------------------------------------------------------------
    template <class T>
    T* GetComponent() const;
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;
    void StartCoroutine(Task task);
    void StopAllCoroutines();
    // Calls an operation of this component by name; false when it has none of that name.
    bool CallOperation(std::string_view operation);
    GameObject* Instantiate(const TemplateRef& templ, Vec3 position, Vec3 eulerAngles = {});
    static void Destroy(GameObject* object, float delay = 0);
    static void Destroy(Component* component);

    // False once a stay hook has run the default that does nothing.
    bool handlesTriggerStay() const { return !triggerStayUnused_; }
    bool handlesCollisionStay() const { return !collisionStayUnused_; }

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* gameObject_ = nullptr;
    size_t index_ = 0;  // place in the world's component list
    uint32_t hookSlots_[3] = {0, 0, 0};  // place in the world's list of each frame hook (fixed, update, late)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool triggerStayUnused_ = false;
    bool collisionStayUnused_ = false;
    bool fixedUpdateUnused_ = false;
    bool updateUnused_ = false;
    bool lateUpdateUnused_ = false;
    // Counts every change of any component's enabled flag (what may let a waiting Start run).
    static inline uint64_t enabledChanges_ = 0;
};

// Game behaviours derive from Behaviour; engine components (colliders, sprites...) from Component.
class Behaviour : public Component {};

}  // namespace engine
