/*
 * Turns an operation binding from JSON into a BoundCall and later calls that operation by name on
 * live components. Read validates the JSON, fills the fields and checks the operation and its
 * argument against the type registry: at once when the component type is to be found in the scene,
 * in a deferred step when a target object is named. Invoke follows the same split through
 * findInScene and passes the fixed argument if there is one, else the event's value. Bad data
 * fails at its place while loading, whereas a receiver that is gone at run time gives a warning
 * and a count of 0.
 */
#include "engine/ui/BoundCall.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// An empty filter lets every component through; otherwise the type names must be equal, so a
// component whose type merely derives from the named one does not match.
bool Matches(const Component& c, const std::string& component) { return component.empty() || c.TypeName() == component; }

// Wording for the log, such as 'Resume' of PauseMenu, or just 'Resume' when the binding names no
// component.
std::string Describe(const BoundCall& call) {
    return "'" + call.operation + "'" + (call.component.empty() ? "" : " of " + call.component);
}

// The scene's component of a type, for a binding without a target: one on an object active in the scene, else
// one on an inactive object (a results menu that hides itself still takes its buttons' calls).
Component* FindInScene(const std::string& type) {
    World* world = World::Current();
    if (!world) return nullptr;
    // Keeps the first inactive match while the search goes on, since an active one may still
    // follow. With matches A (inactive), B (inactive) and C (active) the result is C; without C it
    // is A.
    Component* inactive = nullptr;
    for (GameObject* object : world->AllObjects()) {
        if (object->DestroyPending()) continue;
        for (const auto& c : object->components()) {
            if (c->DestroyPending() || c->TypeName() != type) continue;
            if (object->activeInHierarchy()) return c.get();
            if (!inactive) inactive = c.get();
        }
    }
    return inactive;
}

// Fails the place unless the operation takes what the binding gives it.
void CheckArgument(const OpInfo& op, const BoundCall& call, const DataPlace& place, bool eventHasValue) {
    const bool fixed = !std::holds_alternative<std::monostate>(call.argument);
    // Only a fixed argument is refused here. A value supplied by the event is no obstacle, so a
    // slider may be bound to an operation that takes nothing.
    if (op.kind == ArgKind::None && fixed) place.Fail("bound operation: '" + call.operation + "' takes no argument");
    if (op.kind != ArgKind::None && !fixed && !eventHasValue)
        place.Fail("bound operation: '" + call.operation + "' needs an argument");
    if (fixed && op.kind == ArgKind::String && !std::holds_alternative<std::string>(call.argument))
        place.Fail("bound operation: '" + call.operation + "' takes a string");
    // The kinds other than None and String share one test and accept whatever is not a string: 3,
    // 0.5 and true (stored as 1) all pass.
    if (fixed && op.kind != ArgKind::String && op.kind != ArgKind::None &&
        std::holds_alternative<std::string>(call.argument))
        place.Fail("bound operation: '" + call.operation + "' takes a number");
}
}  // namespace

int BoundCall::Invoke(const Arg& eventValue) const {
    if (findInScene) {
        Component* found = FindInScene(component);
        if (!found) {
            Log::Warning("UI event: no " + component + " in the scene for " + Describe(*this));
            return 0;
        }
        const Arg& arg = std::holds_alternative<std::monostate>(argument) ? eventValue : argument;
        return CallByName(*found, operation, arg) ? 1 : 0;
    }
    GameObject* object = target.get();
    if (!object || object->DestroyPending()) {
        Log::Warning("UI event: the target of " + Describe(*this) + " is gone");
        return 0;
    }
    const Arg& arg = std::holds_alternative<std::monostate>(argument) ? eventValue : argument;
    // A copy: an operation may add components to its object.
    std::vector<Component*> components;
    // The receivers are settled before the first call, so a component that an operation adds does
    // not get this event.
    for (const auto& c : object->components())
        if (!c->DestroyPending() && Matches(*c, component)) components.push_back(c.get());
    int received = 0;
    for (Component* c : components)
        if (CallByName(*c, operation, arg)) ++received;
    if (received == 0) Log::Warning("UI event: no component of '" + object->name + "' has the operation " + Describe(*this));
    return received;
}

void BoundCall::Read(const json& j, BoundCall& out, FieldReader& r, bool eventHasValue) {
    if (!j.is_object()) r.place.Fail("expected a bound operation {\"target\": {\"ref\": id}, \"operation\": name}");
    // Unknown keys fail so that a misspelt optional key is not silently dropped, which would leave
    // the binding to act without it.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            r.place.Fail("bound operation: unknown key '" + key + "'");
    if (!j.contains("operation") || !j["operation"].is_string() || j["operation"].get<std::string>().empty())
        r.place.Fail("bound operation: expected an operation name");
    // A null target counts as no target. Both need a component type, because it is then the only
    // clue to the receiver.
    out.findInScene = !j.contains("target") || j["target"].is_null();
    if (out.findInScene && !j.contains("component"))
        r.place.Fail("bound operation: no target; name one, or the component type to find in the scene");
    out.operation = j["operation"].get<std::string>();
    out.component.clear();
    if (j.contains("component")) {
        if (!j["component"].is_string()) r.place.Fail("bound operation: expected a component type name");
        out.component = j["component"].get<std::string>();
        if (!TypeRegistry::Global().Find(out.component))
            r.place.Fail("bound operation: unknown component type '" + out.component + "'");
    }
    // Cleared first, so that a null argument ends up like a missing one and the event's value is
    // used.
    out.argument = std::monostate{};
    if (j.contains("argument")) {
        const json& a = j["argument"];
        // Booleans are stored as the integers 1 and 0. A number that JsonToInt or JsonToFloat
        // rejects drops through to the is_number branch, which reports it as out of range.
        if (a.is_boolean()) out.argument = a.get<bool>() ? 1 : 0;
        else if (int whole = 0; a.is_number_integer() && JsonToInt(a, whole)) out.argument = whole;
        else if (float real = 0; a.is_number_float() && JsonToFloat(a, real)) out.argument = real;
        else if (a.is_number()) r.place.Fail("bound operation: the argument " + JsonExcerpt(a) + " is out of range");
        else if (a.is_string()) out.argument = a.get<std::string>();
        else if (!a.is_null()) r.place.Fail("bound operation: the argument must be a number, a string or true/false");
    }
    if (out.findInScene) {
        out.target = nullptr;
        // Find can be dereferenced without a test: in this branch a missing or unregistered
        // component type has already failed above.
        const OpInfo* op = TypeRegistry::Global().Find(out.component)->FindOp(out.operation);
        if (!op) r.place.Fail("bound operation: " + out.component + " has no operation '" + out.operation + "'");
        CheckArgument(*op, out, r.place, eventHasValue);
        return;
    }
    FieldCodec<Ref<GameObject>>::Read(j["target"], out.target, r);
    // Once the target exists: it must have the operation, and the operation its argument.
    const DataPlace place = r.place;
    // The lambda holds a reference to out, so the BoundCall must stay at the same address until
    // the deferred step has run. The place is copied, so a failure at that point still names this
    // binding.
    r.Defer([&out, place, eventHasValue] {
        GameObject* object = out.target.get();
        if (!object) return;
        const OpInfo* op = nullptr;
        for (const auto& c : object->components()) {
            if (!Matches(*c, out.component)) continue;
            if (const TypeInfo* type = TypeRegistry::Global().Of(*c))
                if ((op = type->FindOp(out.operation))) break;
        }
        // CheckArgument dereferences op right after this, which relies on Fail not returning.
        if (!op)
            place.Fail("bound operation: object '" + object->name + "' has no " +
                       (out.component.empty() ? "component with the operation '" + out.operation + "'"
                                              : "component " + out.component + " with the operation '" + out.operation + "'"));
        CheckArgument(*op, out, place, eventHasValue);
    });
}

}  // namespace engine
