// The frame calls each hook only on the components that use it and keeps "active in hierarchy" between
// changes: what a frame does must not differ from calling every hook on every component and walking up the
// parents each time.
#include <gtest/gtest.h>

#include "TestBehaviours.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace frame_hooks_test {

// Leaves every frame hook alone, like a collider or a sprite.
class Quiet : public engine::Component {};

// Does one thing to the world in its Update or Start, then records the frame's order through its label.
class Meddler : public Recorder {
public:
    std::function<void()> onUpdate, onStart;
    void Update() override {
        Recorder::Update();
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void Start() override {
        Recorder::Start();
        if (onStart) onStart();
    }
};

class FrameHooks : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterTestTypes();
        Journal().clear();
        world.time().fixedDeltaTime = 10;  // no fixed steps: Update and LateUpdate are enough to show the order
    }
    template <class T = Recorder>
    T* Add(const std::string& label, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.CreateObject(label, parent);
        o->SetActive(false);  // the label first, then wake
        auto* r = o->AddComponent<T>();
        r->label = label;
        o->SetActive(true);
        return r;
    }
    // The hooks of one frame, Start excluded.
    std::vector<std::string> Frame() {
        Journal().clear();
        world.Step(0.01f);
        std::vector<std::string> out;
        for (const std::string& entry : Journal())
            if (entry.ends_with(".Update") || entry.ends_with(".LateUpdate")) out.push_back(entry);
        return out;
    }
    engine::World world;
};

TEST_F(FrameHooks, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    engine::GameObject* root = world.CreateObject("root");
    engine::GameObject* child = world.CreateObject("child", root);
    engine::GameObject* grandchild = world.CreateObject("grandchild", child);
    engine::GameObject* other = world.CreateObject("other");
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool child, grandchild;
    };
    const Case cases[] = {
        {"all active", [] {}, true, true},
        {"root off", [&] { root->SetActive(false); }, false, false},
        {"grandchild moved under an active root", [&] { grandchild->transform.SetParent(&other->transform); }, false, true},
        {"that root off", [&] { other->SetActive(false); }, false, false},
        {"grandchild made a root", [&] { grandchild->transform.SetParent(nullptr); }, false, true},
        {"root on", [&] { root->SetActive(true); }, true, true},
        {"grandchild back under child, child off", [&] { grandchild->transform.SetParent(&child->transform); child->SetActive(false); }, false, false},
        {"child on", [&] { child->SetActive(true); }, true, true},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(child->activeInHierarchy(), c.child) << c.change;
        EXPECT_EQ(grandchild->activeInHierarchy(), c.grandchild) << c.change;
    }
}

TEST_F(FrameHooks, KeepCreationOrderThroughAdditionsDestructionsAndQuietClasses) {
    // Quiet components among the callers, some on an object that is inactive from the start (like hidden menus).
    engine::GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    for (int i = 0; i < 3; ++i) hidden->AddComponent<Quiet>();
    auto* a = Add<Meddler>("a");
    world.CreateObject("quiet")->AddComponent<Quiet>();
    Recorder* b = Add("b");
    auto* late = Add("late", hidden);
    Add("c");
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                                 "c.LateUpdate"}));

    // A component added during a frame is first called the next frame, after the older ones; one destroyed
    // during a frame is not called once it is marked.
    a->onUpdate = [&] {
        Add("d");
        engine::Component::Destroy(b);
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate",
                                                 "d.LateUpdate"}));

    // The hidden object comes on: its caller joins in its place in creation order, its quiet ones stay quiet.
    hidden->SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "late.Update", "c.Update", "d.Update", "a.LateUpdate",
                                                 "late.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
    late->SetEnabled(false);
    hidden->AddComponent<Quiet>();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate",
                                                 "d.LateUpdate"}));
}

TEST_F(FrameHooks, AStartWaitingOnAnInactiveObjectRunsAsSoonAsAnotherStartActivatesIt) {
    // Awake, then switched off before its first frame: its Start waits.
    Recorder* waiting = Add("waiting");
    waiting->gameObject()->SetActive(false);
    auto* opener = Add<Meddler>("opener");
    opener->onStart = [&] { waiting->gameObject()->SetActive(true); };
    world.Step(0.01f);
    const std::vector<std::string> expected = {
        "waiting.Awake",    "waiting.OnEnable", "waiting.OnDisable", "opener.Awake",  "opener.OnEnable",
        "opener.Start",     "waiting.OnEnable", "waiting.Start",     "waiting.Update", "opener.Update",
        "waiting.LateUpdate", "opener.LateUpdate"};
    EXPECT_EQ(Journal(), expected);

    // Waiting again, it starts the frame after it is switched on by anyone, and not before.
    Recorder* again = Add("again");
    again->gameObject()->SetActive(false);
    world.Step(0.01f);
    world.Step(0.01f);
    Journal().clear();
    again->gameObject()->SetActive(true);
    world.Step(0.01f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "again.Start"), 1);
}

}  // namespace frame_hooks_test
