#pragma once
// Base of everything that lives in a world and can be destroyed: game objects and their components.
// A Ref is a weak reference that reads as null once its target has been destroyed.
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    // True until the object has really been destroyed (end of frame).
    bool Alive() const { return life_->alive; }
    // True once Destroy was asked for; the object still exists until the end of the frame.
    bool DestroyPending() const { return life_->destroyPending; }

    struct Life {
        bool alive = true;
        bool destroyPending = false;
    };
    const std::shared_ptr<Life>& LifeToken() const { return life_; }

protected:
    void MarkDestroyPending() { life_->destroyPending = true; }

private:
    friend class World;
    std::shared_ptr<Life> life_;
};

// Weak reference to an Object-derived T; null when unset or when the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference
    Ref(T* target) { Reset(target); }  // NOLINT: references are made from plain pointers freely

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->LifeToken() : nullptr;
    }
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Object::Life> life_;
};

}  // namespace engine
