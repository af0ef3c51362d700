#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{this};

    World& world() const { return *world_; }
    int id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    // Active and under active parents. Kept from the last time it was worked out until any object's
    // active flag or parent changes anywhere: the frame asks this of every component several times a frame.
    bool activeInHierarchy() const {
        if (activeStamp_ != hierarchyStamp_) {
            activeInHierarchy_ = WorkOutActiveInHierarchy();
            activeStamp_ = hierarchyStamp_;
        }
        return activeInHierarchy_;
    }
    // Called whenever an active flag or a parent link changes: every cached answer above is then stale.
    static void HierarchyChanged() { ++hierarchyStamp_; }
    // Activation wakes components that were never awake and enables them; deactivation disables them and
    // ends their timed sequences. Children follow.
    void SetActive(bool active);

    bool CompareTag(std::string_view t) const { return tag == t; }

    // Whether this object (its root, really) survives scene loads.
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Counts every component added or removed: what was worked out about the components holds while it stays.
    uint32_t componentsVersion() const { return componentsVersion_; }

    // Whether any component handles stay hooks, as the contact dispatch last found for a components version;
    // an object with none is sent no stays (level geometry carries hundreds of colliders).
    struct StayHandlers {
        uint32_t version = ~0u;
        bool trigger = true, collision = true;
    };
    StayHandlers& stayHandlers() const { return stayHandlers_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->DestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->DestroyPending()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that has it, with one integer argument where the
    // operation takes one (messages by name). Returns how many components received it.
    int SendMessage(std::string_view operation, int argument = 0);

private:
    friend class World;
    friend class SceneBuilder;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy())
            for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    World* world_;
    int id_ = 0;
    size_t index_ = 0;         // place in the world's object list
    bool registered_ = false;  // false for objects built only to check data
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool WorkOutActiveInHierarchy() const;
    mutable bool activeInHierarchy_ = true;
    mutable uint64_t activeStamp_ = 0;
    static inline uint64_t hierarchyStamp_ = 1;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    mutable StayHandlers stayHandlers_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
