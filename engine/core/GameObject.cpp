/*
 * Keeps an object's links, active state and components in step, and tells the world of changes
 * once the object is registered. Each object caches whether it is active in the hierarchy and
 * compares a stamp shared by all objects, so a changed flag or link has to be followed by
 * HierarchyChanged before the answer is read again.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {}

GameObject::~GameObject() {
    // Children are freed by their owner (the world or a builder); only the links go here.
    transform.SetParent(nullptr, false);
    for (Transform* child : std::vector<Transform*>(transform.children())) child->parent_ = nullptr;
    HierarchyChanged();
}

bool GameObject::WorkOutActiveInHierarchy() const {
    if (!activeSelf_) return false;
    const Transform* parent = transform.parent();
    // Asks the parent's cached answer, so siblings checked later need not climb to the root again.
    return !parent || parent->gameObject()->activeInHierarchy();
}

namespace {
void CollectSubtree(GameObject& root, std::vector<std::pair<GameObject*, bool>>& out) {
    out.emplace_back(&root, root.activeInHierarchy());
    for (Transform* child : root.transform.children()) CollectSubtree(*child->gameObject(), out);
}
}  // namespace

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    std::vector<std::pair<GameObject*, bool>> before;
    // The old states are taken first because only objects whose effective state flips are
    // reported. With A over B over C and B switched off itself, deactivating A reports A alone.
    CollectSubtree(*this, before);
    activeSelf_ = active;
    HierarchyChanged();
    if (!registered_) return;
    for (auto& [object, wasActive] : before) {
        const bool now = object->activeInHierarchy();
        if (now != wasActive) world_->OnActiveChanged(*object, now);
    }
}

bool GameObject::persistent() const {
    const Transform* t = &transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->persistent_;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // Comes last, so that the world meets a component already linked to its object and found by
    // GetComponent.
    if (registered_) world_->OnComponentAttached(*raw);
    return raw;
}

int GameObject::SendMessage(std::string_view operation, int argument) {
    int received = 0;
    // Goes by index and reads the size each round, because an operation may attach a component and
    // move the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->DestroyPending()) continue;
        const TypeInfo* type = TypeRegistry::Global().Of(*c);
        const OpInfo* op = type ? type->FindOp(operation) : nullptr;
        if (!op) continue;
        op->call(*c, Arg{argument});
        ++received;
    }
    return received;
}

}  // namespace engine
