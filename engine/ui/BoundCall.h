#pragma once
// An operation bound in data to a UI event: which object, optionally which of its components, the
// operation's name and an optional fixed argument. Without a fixed argument the event's own value (a
// slider's float, a toggle's bool) is passed.
//
//   {"target": {"ref": 12}, "component": "PauseMenu", "operation": "Resume"}
//   {"target": {"ref": 4}, "operation": "LoadLevel", "argument": 3}
//   {"component": "GameManager", "operation": "RestartScene"}
//
// Without a target the component type is looked up in the scene each time the event fires (an object active
// in the scene first, else an inactive one): a template's buttons can so reach the scene's one level manager,
// which lives in another file. The loader checks that the target (or the type) has such an operation and that
// it gets the argument it needs.
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

struct BoundCall {
    Ref<GameObject> target;
    std::string component;  // a registered type name; empty: every component of the target that has the operation
    std::string operation;
    Arg argument;           // monostate: none fixed
    bool findInScene = false;  // no target: the scene's component of the type `component`

    // Calls the operation; returns how many components received it (a missing target or operation is logged).
    int Invoke(const Arg& eventValue = {}) const;

    // Reads one binding; eventHasValue says whether the event supplies a value for operations that take one.
    static void Read(const json& j, BoundCall& out, FieldReader& r, bool eventHasValue);
};

}  // namespace engine
