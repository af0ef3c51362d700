/*
 * Gives tests components whose lifecycle calls leave a readable trail. Each Recorder hook appends
 * its label and hook name to one shared journal, so a test can compare the order of calls across
 * objects as a list of strings. The journal outlives any single test and must be cleared before a
 * new sequence is checked. The types are registered by name once per process.
 */
#pragma once
// Small behaviours that record what the world does to them.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace testing_support {

// A static inside an inline function is one object for the whole program, so all test files that
// include this share the same list.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Behaviour {
public:
    // Read at the moment of each call, so set it before the object wakes, or Awake is logged under
    // "r".
    std::string label = "r";
    int hits = 0;
    // Stays -1 until the first Hit, which tells no hit apart from a hit with direction 0.
    int lastHit = -1;
    float lastPitch = 0;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Recorder> peer;
    std::vector<float> numbers;

    static void Describe(engine::TypeBuilder<Recorder>& t) {
        t.Field("label", &Recorder::label)
            .Field("hits", &Recorder::hits)
            .Field("other", &Recorder::other)
            .Field("peer", &Recorder::peer)
            .Field("numbers", &Recorder::numbers)
            .Op("Ping", &Recorder::Ping)
            .Op("Hit", &Recorder::Hit)
            .Op("Pitch", &Recorder::Pitch);
    }
    void Ping() { Journal().push_back(label + ".Ping"); }
    void Hit(int direction) {
        ++hits;
        lastHit = direction;
    }
    void Pitch(float p) { lastPitch = p; }

    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

// A singleton that survives scene loads; a later duplicate removes itself, as the wallet and sound bank do.
class Keeper : public engine::Behaviour {
public:
    static inline engine::Ref<Keeper> instance;
    int value = 0;
    static void Describe(engine::TypeBuilder<Keeper>& t) { t.Field("value", &Keeper::value); }
    void Awake() override {
        if (instance && instance.get() != this) {
            // Returning here leaves the first instance in place and keeps the duplicate from being
            // marked to survive loads.
            Destroy(gameObject());
            return;
        }
        instance = this;
        world().DontDestroyOnLoad(gameObject());
    }
};

class Idle : public engine::Behaviour {
public:
    void Update() override {}
};

inline void RegisterTestTypes() {
    auto& r = engine::TypeRegistry::Global();
    // Makes repeated calls harmless, so each fixture can call this in its setup. One lookup is
    // enough because the three types are added together.
    if (r.Find("Recorder")) return;
    r.Add<Recorder>("Recorder");
    r.Add<Keeper>("Keeper");
    r.Add<Idle>("Idle");
}

}  // namespace testing_support
