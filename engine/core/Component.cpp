/*
 * Forwards a component's requests to its object, its world and that world's scheduler, which holds
 * the timers and coroutines. Calls that go through transform() or world() need a component already
 * attached to an object. SetEnabled, isActiveAndEnabled and Destroy test that link themselves, so
 * they also work before it exists.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform; }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    ++enabledChanges_;
    // The flag is set before the world is told, so its handler sees the new state. On an
    // unregistered object only the flag and the counter change.
    if (gameObject_ && gameObject_->registered_) world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

const std::string& Component::TypeName() const {
    // Static, so that the reference returned for an unregistered type stays valid after the call.
    static const std::string none;
    const TypeInfo* type = TypeRegistry::Global().Of(*this);
    return type ? type->name : none;
}

void Component::Invoke(std::string_view operation, float delay) {
    world().scheduler().Invoke(*this, operation, delay, 0);
}
void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    world().scheduler().Invoke(*this, operation, delay, rate);
}
void Component::CancelInvoke() { world().scheduler().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view operation) { world().scheduler().CancelInvoke(*this, operation); }
bool Component::IsInvoking(std::string_view operation) const {
    return world().scheduler().IsInvoking(*this, operation);
}
void Component::StartCoroutine(Task task) { world().scheduler().StartCoroutine(*this, std::move(task)); }
void Component::StopAllCoroutines() { world().scheduler().StopCoroutines(*this); }
bool Component::CallOperation(std::string_view operation) { return CallByName(*this, operation); }

GameObject* Component::Instantiate(const TemplateRef& templ, Vec3 position, Vec3 eulerAngles) {
    return world().Instantiate(templ, position, eulerAngles);
}
void Component::Destroy(GameObject* object, float delay) {
    // This function is static, so the world comes from the object being destroyed; null is
    // ignored.
    if (object) object->world().Destroy(object, delay);
}
void Component::Destroy(Component* component) {
    if (component && component->gameObject_) component->world().Destroy(component);
}

}  // namespace engine
