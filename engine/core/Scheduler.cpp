/*
 * Keeps three lists of timed work for one World: running coroutines, calls by operation name and
 * delayed destructions. StartCoroutine, Invoke and DestroyLater fill them, and World::RunUpdate
 * calls Step once a frame, after the Update hooks, to carry out what has come due. Stopping or
 * cancelling during a run mostly marks entries, and Step removes the marked ones, so game code may
 * call back in here while a list is being walked. Due times are read from the World's clock.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

// World's destructor calls this before it frees its objects, so the locals of a suspended task are
// destroyed while the components they may refer to still exist.
void Scheduler::Clear() {
    for (auto& e : coroutines_)
        if (e->root) e->root.destroy();
    coroutines_.clear();
    invokes_.clear();
    destroys_.clear();
}

void Scheduler::StartCoroutine(Component& owner, Task task) {
    if (!task.Valid()) return;
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner.gameObject() ? owner.gameObject()->name : std::string("?")) + "' is inactive!");
        return;
    }
    // The entry lives on the heap because the promise keeps a raw pointer to it, which must stay
    // valid while the list changes.
    auto entry = std::make_unique<CoroutineEntry>();
    entry->world = &world_;
    entry->owner = &owner;
    entry->ownerObject = owner.gameObject();
    entry->root = task.Release();
    entry->root.promise().entry = entry.get();
    entry->resumePoint = entry->root;
    CoroutineEntry& e = *entry;
    // Listed before the first resume, so a task that stops its owner's coroutines in its first
    // stretch is found. Appending to a std::list also leaves the iterator of a Step in progress
    // valid.
    coroutines_.push_back(std::move(entry));
    Resume(e);
}

// A coroutine frame may be destroyed only while it is suspended. A stop that arrives during
// resume() is therefore noted by Kill and carried out here once control is back.
void Scheduler::Resume(CoroutineEntry& e) {
    e.running = true;
    e.resumePoint.resume();
    e.running = false;
    if (e.stopRequested) Kill(e);
}

void Scheduler::Kill(CoroutineEntry& e) {
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    // Destroys the frame but leaves the entry listed, so callers can go on walking coroutines_.
    // The next Step erases finished entries.
    if (e.root) e.root.destroy();
    e.root = {};
    e.finished = true;
}

void Scheduler::StopCoroutines(const Component& owner) {
    for (auto& e : coroutines_)
        if (e->owner.get() == &owner) Kill(*e);
}

void Scheduler::StopCoroutinesOf(const GameObject& object) {
    for (auto& e : coroutines_)
        if (e->ownerObject == &object) Kill(*e);
}

void Scheduler::Invoke(Component& owner, std::string_view operation, float delay, float repeatRate) {
    const TypeInfo* type = TypeRegistry::Global().Of(owner);
    if (!type || !type->FindOp(operation)) {
        Log::Error("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." + std::string(operation) +
                   " couldn't be called.");
        return;
    }
    // At time 10 with delay 2 and repeatRate 0.5 the call comes due at 12, 12.5, 13 and so on; a
    // rate of 0 makes a single call.
    invokes_.push_back({&owner, std::string(operation), world_.time().time + delay, repeatRate});
}

// An empty operation matches every call of the owner. Entries are only marked, because this may
// run from a call that Step is making while it walks invokes_ by index.
void Scheduler::CancelInvoke(const Component& owner, std::string_view operation) {
    for (InvokeEntry& e : invokes_)
        if (e.owner.get() == &owner && (operation.empty() || e.operation == operation)) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
    for (const InvokeEntry& e : invokes_)
        if (!e.cancelled && e.owner.get() == &owner && (operation.empty() || e.operation == operation)) return true;
    return false;
}

void Scheduler::DestroyLater(Object& target, bool isGameObject, float delay) {
    // The life token outlives the target, so Step can tell that the target is gone without
    // touching the raw pointer.
    destroys_.push_back({&target, target.LifeToken(), isGameObject, world_.time().time + delay});
}

void Scheduler::Step() {
    const Time& t = world_.time();
    ++steps_;

    // Timed sequences. Sequences started during this walk have already run up to their first wait.
    for (auto it = coroutines_.begin(); it != coroutines_.end();) {
        CoroutineEntry& e = **it;
        // The owner is tested first: ownerObject is a raw pointer and is read only while the
        // owning component still exists.
        const bool ownerGone = !e.owner || e.owner->DestroyPending() || !e.ownerObject->activeInHierarchy();
        if (!e.finished && ownerGone) Kill(e);
        if (e.finished) {
            if (e.root) e.root.destroy();
            it = coroutines_.erase(it);
            continue;
        }
        // A task that waited for the next frame goes on at the first step after the one it waited in.
        bool due = steps_ > e.suspendedStep;
        // Timed waits must also pass the step test, so even a wait of zero seconds cannot resume
        // in the step it was recorded for.
        if (e.wait == CoroutineEntry::Wait::GameSeconds) due = due && t.time >= e.wakeAt;
        if (e.wait == CoroutineEntry::Wait::RealSeconds) due = due && t.unscaledTime >= e.wakeAt;
        if (due) Resume(e);
        if (e.finished) {
            if (e.root) e.root.destroy();
            e.root = {};
            it = coroutines_.erase(it);
        } else {
            ++it;
        }
    }

    // Delayed and repeating calls, only while the game clock runs. A call may schedule more calls, so
    // entries are read by index.
    const size_t count = t.deltaTime > 0 ? invokes_.size() : 0;
    // The count is taken once, so calls scheduled from within a call wait for the next Step.
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || !invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (t.time < invokes_[i].due) continue;
        Component* owner = invokes_[i].owner.get();
        // Copied because the call may add to invokes_ and move its entries.
        const std::string operation = invokes_[i].operation;
        // Rescheduled before the call, so the operation can cancel its own repeat. Adding to the
        // old due time avoids drift: due 1.0 at rate 0.1, reached at 1.35, moves to 1.1 and is
        // called again in the next Step.
        if (invokes_[i].repeatRate > 0) invokes_[i].due += invokes_[i].repeatRate;
        else invokes_[i].cancelled = true;
        CallByName(*owner, operation);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });

    // Delayed destruction.
    for (size_t i = 0; i < destroys_.size(); ++i) {
        DestroyEntry& d = destroys_[i];
        // Checked before anything else, since d.target dangles once the object has been freed by
        // other means.
        if (!d.life->alive) continue;
        if (t.time < d.due) continue;
        d.due = 1e300;  // done once
        if (d.isGameObject) world_.Destroy(static_cast<GameObject*>(d.target));
        else world_.Destroy(static_cast<Component*>(d.target));
    }
    std::erase_if(destroys_, [](const DestroyEntry& d) { return !d.life->alive || d.due >= 1e300; });
}

}  // namespace engine
