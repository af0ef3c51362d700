#pragma once
// The world runs one frame at a time, in this order:
//   fixed steps (FixedUpdate hooks, then each system's fixed step: physics and contact hooks)
//   -> Update hooks (Start first where due) -> timed sequences, delayed calls
//   -> systems' after-update (tweens, animators) -> LateUpdate hooks (camera) -> systems' draw
//   -> end of frame: queued destruction, then a pending scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

class SceneManager;
struct TemplateRef;

// An engine facility that takes part in the frame (physics, animation, rendering, audio...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float /*dt*/) {}      // after the FixedUpdate hooks of each fixed step
    virtual void AfterUpdate(float /*dt*/) {}    // after timed sequences and delayed calls
    virtual void Draw() {}                       // after the LateUpdate hooks
    virtual void OnDestroying(GameObject& /*object*/) {}  // just before an object is freed
    virtual void BeforeSceneUnload() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that runs now (the latest one created); class-wide game operations reach it through this.
    static World* Current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    // Whether the game has the player's attention: false while the window is out of focus or the app is in
    // the background (the host keeps it up to date; the game pauses itself on the change).
    bool applicationFocused() const { return applicationFocused_; }
    void SetApplicationFocused(bool focused) { applicationFocused_ = focused; }

    // --- objects ------------------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& templ, Vec3 position, Vec3 eulerAngles = {});
    // At the position and rotation the template itself gives its object.
    GameObject* InstantiateInPlace(const TemplateRef& templ);
    // Queues destruction to the end of the frame (or after a delay of game time). Children go too.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Lookups see active objects that are not about to be destroyed.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsInLayer(std::string_view layerName) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& [component, typed] : ComponentsOfType<T>())
            if (Findable(*component)) return static_cast<T*>(typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& [component, typed] : ComponentsOfType<T>())
            if (Findable(*component)) out.push_back(static_cast<T*>(typed));
        return out;
    }
    // Every live object, in creation order (including inactive ones).
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const;

    // --- batches: objects built together (a scene, a template) are woken together once all exist ----------
    void BeginBatch();
    void EndBatch();    // wakes the batch: Awake and OnEnable of every active object in creation order
    void AbortBatch();  // frees the batch's objects without any hook (refused data)
    bool InBatch() const { return batchDepth_ > 0; }

    // --- the frame ----------------------------------------------------------------------------------------
    // One whole frame of the given real duration (capped at a third of a second).
    void Step(float realDeltaTime);
    // The pieces of Step, for hosts that draw between them.
    void BeginFrame(float realDeltaTime);
    void RunFixedSteps();
    void RunUpdate();
    void RunLateUpdate();
    void RunDraw();
    void EndFrame();

    // --- leaving the application ------------------------------------------------------------------------
    // Asks the host to end the game cleanly after the current frame: the run finishes as if its last frame
    // had come (recordings are closed, the summary written, the window closed).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- systems and services -----------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemIndex_[typeid(T)] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- used by objects and the scene manager ------------------------------------------------------------
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnEnabledChanged(Component& component);
    // Frees every object that does not survive scene loads (hooks run), right now.
    void UnloadSceneObjects();
    // Runs the end-of-frame destruction queue now.
    void FlushDestroyed();

private:
    bool Findable(const Component& c) const;
    // Every component that is a T, in creation order, each with its pointer as a T. Type tests cost a
    // dynamic_cast a component, and scripts ask for the same few types every frame, so the answer is kept
    // until a component comes or goes.
    struct TypeMatches {
        uint64_t membership = ~uint64_t{0};
        std::vector<std::pair<Component*, void*>> components;
    };
    template <class T>
    const std::vector<std::pair<Component*, void*>>& ComponentsOfType() const {
        TypeMatches& matches = typeMatches_[std::type_index(typeid(T))];
        if (matches.membership != membership_) {
            matches.components.clear();
            for (Component* c : components_)
                if (T* typed = dynamic_cast<T*>(c)) matches.components.emplace_back(c, static_cast<void*>(typed));
            matches.membership = membership_;
        }
        return matches.components;
    }
    // The components each frame hook is called on, in creation order: every component until its class shows
    // that it leaves the hook alone (the default hook marks it), then it leaves that list for good. Level
    // geometry and sprites are most of a level's components and never act in a frame.
    enum FrameHook : size_t { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kFrameHookCount };
    void AddToFrameHooks(Component& c);
    void RemoveFromFrameHooks(const Component& c);
    template <class Call>
    void RunFrameHook(FrameHook hook, bool Component::*unused, Call call);
    void Wake(GameObject& object);
    void RunPendingStarts();
    void DisableComponents(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();

    static thread_local World* current_;
    World* previous_ = nullptr;

    Time time_;
    Input input_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    double fixedAccumulator_ = 0;
    bool applicationFocused_ = true;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null after destruction until compacted
    std::vector<Component*> components_;                // creation order; null after destruction until compacted
    uint64_t membership_ = 0;                           // counts every change to which components exist
    std::vector<Component*> frameHooks_[kFrameHookCount];  // null after destruction until the hook next runs
    // Classes seen leaving a hook alone: their other components (many sit on inactive menus, never called)
    // leave that hook's list too, and new ones never join it.
    std::unordered_set<std::type_index> classesWithoutHook_[kFrameHookCount];
    mutable std::unordered_map<std::type_index, TypeMatches> typeMatches_;
    std::vector<Component*> pendingStart_;
    // What the last pass over pendingStart_ left waiting (disabled, or on an inactive object) and what it saw:
    // until an active flag, a parent or an enabled flag changes somewhere, or a component joins, they wait on.
    struct WaitingStarts {
        size_t count = 0;
        uint64_t membership = ~uint64_t{0};
        uint64_t hierarchyStamp = 0;
        uint64_t enabledChanges = 0;
    } waitingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<GameObject*> batch_;
    int batchDepth_ = 0;
    bool needsCompact_ = false;
    bool quitRequested_ = false;
    int nextId_ = 1;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex_;

    friend class GameObject;
};

}  // namespace engine
