#pragma once
// Which pairs of colliders touch, step after step, and the contact hooks that follow from it: enter on the
// first step a pair touches, stay on every later step, exit on the first step it no longer does (or at
// once when one of the two leaves the physics world). Pairs are kept in the order of the colliders' serial
// numbers, so hooks run in the same order on every run.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;

class ContactTracker {
public:
    struct SolidData {
        std::array<ContactPoint2D, 2> points{};  // normals point from a to b
        int count = 0;
        Vec2 relativeVelocity{};                // b's velocity minus a's
    };

    void BeginStep() { ++step_; }
    // The pair touches in this step. Serial numbers order the pair; data is for solid contacts.
    void Touch(Collider2D& a, uint32_t serialA, Collider2D& b, uint32_t serialB, bool trigger, bool ownPass,
               const SolidData* data = nullptr);
    bool TouchedThisStep(uint32_t serialA, uint32_t serialB, bool trigger) const;
    // Pairs found by the overlap pass in an earlier step still touch if `stillTouching` says so.
    void KeepOwnContacts(const std::function<bool(const Collider2D&, const Collider2D&)>& stillTouching);
    // Ends the step: runs the enter, stay and exit hooks.
    void EndStep();
    // The collider of this serial leaves: its contacts end now, with exit hooks when dispatch is true.
    void Forget(uint32_t serial, bool dispatch);
    // Drops every contact for which `leaving` holds for either collider, without hooks (scene unload).
    void Drop(const std::function<bool(const Collider2D&)>& leaving);
    bool IsTouching(uint32_t serialA, uint32_t serialB) const;
    size_t size() const { return contacts_.size(); }

private:
    struct Contact {
        Ref<Collider2D> a, b;  // a has the lower serial
        bool trigger = false;
        bool ownPass = false;
        bool entered = false;
        uint64_t lastStep = 0;
        uint64_t serial = 0;   // tells a contact from a later one of the same pair
        SolidData data;
    };
    enum class Phase { Enter, Stay, Exit };
    // An enter or a stay reads its contact in the table, where it stays while the hooks before it run unless
    // one of them ends it; an exit reads a copy, its contact being gone from the table.
    struct Event {
        Phase phase;
        uint64_t key;
        uint64_t serial;
        const Contact* live = nullptr;
        size_t exited = 0;  // the copy's place among the exits
    };
    struct Events {
        std::vector<Event> list;
        std::vector<Contact> exits;
        uint64_t erasures = 0;  // the table's count of erasures once the list was made
    };

    static uint64_t Key(uint32_t serialA, uint32_t serialB, bool trigger);
    void Dispatch(const Event& event, const Events& events);

    // Erases a contact and its entries in the index by collider.
    std::map<uint64_t, Contact>::iterator Erase(std::map<uint64_t, Contact>::iterator it);

    std::map<uint64_t, Contact> contacts_;
    // The keys of each collider's contacts, so that forgetting a collider costs its own contacts only, not a
    // pass over every contact of the level (a level of thousands of touching objects ends in a moment).
    std::unordered_map<uint32_t, std::set<uint64_t>> keysOf_;  // by collider serial
    uint64_t step_ = 0;
    uint64_t erasures_ = 0;  // while it stays the same, every contact read from the table is still in it
    Events scratch_;
    uint64_t nextContactSerial_ = 1;
};

// Calls the contact hook of the phase on every component of self's object, about other.
void SendTriggerHook(int phase, Collider2D& self, Collider2D& other);
void SendCollisionHook(int phase, Collider2D& self, const Collision2D& collision);

}  // namespace engine
