/*
 * Owns the game objects and drives them through a frame: clock, fixed steps, Update, timed work,
 * LateUpdate, drawing, then clean-up and a queued scene change. Attached components are registered
 * at once and woken immediately, or at the end of a batch; Start follows in RunPendingStarts, and
 * the frame hooks call only started components. Destroy marks and queues, while FlushDestroyed
 * frees at the end of the frame, so hooks can keep using pointers until then. Freed entries leave
 * null slots behind, which Compact closes while renewing the stored indices.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"

namespace engine {

// One current world per thread. A world made while another is current remembers it in previous_,
// and the destructor puts it back.
thread_local World* World::current_ = nullptr;

World::World() : scheduler_(*this), scenes_(std::make_unique<SceneManager>(*this)) {
    previous_ = current_;
    current_ = this;
}

World::~World() {
    // Coroutine frames go first, while the components they belong to still exist.
    scheduler_.Clear();
    // Objects go without hooks: the game is over.
    for (auto& o : objects_)
        if (o) o->registered_ = false;
    objects_.clear();
    systems_.clear();
    if (current_ == this) current_ = previous_;
}

World* World::Current() { return current_; }

// --- objects -------------------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->id_ = nextId_++;
    raw->registered_ = true;
    // The slot number lets DestroyNow and AbortBatch reach the owning pointer without a search;
    // Compact must renew it whenever slots move.
    raw->index_ = objects_.size();
    objects_.push_back(std::move(object));
    // Passing false keeps the local pose, so the new object sits at its parent's origin instead of
    // at the world's.
    if (parent) raw->transform.SetParent(&parent->transform, false);
    if (InBatch()) batch_.push_back(raw);
    return raw;
}

void World::OnComponentAttached(Component& c) {
    c.index_ = components_.size();
    components_.push_back(&c);
    AddToFrameHooks(c);
    ++membership_;
    // In a batch or on an inactive object the hooks wait; Wake calls them later from EndBatch or
    // OnActiveChanged.
    if (InBatch() || !c.gameObject()->activeInHierarchy()) return;
    // Set before Awake runs, so a nested Wake of the same object cannot call it twice. Joining
    // pendingStart_ first also puts this component ahead of those its Awake adds.
    c.awoken_ = true;
    pendingStart_.push_back(&c);
    c.Awake();
    // Tested after Awake, which may have disabled the component, deactivated the object or already
    // caused OnEnable.
    if (c.enabled_ && !c.onEnableCalled_ && c.gameObject()->activeInHierarchy()) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

void World::Wake(GameObject& object) {
    // Components added by an Awake are woken by OnComponentAttached itself.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // A hook may deactivate the object halfway. The remaining components keep awoken_ false
        // and get their Awake at the next activation.
        if (!object.activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            pendingStart_.push_back(c);
            c->Awake();
        }
        if (c->enabled_ && !c->onEnableCalled_ && object.activeInHierarchy()) {
            c->onEnableCalled_ = true;
            c->OnEnable();
        }
    }
}

void World::DisableComponents(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // Only components that had OnEnable get OnDisable, which keeps the two paired. The flag is
        // cleared first so a nested call does not repeat the hook.
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
    }
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
    // Changes inside a batch need no hooks, since EndBatch looks at the final state.
    if (InBatch()) return;
    if (nowActive) {
        Wake(object);
    } else {
        DisableComponents(object);
        // Only coroutines stop with the object; calls queued by Invoke stay in the scheduler.
        scheduler_.StopCoroutinesOf(object);
    }
}

void World::OnEnabledChanged(Component& c) {
    // A component that has not been woken gets its OnEnable from Wake, after Awake.
    if (InBatch() || !c.awoken_ || !c.gameObject()->activeInHierarchy()) return;
    if (c.enabled_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
}

GameObject* World::Instantiate(const TemplateRef& templ, Vec3 position, Vec3 eulerAngles) {
    if (templ.empty()) {
        Log::Error("Instantiate: no template given");
        return nullptr;
    }
    // A refused template is logged and gives null, so callers have to expect a null result as well
    // as an object.
    try {
        return scenes_->InstantiateTemplate(templ.name, position, eulerAngles);
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

GameObject* World::InstantiateInPlace(const TemplateRef& templ) {
    if (templ.empty()) {
        Log::Error("Instantiate: no template given");
        return nullptr;
    }
    try {
        return scenes_->InstantiateTemplateInPlace(templ.name);
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

namespace {
void MarkSubtree(GameObject& object, void (*mark)(GameObject&)) {
    mark(object);
    for (Transform* child : object.transform.children()) MarkSubtree(*child->gameObject(), mark);
}
}  // namespace

void World::Destroy(GameObject* object, float delay) {
    if (!object || !object->Alive() || object->DestroyPending()) return;
    if (delay > 0) {
        // The object is not marked yet and stays fully active until the scheduler calls Destroy
        // again at the due time.
        scheduler_.DestroyLater(*object, true, delay);
        return;
    }
    // Marking the whole subtree now makes lookups and frame hooks skip it for the rest of the
    // frame, and makes a later Destroy of a child return early. Only the top object is queued,
    // because DestroyNow walks down to the children.
    MarkSubtree(*object, [](GameObject& o) {
        o.MarkDestroyPending();
        for (auto& c : o.components_) static_cast<Object&>(*c).life_->destroyPending = true;
    });
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->Alive() || component->DestroyPending()) return;
    component->MarkDestroyPending();
    componentDestroyQueue_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* t = &object->transform;
    while (t->parent()) t = t->parent();
    // The flag goes on the root because UnloadSceneObjects examines roots only; the whole tree
    // therefore survives, not just the given object.
    t->gameObject()->persistent_ = true;
}

void World::FlushDestroyed() {
    // OnDisable and OnDestroy may destroy more, so passes repeat until both queues are empty. Each
    // pass works on queues moved to locals, which keeps new entries from disturbing the walk, and
    // a Ref whose target has already gone is skipped.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Ref<Component>& c : components)
            if (c) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Ref<GameObject>& o : objects)
            if (o) DestroyNow(*o);
    }
}

void World::DestroyComponentNow(Component& c) {
    // Taken now because c is freed by the erase below, while the owner is still needed after it.
    GameObject& owner = *c.gameObject();
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
    // A component that never had Awake gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
    scheduler_.StopCoroutines(c);
    std::erase(pendingStart_, &c);
    // Emptied rather than erased, so the index_ of the other components stays right until Compact.
    components_[c.index_] = nullptr;
    RemoveFromFrameHooks(c);
    needsCompact_ = true;
    ++membership_;
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
    ++owner.componentsVersion_;
}

void World::DestroyNow(GameObject& object) {
    // Children first, so that every OnDestroy still sees its parent.
    for (Transform* child : std::vector<Transform*>(object.transform.children())) DestroyNow(*child->gameObject());
    // Every component here is disabled before the first OnDestroy, so none is destroyed while a
    // sibling is still enabled.
    DisableComponents(object);
    for (size_t i = 0; i < object.components_.size(); ++i)
        if (object.components_[i]->awoken_) object.components_[i]->OnDestroy();
    // Systems are told while the object and its components still exist.
    for (auto& system : systems_) system->OnDestroying(object);
    scheduler_.StopCoroutinesOf(object);
    for (auto& c : object.components_) {
        std::erase(pendingStart_, c.get());
        components_[c->index_] = nullptr;
        RemoveFromFrameHooks(*c);
    }
    // Removes this object from its parent's child list, which would otherwise keep a pointer to
    // freed memory. It also shortens that list, hence the copy made for the loop over children
    // above.
    object.transform.SetParent(nullptr, false);
    // Moving the pointer out leaves a null slot and keeps the object alive until this function
    // returns.
    std::unique_ptr<GameObject> owned = std::move(objects_[object.index_]);
    needsCompact_ = true;
    ++membership_;
}

void World::UnloadSceneObjects() {
    for (auto& system : systems_) system->BeforeSceneUnload();
    // Held as Refs because the hooks of one root may bring about the end of another.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && !o->transform.parent() && !o->persistent_) roots.emplace_back(o.get());
    for (Ref<GameObject>& root : roots) {
        if (!root) continue;
        root->MarkDestroyPending();
        DestroyNow(*root);
    }
    Compact();
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Order is kept, so lookups and hooks still go by creation. With slots a, null, b the index of
    // b changes from 2 to 1. Don't call this during a walk over these lists.
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->index_ = i;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
    // Objects freed during a batch leave it too.
    std::erase_if(batch_, [&](GameObject* o) {
        return std::none_of(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
    });
}

// --- batches ---------------------------------------------------------------------------------------------------

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    // Only the outermost EndBatch wakes objects; inner ones just lower the depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<GameObject*> batch = std::move(batch_);
    batch_.clear();
    // The hooks may free objects of this batch, so each raw pointer is used only after its life
    // token says it is alive.
    std::vector<std::shared_ptr<Object::Life>> lives;
    for (GameObject* o : batch) lives.push_back(o->LifeToken());
    for (size_t i = 0; i < batch.size(); ++i)
        if (lives[i]->alive && batch[i]->activeInHierarchy()) Wake(*batch[i]);
}

void World::AbortBatch() {
    if (batchDepth_ == 0) return;
    // Drops all nesting levels at once. Objects of an open batch have not been woken, so they go
    // without OnDisable or OnDestroy.
    batchDepth_ = 0;
    std::vector<GameObject*> batch = std::move(batch_);
    batch_.clear();
    for (GameObject* o : batch) {
        for (auto& c : o->components_) {
            // The lists hold raw pointers, so they must let go of the components before the
            // objects are freed below.
            components_[c->index_] = nullptr;
            RemoveFromFrameHooks(*c);
        }
        o->registered_ = false;
    }
    for (GameObject* o : batch) objects_[o->index_].reset();
    needsCompact_ = true;
    ++membership_;
    Compact();
}

// --- lookups ---------------------------------------------------------------------------------------------------

bool World::Findable(const Component& c) const {
    const GameObject* o = c.gameObject();
    return !c.DestroyPending() && o && !o->DestroyPending() && o->registered_ && o->activeInHierarchy();
}

GameObject* World::Find(std::string_view name) const {
    // Scans in creation order and returns the first match. Inactive objects and those waiting for
    // destruction are not found.
    for (const auto& o : objects_)
        if (o && o->name == name && !o->DestroyPending() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && o->tag == tag && !o->DestroyPending() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && o->tag == tag && !o->DestroyPending() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::FindObjectsInLayer(std::string_view layerName) const {
    std::vector<GameObject*> out;
    const int layer = Layers::NameToLayer(layerName);
    // An unknown layer name gives an empty result.
    if (layer < 0) return out;
    for (const auto& o : objects_)
        if (o && o->layer == layer && !o->DestroyPending() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    // Unlike the searches above, this includes inactive objects and those waiting for destruction.
    for (const auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

size_t World::ObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

// --- the frame -------------------------------------------------------------------------------------------------

namespace {
bool Runs(const Component* c) {
    if (!c || !c->enabled() || c->DestroyPending()) return false;
    const GameObject* o = c->gameObject();
    return !o->DestroyPending() && o->activeInHierarchy();
}
}  // namespace

void World::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // If neither the list's length nor any of these change counters moved since the last pass, the
    // waiting components would be turned down again, so the walk is skipped.
    const WaitingStarts now{pendingStart_.size(), membership_, GameObject::hierarchyStamp_, Component::enabledChanges_};
    if (now.count == waitingStarts_.count && now.membership == waitingStarts_.membership &&
        now.hierarchyStamp == waitingStarts_.hierarchyStamp && now.enabledChanges == waitingStarts_.enabledChanges)
        return;
    std::vector<Component*> waiting;
    // Start may add components, which join the list and start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_) continue;
        if (c->DestroyPending() || c->gameObject()->DestroyPending()) continue;
        if (!Runs(c)) {
            // Disabled or inactive components stay in line, while started ones and those being
            // destroyed drop out.
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    pendingStart_ = std::move(waiting);
    // Stamped with what the pass started from: a Start that changed anything makes the next call look again.
    waitingStarts_ = now;
    // The next call sees only what is left: with 5 pending and 3 started, a count of 5 would never
    // match the remaining 2.
    waitingStarts_.count = pendingStart_.size();
}

void World::Step(float realDeltaTime) {
    BeginFrame(realDeltaTime);
    RunFixedSteps();
    RunUpdate();
    RunLateUpdate();
    RunDraw();
    EndFrame();
}

void World::BeginFrame(float realDeltaTime) {
    // A stall of 2 seconds counts as 1/3 second; at time scale 0.5 the game clock then moves by
    // 1/6. Negative input or a negative scale counts as 0, so time does not run backwards.
    time_.unscaledDeltaTime = std::clamp(realDeltaTime, 0.0f, Time::kMaximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
}

void World::AddToFrameHooks(Component& c) {
    bool Component::*const kHookUnused[] = {&Component::fixedUpdateUnused_, &Component::updateUnused_,
                                            &Component::lateUpdateUnused_};
    for (size_t hook = 0; hook < kFrameHookCount; ++hook) {
        // A class already known to leave this hook alone is flagged and not listed, which saves
        // the call each frame.
        if (!classesWithoutHook_[hook].empty() && classesWithoutHook_[hook].contains(typeid(c))) {
            c.*kHookUnused[hook] = true;
            continue;
        }
        c.hookSlots_[hook] = static_cast<uint32_t>(frameHooks_[hook].size());
        frameHooks_[hook].push_back(&c);
    }
}

void World::RemoveFromFrameHooks(const Component& c) {
    for (size_t hook = 0; hook < kFrameHookCount; ++hook) {
        std::vector<Component*>& list = frameHooks_[hook];
        // The slot is compared with the component because one that is not listed has no valid slot
        // number. The entry is set to null instead of erased, since RunFrameHook may be walking
        // the list by index.
        if (c.hookSlots_[hook] < list.size() && list[c.hookSlots_[hook]] == &c) list[c.hookSlots_[hook]] = nullptr;
    }
}

// Calls one hook on every component that runs, in creation order, and closes up the list on the way:
// destroyed components and those whose class leaves the hook alone drop out. Components attached by a
// hook join the end of the list and are first called next frame.
template <class Call>
void World::RunFrameHook(FrameHook hook, bool Component::*unused, Call call) {
    std::vector<Component*>& list = frameHooks_[hook];
    std::unordered_set<std::type_index>& without = classesWithoutHook_[hook];
    const size_t count = list.size();
    const size_t classesKnown = without.size();
    // Entries worth keeping move down to this position: from a, null, b, c with b unused, a takes
    // slot 0 and c slot 1. It never passes i, so no unvisited entry is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (c->*unused) {
            without.insert(typeid(*c));
            continue;
        }
        // Updated before the call, so a removal made by the hook clears the right slot.
        c->hookSlots_[hook] = static_cast<uint32_t>(kept);
        list[kept++] = c;
        // Components that are inactive or not yet started keep their place but are not called.
        if (Runs(c) && c->started_) call(*c);
    }
    // A hook may have destroyed or added components: entries past the old end keep their order.
    for (size_t i = count; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        c->hookSlots_[hook] = static_cast<uint32_t>(kept);
        list[kept++] = c;
    }
    list.resize(kept);
    if (without.size() != classesKnown) {
        // A class learned in this pass may have other instances in the list; they leave together,
        // and the slots are numbered anew.
        std::erase_if(list, [&](Component* c) {
            if (!without.contains(typeid(*c))) return false;
            c->*unused = true;
            return true;
        });
        for (size_t i = 0; i < list.size(); ++i) list[i]->hookSlots_[hook] = static_cast<uint32_t>(i);
    }
}

void World::RunFixedSteps() {
    // Gives waiting components their Start before the first FixedUpdate of the frame.
    RunPendingStarts();
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    const float frameDelta = time_.deltaTime;
    // A frame of 0.05 with a step of 0.02 runs two steps and carries about 0.01 over; a short
    // frame may run none. The small tolerance keeps rounding from delaying a step that is due, and
    // a step of 0 or less runs nothing.
    while (step > 0 && fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        RunFrameHook(kFixedUpdateHook, &Component::fixedUpdateUnused_, [](Component& c) { c.FixedUpdate(); });
        for (auto& system : systems_) system->FixedStep(time_.fixedDeltaTime);
        // Restored after each step, because Update and the systems need the frame's own delta.
        time_.deltaTime = frameDelta;
        time_.inFixedStep = false;
    }
}

void World::RunUpdate() {
    // Looks again for components attached during the fixed steps. Those attached later, in Update,
    // have not started when LateUpdate runs, so their first hooks come next frame.
    RunPendingStarts();
    RunFrameHook(kUpdateHook, &Component::updateUnused_, [](Component& c) { c.Update(); });
    scheduler_.Step();
    for (auto& system : systems_) system->AfterUpdate(time_.deltaTime);
}

void World::RunLateUpdate() {
    RunFrameHook(kLateUpdateHook, &Component::lateUpdateUnused_, [](Component& c) { c.LateUpdate(); });
}

void World::RunDraw() {
    for (auto& system : systems_) system->Draw();
}

void World::EndFrame() {
    // Freeing and compacting wait until no hook or list walk of the frame is running. The scene
    // change comes last, so it finds the destroy queues already worked off.
    FlushDestroyed();
    Compact();
    scenes_->ProcessPendingLoad();
    ++time_.frameCount;
}

}  // namespace engine
