#pragma once
// The data of an animation state machine: parameters, clips, states and transitions, read from
// assets/anim/<name>.json (the format is described in docs/animation.md).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct Condition {
    std::string parameter;
    int parameterIndex = -1;  // its place in the controller's parameters
    ParameterType type = ParameterType::Float;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;  // all must hold
    std::optional<float> exitTime;      // normalised time of the source state that must have passed
    bool canTransitionToSelf = false;   // any-state transitions only
    std::vector<int> except;            // any-state transitions: states they are not taken from
    std::string label;                  // "transition 3 (idle -> run)", for messages
};

struct AnimatorState {
    std::string name;
    int clip = 0;
    float speed = 1;
    std::vector<int> transitions;  // indices into the controller's transitions, in the file's order
};

class AnimatorController {
public:
    std::string name;
    std::string file;
    std::vector<ParameterDef> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<Transition> transitions;
    std::vector<int> anyStateTransitions;  // checked before the current state's own
    int defaultState = 0;

    int FindState(std::string_view state) const;
    const ParameterDef* FindParameter(std::string_view parameter) const;

    // Reads a controller description; file names the data in messages. Throws LoadError naming the file and
    // the state, clip or transition at fault.
    static std::shared_ptr<const AnimatorController> Parse(const json& description, const std::string& name,
                                                           const std::string& file);
};

// Loads controllers once per process from assets/anim/<name>.json (then from roots that code adds).
class AnimationLibrary {
public:
    static AnimationLibrary& Global();
    // Throws LoadError.
    std::shared_ptr<const AnimatorController> Get(const std::string& name);
    void Add(std::shared_ptr<const AnimatorController> controller);
    void AddSearchRoot(const std::string& directory);

private:
    std::string Locate(const std::string& relative) const;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::vector<std::string> roots_;
};

// A controller named by data, checked when the field is read.
struct AnimatorControllerRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    static void Read(const json& j, AnimatorControllerRef& out, FieldReader& r);
};

}  // namespace engine
