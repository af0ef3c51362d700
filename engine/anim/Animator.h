#pragma once
// An animation state machine on an object: named float, bool, int and trigger parameters that game code sets,
// and the states, clips and transitions of a controller (assets/anim/<name>.json) that read them.
// The animator system advances every animator once a frame, after timed sequences and before LateUpdate:
// the current state's clip moves on by the frame's game time (its sprite frames, property tracks and events),
// then the first transition whose conditions hold (any-state transitions first) switches state; the triggers
// that transition used are consumed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
public:
    // --- data ---------------------------------------------------------------------------------------------
    AnimatorControllerRef controller;
    std::string startState;     // "" : the controller's default state
    float speed = 1;            // multiplies every state's speed
    bool unscaledTime = false;  // advance by real time (menus that move while the game is paused)

    static void Describe(TypeBuilder<Animator>& t);

    // --- parameters ---------------------------------------------------------------------------------------
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    float GetFloat(std::string_view name) const { return Find(floats_, name, 0.0f); }
    bool GetBool(std::string_view name) const { return Find(bools_, name, false); }
    int GetInteger(std::string_view name) const { return Find(ints_, name, 0); }
    bool IsTriggerSet(std::string_view name) const { return Find(triggers_, name, false); }

    // --- state machine ------------------------------------------------------------------------------------
    // Uses a controller built in code (tests) instead of the named one.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeController() const { return controller_.get(); }
    // Switches to a state now, from its start; false when there is no such state.
    bool Play(std::string_view state);
    // Back to the default state with the parameters at their defaults.
    void Rebind();
    // The current state ("" before the first update), its clip time in seconds and its normalised time
    // (1 = the end of the clip's first run; it keeps growing with loops).
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // One step of the state machine by dt seconds (the animator system calls this).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class V>
    static V Find(const std::map<std::string, V, std::less<>>& m, std::string_view name, V fallback) {
        auto it = m.find(name);
        return it == m.end() ? fallback : it->second;
    }
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;

private:
    struct Touched {
        PropertyTrack::Kind kind;
        std::string target, component;
        bool keep = false;      // position: the move stays when the state ends
        Vec2 offset{};          // position, scale (x, y) and rotation (x): the offset applied now
        Color defaultColor{};   // colour: the sprite's colour before the animation touched it
        bool defaultFlag = true;
        float defaultVolume = 1;  // volume: the source's volume before the animation touched it
    };

    bool EnsureController();
    void CheckType(std::string_view name, ParameterType used) const;
    void ResetParameters();
    int StartStateIndex();
    void Enter(int state);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    bool FireEvent(const AnimationClip& clip, const AnimationEvent& event);
    void ApplyPose(const AnimationClip& clip, float clipTime);
    void RestoreUntouched(const AnimationClip& next);
    void KeepMoves();
    void Restore(Touched& t);
    Touched& Touch(const PropertyTrack& track);
    GameObject* TargetObject(const std::string& path);
    // The sprite renderer of a target, as GetComponent finds it; looked up again only once the target's
    // components change (a pose sets a sprite every frame, and type tests cost).
    SpriteRenderer* SpriteOf(GameObject& target);
    bool ConditionHolds(const Condition& c) const;
    bool TryTransition(const Transition& t);
    bool StillRunning() const;

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    int entries_ = 0;  // counts state entries, so a round of events sees a switch made by one of them
    float time_ = 0;
    bool parametersReady_ = false;
    std::map<std::string, Touched> touched_;
    std::map<std::string, Ref<GameObject>, std::less<>> targets_;
    mutable std::map<std::string, bool, std::less<>> warned_;
    struct SpriteLookup {
        Ref<GameObject> target;
        uint32_t componentsVersion = 0;
        Ref<SpriteRenderer> sprite;  // null: the target had none
    };
    SpriteLookup spriteLookup_;
    // Where each of the controller's parameters keeps its value, by its place among them: transitions read
    // them every frame. A map's entries stay where they are until erased, and only Rebind erases (the
    // triggers), so the places are found again whenever the parameters are set up.
    std::vector<const void*> parameterPlaces_;
    void FindParameterPlaces();
    template <class V>
    V ValueOf(const Condition& c, const std::map<std::string, V, std::less<>>& m, V fallback) const;
};

}  // namespace engine
