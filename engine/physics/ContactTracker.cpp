/*
 * Turns the touching pairs reported during a physics step into enter, stay and exit hooks. A step
 * runs as BeginStep, Touch for the pairs found, KeepOwnContacts for older overlap pairs, then
 * EndStep, which picks each contact's phase by comparing its lastStep with step_. The table is
 * brought up to date before the first hook runs, so a hook may call Forget; Dispatch then looks
 * the contact up again once the erasure count has moved. Contacts lie in a map ordered by pair
 * key, and keysOf_ lists the same keys by collider serial, so Touch and Erase must change both
 * together.
 */
#include "engine/physics/ContactTracker.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

constexpr int kEnter = 0, kStay = 1, kExit = 2;

bool Receives(const GameObject* object) {
    return object && !object->DestroyPending() && object->activeInHierarchy();
}

// Whether a stay hook would find nothing to call on the object, as SendStay decides it.
bool SkipsStay(const GameObject* object, bool GameObject::StayHandlers::*any) {
    // An outdated version gives false: the handlers are unknown then, and SendStay has to run to
    // find them out.
    if (!Receives(object)) return true;
    const GameObject::StayHandlers& known = object->stayHandlers();
    return known.version == object->componentsVersion() && !(known.*any);
}

}  // namespace

// Stays go only to components that handle them; an object found to have none is skipped until its
// components change.
template <class Handles, class Call>
void SendStay(GameObject& object, bool GameObject::StayHandlers::*any, Handles handles, Call call) {
    GameObject::StayHandlers& known = object.stayHandlers();
    const uint32_t version = object.componentsVersion();
    if (known.version == version && !(known.*any)) return;
    bool found = false;
    // Hooks may add components; indices stay valid where iterators would not.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->DestroyPending() || !handles(*c)) continue;
        call(*c);
        found = found || handles(*c);  // the default hook has just said it handles nothing
    }
    if (object.componentsVersion() != version) return;  // a hook changed the components: look again next time
    // Both flags share one version, so moving to a new one makes the other flag outdated too. It
    // is set to true, meaning it may have handlers, until its own stay pass settles it.
    if (known.version != version) known = {version, true, true};
    known.*any = found;
}

void SendTriggerHook(int phase, Collider2D& self, Collider2D& other) {
    GameObject* object = self.gameObject();
    if (!Receives(object)) return;
    if (phase == kStay) {
        SendStay(*object, &GameObject::StayHandlers::trigger, [](const Component& c) { return c.handlesTriggerStay(); },
                 [&](Component& c) { c.OnTriggerStay2D(other); });
        return;
    }
    // The size is read again on each turn, so a component that a hook appends gets the hook as
    // well.
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (c->DestroyPending()) continue;
        if (phase == kEnter) c->OnTriggerEnter2D(other);
        else c->OnTriggerExit2D(other);
    }
}

void SendCollisionHook(int phase, Collider2D& self, const Collision2D& collision) {
    GameObject* object = self.gameObject();
    if (!Receives(object)) return;
    if (phase == kStay) {
        SendStay(*object, &GameObject::StayHandlers::collision, [](const Component& c) { return c.handlesCollisionStay(); },
                 [&](Component& c) { c.OnCollisionStay2D(collision); });
        return;
    }
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (c->DestroyPending()) continue;
        if (phase == kEnter) c->OnCollisionEnter2D(collision);
        else c->OnCollisionExit2D(collision);
    }
}

uint64_t ContactTracker::Key(uint32_t serialA, uint32_t serialB, bool trigger) {
    // Ordering the serials first gives (a, b) and (b, a) the same key.
    if (serialB < serialA) std::swap(serialA, serialB);
    // Lower serial on top, higher serial in the 32 bits below, trigger flag in bit 0. Serials 5
    // and 3 of a trigger pair give 3 << 33 | 5 << 1 | 1 = 25769803787. The shift leaves 31 bits
    // for the lower serial.
    return (static_cast<uint64_t>(serialA) << 33) | (static_cast<uint64_t>(serialB) << 1) | (trigger ? 1u : 0u);
}

void ContactTracker::Touch(Collider2D& a, uint32_t serialA, Collider2D& b, uint32_t serialB, bool trigger,
                           bool ownPass, const SolidData* data) {
    const uint64_t key = Key(serialA, serialB, trigger);
    // A contact already in the table is left as it is, so its entered flag and serial last from
    // step to step.
    auto [it, added] = contacts_.try_emplace(key);
    Contact& c = it->second;
    const bool swapped = serialB < serialA;
    if (added) {
        c.a = swapped ? &b : &a;
        c.b = swapped ? &a : &b;
        c.trigger = trigger;
        c.serial = nextContactSerial_++;
        keysOf_[serialA].insert(key);
        keysOf_[serialB].insert(key);
    }
    c.ownPass = ownPass;
    c.lastStep = step_;
    if (data) {
        c.data = *data;
        // The data comes seen from the caller's a, but the contact is stored from the lower
        // serial's side. With serials 9 and 4 the sides swap, and a normal of (0, 1) is stored as
        // (0, -1).
        if (swapped) {
            c.data.relativeVelocity = -c.data.relativeVelocity;
            for (auto& p : c.data.points) p.normal = -p.normal;
        }
    }
}

bool ContactTracker::TouchedThisStep(uint32_t serialA, uint32_t serialB, bool trigger) const {
    auto it = contacts_.find(Key(serialA, serialB, trigger));
    // Contacts of the step before stay in the table until EndStep, so being found is not enough.
    return it != contacts_.end() && it->second.lastStep == step_;
}

bool ContactTracker::IsTouching(uint32_t serialA, uint32_t serialB) const {
    // A pair has separate keys for solid and trigger contact. Either counts, but only once EndStep
    // has marked it entered.
    for (bool trigger : {false, true}) {
        auto it = contacts_.find(Key(serialA, serialB, trigger));
        if (it != contacts_.end() && it->second.entered) return true;
    }
    return false;
}

void ContactTracker::KeepOwnContacts(const std::function<bool(const Collider2D&, const Collider2D&)>& stillTouching) {
    for (auto& [key, c] : contacts_)
        if (c.ownPass && c.lastStep != step_ && c.a && c.b && stillTouching(*c.a, *c.b)) c.lastStep = step_;
}

void ContactTracker::EndStep() {
    Events events = std::move(scratch_);  // kept from step to step; hooks may end contacts, never a step
    events.list.clear();
    events.exits.clear();
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& c = it->second;
        if (c.lastStep == step_) {
            // The pointer holds while hooks run, because map nodes do not move when others are
            // added or erased.
            events.list.push_back({c.entered ? Phase::Stay : Phase::Enter, it->first, c.serial, &c});
            // Set before the hooks run, so IsTouching already answers true for the pair inside its
            // own enter hook.
            c.entered = true;
            ++it;
        } else {
            if (c.entered) {
                // The size before the push is the index the copy will get. The copy is needed
                // because Erase destroys the contact below.
                events.list.push_back({Phase::Exit, it->first, c.serial, nullptr, events.exits.size()});
                events.exits.push_back(c);
            }
            it = Erase(it);
        }
    }
    // Taken after the loop's own erasures, so a later difference means that a hook ended a
    // contact.
    events.erasures = erasures_;
    for (const Event& e : events.list) Dispatch(e, events);
    scratch_ = std::move(events);
}

std::map<uint64_t, ContactTracker::Contact>::iterator ContactTracker::Erase(std::map<uint64_t, Contact>::iterator it) {
    const uint64_t key = it->first;
    ++erasures_;
    // Undoes Key: 25769803787 gives the serials 3 and 5.
    for (const uint32_t side : {static_cast<uint32_t>(key >> 33), static_cast<uint32_t>((key >> 1) & 0xFFFFFFFFu)}) {
        auto entry = keysOf_.find(side);
        // Normal when Forget is at work: it takes out the leaving collider's entry before it
        // erases the contacts.
        if (entry == keysOf_.end()) continue;
        entry->second.erase(key);
        if (entry->second.empty()) keysOf_.erase(entry);
    }
    return contacts_.erase(it);
}

void ContactTracker::Dispatch(const Event& e, const Events& events) {
    // The contact as it stands now; null once a hook before has ended it.
    auto current = [&]() -> const Contact* {
        if (e.phase == Phase::Exit) return &events.exits[e.exited];
        // Nothing was erased since the list was made, so the pointer is still good and the lookup
        // is saved.
        if (erasures_ == events.erasures) return e.live;
        auto it = contacts_.find(e.key);
        // The pair may have ended and begun again under the same key; the serial tells the new
        // contact from the one this event is about.
        return it != contacts_.end() && it->second.serial == e.serial ? &it->second : nullptr;
    };
    const int phase = e.phase == Phase::Enter ? kEnter : e.phase == Phase::Stay ? kStay : kExit;
    for (int side = 0; side < 2; ++side) {
        // Looked up for each side, since the first side's hook may have ended the contact.
        const Contact* contact = current();
        if (!contact || !contact->a || !contact->b) return;
        const Contact& c = *contact;
        Collider2D& self = side == 0 ? *c.a : *c.b;
        Collider2D& other = side == 0 ? *c.b : *c.a;
        if (c.trigger) {
            SendTriggerHook(phase, self, other);
            continue;
        }
        // Saves filling in a Collision2D that no component would read.
        if (phase == kStay && SkipsStay(self.gameObject(), &GameObject::StayHandlers::collision)) continue;
        Collision2D collision;
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.gameObject = other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        const float sign = side == 0 ? 1.0f : -1.0f;  // stored from a's side: normals a->b, velocity b-a
        collision.relativeVelocity = c.data.relativeVelocity * sign;
        // An exit carries the last known relative velocity but no contact points.
        if (e.phase != Phase::Exit) {
            collision.contactCount = c.data.count;
            for (int i = 0; i < c.data.count; ++i) {
                collision.contacts[static_cast<size_t>(i)] = c.data.points[static_cast<size_t>(i)];
                // Each side gets the normal that points towards itself. With a stored a-to-b
                // normal of (0, 1), a receives (0, -1) and b receives (0, 1).
                collision.contacts[static_cast<size_t>(i)].normal = c.data.points[static_cast<size_t>(i)].normal * -sign;
            }
        }
        SendCollisionHook(phase, self, collision);
    }
}

void ContactTracker::Forget(uint32_t serial, bool dispatch) {
    Events exits;
    auto own = keysOf_.find(serial);
    if (own == keysOf_.end()) return;
    // The set is moved out and its entry erased first, so that Erase cannot change the set this
    // loop walks.
    const std::set<uint64_t> keys = std::move(own->second);
    keysOf_.erase(own);
    for (const uint64_t key : keys) {
        auto it = contacts_.find(key);
        if (it == contacts_.end()) continue;
        if (it->second.entered) {
            exits.list.push_back({Phase::Exit, key, it->second.serial, nullptr, exits.exits.size()});
            exits.exits.push_back(it->second);
        }
        Erase(it);
    }
    // Hooks wait until all the collider's contacts are gone, so they see a finished table and read
    // the copies.
    if (dispatch)
        for (const Event& e : exits.list) Dispatch(e, exits);
}

void ContactTracker::Drop(const std::function<bool(const Collider2D&)>& leaving) {
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        const Contact& c = it->second;
        // A contact whose collider reference has become null goes too, and `leaving` is not asked
        // about it.
        if (!c.a || !c.b || leaving(*c.a) || leaving(*c.b)) it = Erase(it);
        else ++it;
    }
}

}  // namespace engine
