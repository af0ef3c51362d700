#pragma once
// Timed sequences (coroutines), delayed and repeating calls by name, and delayed destruction.
// All of them count game time: a time scale of 0 holds them.
#include <coroutine>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class World;
class Component;
class GameObject;

struct CoroutineEntry {
    enum class Wait { Frame, GameSeconds, RealSeconds };
    World* world = nullptr;
    Ref<Component> owner;
    GameObject* ownerObject = nullptr;
    Task::Handle root;
    std::coroutine_handle<> resumePoint;  // the innermost suspended task
    Wait wait = Wait::Frame;
    double wakeAt = 0;
    long suspendedStep = 0;  // the scheduler step during or before which it suspended
    bool finished = false;
    bool running = false;        // resumed right now
    bool stopRequested = false;  // stopped from inside its own run
};

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    // Runs the task at once until its first wait; it then belongs to the component.
    void StartCoroutine(Component& owner, Task task);
    void StopCoroutines(const Component& owner);
    void StopCoroutinesOf(const GameObject& object);
    size_t RunningCoroutines() const { return coroutines_.size(); }
    long steps() const { return steps_; }

    void Invoke(Component& owner, std::string_view operation, float delay, float repeatRate);
    void CancelInvoke(const Component& owner, std::string_view operation = {});
    bool IsInvoking(const Component& owner, std::string_view operation) const;

    void DestroyLater(Object& target, bool isGameObject, float delay);

    // One sequence step: resumes due tasks, makes due calls, queues due destructions.
    void Step();
    void Clear();

private:
    struct InvokeEntry {
        Ref<Component> owner;
        std::string operation;
        double due;
        float repeatRate;
        bool cancelled = false;
    };
    struct DestroyEntry {
        Object* target;
        std::shared_ptr<Object::Life> life;
        bool isGameObject;
        double due;
    };
    void Resume(CoroutineEntry& entry);
    void Kill(CoroutineEntry& entry);

    World& world_;
    std::list<std::unique_ptr<CoroutineEntry>> coroutines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<DestroyEntry> destroys_;
    long steps_ = 0;
};

}  // namespace engine
