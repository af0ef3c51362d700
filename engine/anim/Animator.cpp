/*
 * Plays the states of an animator controller on a game object. Advance moves the clip time on,
 * fires the events it passed, writes the pose and then tries transitions, at most one a step; a
 * transition and Play both go through Enter. Parameters live in maps by name, with direct pointers
 * to the declared ones for quick condition checks. What a clip changes is recorded in touched_, so
 * that it can be undone when a later state does not animate it. Events and flag changes can run
 * other code, so the step checks afterwards whether it may go on.
 */
#include "engine/anim/Animator.h"

#include "engine/audio/AudioSourceComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("startState", &Animator::startState)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Op("Rebind", &Animator::Rebind);
}

// --- parameters ----------------------------------------------------------------------------------------------

void Animator::CheckType(std::string_view name, ParameterType used) const {
    if (!controller_) return;
    const ParameterDef* p = controller_->FindParameter(name);
    if (!p || p->type == used) return;
    const std::string key = "type:" + std::string(name);
    if (warned_.count(key)) return;
    warned_[key] = true;
    Log::Warning(controller_->file + ": parameter '" + std::string(name) + "' is set with the wrong type on '" +
                 (gameObject() ? gameObject()->name : std::string("?")) + "'");
}

// The value is stored whatever CheckType finds, so the setters also work before a controller is
// loaded. Assigning to an existing entry leaves its map node where it is, which keeps the pointers
// in parameterPlaces_ usable.
void Animator::SetFloat(std::string_view name, float value) {
    CheckType(name, ParameterType::Float);
    floats_[std::string(name)] = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    CheckType(name, ParameterType::Bool);
    bools_[std::string(name)] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    CheckType(name, ParameterType::Int);
    ints_[std::string(name)] = value;
}
void Animator::SetTrigger(std::string_view name) {
    CheckType(name, ParameterType::Trigger);
    triggers_[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }

// Writes a default for every declared parameter, which also creates its map entry;
// FindParameterPlaces needs those entries to exist. Undeclared names are left alone.
void Animator::ResetParameters() {
    if (!controller_) return;
    for (const ParameterDef& p : controller_->parameters) {
        switch (p.type) {
            case ParameterType::Float: floats_[p.name] = p.defaultValue; break;
            case ParameterType::Int: ints_[p.name] = static_cast<int>(p.defaultValue); break;
            case ParameterType::Bool: bools_[p.name] = p.defaultValue != 0; break;
            case ParameterType::Trigger: triggers_[p.name] = false; break;
        }
    }
}

// --- set-up --------------------------------------------------------------------------------------------------

void Animator::Awake() { EnsureController(); }

void Animator::OnEnable() {
    if (auto* system = world().GetSystem<AnimatorSystem>()) system->Add(*this);
    // An animator switched back on starts again from its default state, as a freshly created one does.
    state_ = -1;
}

void Animator::OnDisable() {
    if (auto* system = world().GetSystem<AnimatorSystem>()) system->Remove(*this);
}

// Loads the controller by name on first need and prepares the parameters once for it; later calls
// return quickly. After a failed load each call tries again, but the error is logged once.
bool Animator::EnsureController() {
    if (!controller_ && !controller.empty()) {
        try {
            controller_ = AnimationLibrary::Global().Get(controller.name);
        } catch (const LoadError& e) {
            if (!warned_.count("load")) Log::Error(std::string("Animator: ") + e.what());
            warned_["load"] = true;
            return false;
        }
    }
    if (controller_ && !parametersReady_) {
        // Values set in code before the controller was known win over the defaults.
        auto floats = floats_;
        auto bools = bools_;
        auto ints = ints_;
        auto triggers = triggers_;
        // This overwrites every declared parameter, which is why the four maps are copied first
        // and written back afterwards.
        ResetParameters();
        for (auto& [k, v] : floats) floats_[k] = v;
        for (auto& [k, v] : bools) bools_[k] = v;
        for (auto& [k, v] : ints) ints_[k] = v;
        for (auto& [k, v] : triggers) triggers_[k] = v;
        parametersReady_ = true;
        FindParameterPlaces();
    }
    return controller_ != nullptr;
}

// Swaps the controller while keeping the parameter values: clearing parametersReady_ makes
// EnsureController lay the current values over the new defaults. The state index belongs to the
// old controller, so it is dropped too.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    parameterPlaces_.clear();  // they were the old controller's
    controller_ = std::move(c);
    controller.name = controller_ ? controller_->name : "";
    parametersReady_ = false;
    state_ = -1;
    EnsureController();
}

void Animator::Rebind() {
    if (!EnsureController()) return;
    // The offsets to take back are held in touched_, so restoring comes before the clear;
    // otherwise they would stay in the transforms for good.
    for (auto& [key, t] : touched_) Restore(t);
    touched_.clear();
    // Clearing frees the nodes that parameterPlaces_ points to. The pointers must be gathered
    // again below, before a condition is read.
    triggers_.clear();
    ResetParameters();
    FindParameterPlaces();
    state_ = -1;
}

// Gathers one pointer per declared parameter, in declaration order, so that a condition's
// parameterIndex can be used directly. It has to run again after entries are erased from the maps.
void Animator::FindParameterPlaces() {
    parameterPlaces_.clear();
    if (!controller_) return;
    auto place = [](const auto& values, const std::string& name) -> const void* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    };
    for (const ParameterDef& p : controller_->parameters) {
        switch (p.type) {
            case ParameterType::Float: parameterPlaces_.push_back(place(floats_, p.name)); break;
            case ParameterType::Int: parameterPlaces_.push_back(place(ints_, p.name)); break;
            case ParameterType::Bool: parameterPlaces_.push_back(place(bools_, p.name)); break;
            case ParameterType::Trigger: parameterPlaces_.push_back(place(triggers_, p.name)); break;
        }
    }
}

// Reads a condition's value through its stored pointer, or by name when the index is negative, out
// of range or has no entry. The cast is right only while the condition's type matches the type of
// the parameter at that index.
template <class V>
V Animator::ValueOf(const Condition& c, const std::map<std::string, V, std::less<>>& m, V fallback) const {
    const size_t index = static_cast<size_t>(c.parameterIndex);
    if (c.parameterIndex >= 0 && index < parameterPlaces_.size() && parameterPlaces_[index])
        return *static_cast<const V*>(parameterPlaces_[index]);
    return Find(m, c.parameter, fallback);
}

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(controller_->states[static_cast<size_t>(state_)].clip)];
    // Laps are counted, since time_ is not wrapped: 5 s into a 2 s clip gives 2.5. A clip without
    // length counts as finished, so an exit time of up to 1 does not block it.
    return clip.length > 0 ? time_ / clip.length : 1.0f;
}

// Needs a loaded controller. An unknown start state is reported once and replaced by the default
// state.
int Animator::StartStateIndex() {
    if (startState.empty()) return controller_->defaultState;
    const int index = controller_->FindState(startState);
    if (index >= 0) return index;
    if (!warned_.count("start")) {
        warned_["start"] = true;
        Log::Error(controller_->file + ": '" + gameObject()->name + "' starts in state '" + startState +
                   "', which the controller does not have; it starts in its default state");
    }
    return controller_->defaultState;
}

bool Animator::Play(std::string_view state) {
    if (!EnsureController()) return false;
    const int index = controller_->FindState(state);
    if (index < 0) {
        Log::Warning(controller_->file + ": Play: no state named '" + std::string(state) + "'");
        return false;
    }
    // Playing the state that is already current restarts it from time 0.
    Enter(index);
    return true;
}

// --- the step ------------------------------------------------------------------------------------------------

bool Animator::StillRunning() const {
    return Alive() && !DestroyPending() && isActiveAndEnabled() && !gameObject()->DestroyPending();
}

void Animator::Advance(float dt) {
    if (!EnsureController() || controller_->states.empty()) return;
    if (state_ < 0) {
        // Entering shows the pose at time 0 and fires the events there; the step's dt is then
        // applied to the new state as well.
        Enter(StartStateIndex());
        if (!StillRunning()) return;
    }
    const AnimatorState& state = controller_->states[static_cast<size_t>(state_)];
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(state.clip)];
    // Entries are counted because the state index alone would not show that an event re-entered
    // the same state.
    const int entry = entries_;
    const float before = time_;
    // A negative speed holds the clip still instead of running it backwards, so the range given to
    // FireEvents never reverses.
    time_ += std::max(0.0f, dt * speed * state.speed);
    FireEvents(clip, before, time_, false);
    if (!StillRunning() || entries_ != entry) return;  // an event switched the state or the object off
    ApplyPose(clip, time_);

    // Transitions from any state come before the state's own, and the first one that passes ends
    // the step, so the order in the controller is the priority.
    for (int ti : controller_->anyStateTransitions)
        if (TryTransition(controller_->transitions[static_cast<size_t>(ti)])) return;
    for (int ti : controller_->states[static_cast<size_t>(state_)].transitions)
        if (TryTransition(controller_->transitions[static_cast<size_t>(ti)])) return;
}

bool Animator::ConditionHolds(const Condition& c) const {
    switch (c.type) {
        // A trigger holds while it is set, whatever the mode; TryTransition resets it when the
        // transition is taken.
        case ParameterType::Trigger: return ValueOf(c, triggers_, false);
        // If wants true; any other mode wants false.
        case ParameterType::Bool: return ValueOf(c, bools_, false) == (c.mode == ConditionMode::If);
        case ParameterType::Float: {
            const float v = ValueOf(c, floats_, 0.0f);
            // A value equal to the threshold satisfies neither comparison. Modes other than
            // Greater are treated as Less.
            return c.mode == ConditionMode::Greater ? v > c.threshold : v < c.threshold;
        }
        case ParameterType::Int: {
            const int v = ValueOf(c, ints_, 0);
            // The fraction is cut off, so a threshold of 2.7 compares as 2.
            const int threshold = static_cast<int>(c.threshold);
            switch (c.mode) {
                case ConditionMode::Greater: return v > threshold;
                case ConditionMode::Less: return v < threshold;
                case ConditionMode::Equals: return v == threshold;
                case ConditionMode::NotEqual: return v != threshold;
                default: return false;
            }
        }
    }
    return false;
}

bool Animator::TryTransition(const Transition& t) {
    // A negative from marks a transition from any state. Without this test, one whose conditions
    // stay true would restart its own target on every step.
    if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
    if (std::find(t.except.begin(), t.except.end(), state_) != t.except.end()) return false;
    // The time includes past laps, so on a looping clip an exit time of 0.5 holds from the middle
    // of the first lap onwards, not just in the second half of each lap.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const Condition& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    // Triggers are used up only once every condition has held, so a failed attempt leaves them set
    // for a later step. Resetting them before Enter lets an event of the new state set the same
    // trigger again.
    for (const Condition& c : t.conditions)
        if (c.type == ParameterType::Trigger) triggers_[c.parameter] = false;
    Enter(t.to);
    return true;
}

// Switches to a state, in an order that matters: properties left by the old state are settled
// before the new pose is written, and the entry is counted before events fire, so that a round of
// events interrupted by this call notices it.
void Animator::Enter(int state) {
    const AnimationClip& next =
        controller_->clips[static_cast<size_t>(controller_->states[static_cast<size_t>(state)].clip)];
    KeepMoves();
    RestoreUntouched(next);
    ++entries_;
    state_ = state;
    time_ = 0;
    ApplyPose(next, 0);
    // The empty range from 0 to 0 with its start included fires just the events at time 0, which
    // Advance's half-open range would miss.
    FireEvents(next, 0, 0, true);
}

// --- events --------------------------------------------------------------------------------------------------

// Fires the events the clip time passed over, in (from, to]; includeFrom adds events at exactly `from`.
// A looping clip fires its events again on every lap.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return;
    const int entry = entries_;
    auto fireRange = [&](float a, float b, bool withA) {
        for (const AnimationEvent& e : clip.events) {
            // Stopping here relies on the events being sorted by time.
            if (e.time > b) break;
            if (e.time < a || (e.time == a && !withA)) continue;
            // An event that switched the object off or the state over ends this clip's round.
            if (!FireEvent(clip, e) || entries_ != entry) return false;
        }
        return true;
    };
    if (!clip.loop || clip.length <= 1e-4f) {
        // A clip that does not loop stops at its length: the step that reaches the end fires an
        // event placed there, and later steps start at or past the end and return.
        const float end = clip.loop ? to : std::min(to, clip.length);
        if (from > end || (from == end && !includeFrom)) return;
        fireRange(from, end, includeFrom);
        return;
    }
    // Laps of a looping clip: the rest of the current one, whole ones, then the start of the last.
    double lapStart = std::floor(from / clip.length) * clip.length;
    float a = from - static_cast<float>(lapStart);
    bool withA = includeFrom;
    // One call covers at most 64 laps, which bounds the work when a very short clip meets a long
    // step; events of further laps are dropped.
    for (int guard = 0; guard < 64; ++guard) {
        const float lapEnd = static_cast<float>(std::min<double>(to - lapStart, clip.length));
        if (!fireRange(a, lapEnd, withA)) return;
        lapStart += clip.length;
        // Landing exactly on a lap's end runs one more round for time 0 of the next lap. The next
        // call starts there with its start excluded, so those events do not fire twice.
        if (lapStart > to) return;
        a = 0;
        withA = true;
    }
}

// Calls the operation on every component of the object that has it, not just the first. Returns
// false when the calls left this animator unable to go on.
bool Animator::FireEvent(const AnimationClip& clip, const AnimationEvent& event) {
    GameObject* owner = gameObject();
    int received = 0;
    // Components added or removed by a call are not visited in this round.
    std::vector<Ref<Component>> components;
    for (const auto& c : owner->components()) components.emplace_back(c.get());
    // Each reference is tested just before its call, because an earlier receiver may have
    // destroyed a later one.
    for (Ref<Component>& c : components)
        if (c && !c->DestroyPending() && CallByName(*c, event.operation, event.argument)) ++received;
    if (received == 0) {
        const std::string key = "event:" + clip.name + ":" + event.operation;
        if (!warned_.count(key)) {
            warned_[key] = true;
            Log::Warning(controller_->file + ": clip '" + clip.name + "': event '" + event.operation + "' at " +
                         std::to_string(event.time) + " s: no component of '" + owner->name + "' has that operation");
        }
    }
    return StillRunning();
}

// --- properties ----------------------------------------------------------------------------------------------

GameObject* Animator::TargetObject(const std::string& path) {
    if (path.empty()) return gameObject();
    if (auto it = targets_.find(path); it != targets_.end() && it->second) return it->second.get();
    Transform* t = &gameObject()->transform;
    size_t start = 0;
    while (t && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!t) {
        const std::string key = "target:" + path;
        if (!warned_.count(key)) {
            warned_[key] = true;
            Log::Warning(controller_->file + ": '" + gameObject()->name + "' has no child '" + path + "' to animate");
        }
        return nullptr;
    }
    targets_[path] = t->gameObject();
    return t->gameObject();
}

namespace {
// A colour track tints a world sprite, else the interface graphic on the target.
bool ReadColor(GameObject& target, Color& out) {
    if (auto* sr = target.GetComponent<SpriteRenderer>()) {
        out = sr->color;
        return true;
    }
    if (auto* graphic = target.GetComponent<UIGraphic>()) {
        out = graphic->color;
        return true;
    }
    return false;
}
void WriteColor(GameObject& target, Color c) {
    if (auto* sr = target.GetComponent<SpriteRenderer>()) sr->color = c;
    else if (auto* graphic = target.GetComponent<UIGraphic>()) graphic->SetColor(c);
}
// Names a property for touched_. The plus sign separates moves that are kept from those that are
// undone: "0+|Body|" and "0|Body|" track their offsets apart.
std::string TouchKey(PropertyTrack::Kind kind, const std::string& target, const std::string& component,
                     bool keep = false) {
    return std::to_string(static_cast<int>(kind)) + (keep ? "+" : "") + "|" + target + "|" + component;
}
std::string TouchKey(const PropertyTrack& track) {
    return TouchKey(track.kind, track.target, track.component, track.keep);
}
Component* FindComponentByType(GameObject& object, const std::string& typeName) {
    for (const auto& c : object.components())
        if (!c->DestroyPending() && c->TypeName() == typeName) return c.get();
    return nullptr;
}
}  // namespace

// Returns the record of a property, noting its present value the first time. It must therefore run
// before the property is written, or the animated value would be taken for the original. Position,
// Rotation and Scale store no original, since they are undone by subtracting their offset.
Animator::Touched& Animator::Touch(const PropertyTrack& track) {
    const std::string key = TouchKey(track);
    auto it = touched_.find(key);
    if (it != touched_.end()) return it->second;
    Touched t{track.kind, track.target, track.component, track.keep};
    if (GameObject* target = TargetObject(track.target)) {
        if (track.kind == PropertyTrack::Kind::Color) ReadColor(*target, t.defaultColor);
        if (track.kind == PropertyTrack::Kind::Active) t.defaultFlag = target->activeSelf();
        if (track.kind == PropertyTrack::Kind::Enabled)
            if (Component* c = FindComponentByType(*target, track.component)) t.defaultFlag = c->enabled();
        if (track.kind == PropertyTrack::Kind::Volume)
            if (auto* source = target->GetComponent<AudioSourceComponent>()) t.defaultVolume = source->GetVolume();
    }
    return touched_.emplace(key, t).first->second;
}

// Moves that keep what they did are left where the state that ends put them: the next state moves on from
// there.
void Animator::KeepMoves() {
    for (auto it = touched_.begin(); it != touched_.end();)
        it = it->second.keep ? touched_.erase(it) : std::next(it);
}

// Properties the previous state animated and the next one does not go back to how they were.
void Animator::RestoreUntouched(const AnimationClip& next) {
    for (auto it = touched_.begin(); it != touched_.end();) {
        bool kept = false;
        for (const PropertyTrack& track : next.tracks)
            if (TouchKey(track) == it->first) kept = true;
        if (kept) {
            ++it;
        } else {
            Restore(it->second);
            it = touched_.erase(it);
        }
    }
}

// Undoes one record. Offsets are subtracted rather than an old position written back, so other
// movement survives: from 5, a clip offset of 2 and a push of 1 give 8, and restoring gives 6.
void Animator::Restore(Touched& t) {
    GameObject* target = TargetObject(t.target);
    if (!target) return;
    switch (t.kind) {
        case PropertyTrack::Kind::Position:
            if (!t.keep) target->transform.localPosition -= Vec3(t.offset);
            t.offset = {};
            break;
        case PropertyTrack::Kind::Rotation:
            target->transform.localEulerAngles.z -= t.offset.x;
            t.offset = {};
            break;
        case PropertyTrack::Kind::Scale:
            target->transform.localScale.x -= t.offset.x;
            target->transform.localScale.y -= t.offset.y;
            t.offset = {};
            break;
        case PropertyTrack::Kind::Color: WriteColor(*target, t.defaultColor); break;
        case PropertyTrack::Kind::Active: target->SetActive(t.defaultFlag); break;
        case PropertyTrack::Kind::Enabled:
            if (Component* c = FindComponentByType(*target, t.component)) c->SetEnabled(t.defaultFlag);
            break;
        case PropertyTrack::Kind::Volume:
            if (auto* source = target->GetComponent<AudioSourceComponent>()) source->SetVolume(t.defaultVolume);
            break;
    }
}

// Remembers the sprite renderer of the last target, including the lack of one, to avoid a
// component search each step. A change in the object's components version or a pending destruction
// makes it look again.
SpriteRenderer* Animator::SpriteOf(GameObject& target) {
    SpriteLookup& known = spriteLookup_;
    // A component whose destruction is pending is skipped by GetComponent; one pending earlier stays so.
    const bool stale = known.target != &target || known.componentsVersion != target.componentsVersion() ||
                       (known.sprite && known.sprite->DestroyPending());
    if (stale) {
        known.target = &target;
        known.componentsVersion = target.componentsVersion();
        known.sprite = target.GetComponent<SpriteRenderer>();
    }
    return known.sprite.get();
}

// Writes the clip's state at a time onto the targets. The time may run past the clip's length;
// each part wraps or clamps it for itself.
void Animator::ApplyPose(const AnimationClip& clip, float time) {
    if (clip.hasSprite) {
        if (GameObject* target = TargetObject(clip.sprite.target))
            if (auto* sr = SpriteOf(*target)) {
                if (sr->sprite.name != clip.sprite.sheet) sr->SetSprite(clip.sprite.sheet);
                // FrameAt takes the unwrapped time and wraps by the number of frames, so four
                // frames at 10 per second repeat every 0.4 s whatever the clip's length.
                sr->frame = clip.sprite.FrameAt(time, clip.loop);
            }
    }
    if (clip.tracks.empty()) return;
    float clipTime = time;
    if (clip.loop && clip.length > 1e-4f) clipTime = std::fmod(time, clip.length);
    else clipTime = std::min(time, clip.length);
    for (const PropertyTrack& track : clip.tracks) {
        GameObject* target = TargetObject(track.target);
        if (!target) continue;
        Touched& touched = Touch(track);
        switch (track.kind) {
            case PropertyTrack::Kind::Position: {
                Vec2 offset{track.channels[0].Evaluate(clipTime), track.channels[1].Evaluate(clipTime)};
                if (track.keep && clip.loop && clip.length > 1e-4f) {
                    // Every lap done so far adds the clip's whole move.
                    const float laps = std::floor(time / clip.length);
                    // For a move of 3 per 1 s lap along a straight line, time 2.5 gives 1.5 + 2 *
                    // 3 = 7.5. Without the laps the target would jump back at each wrap.
                    offset += laps * Vec2{track.channels[0].Evaluate(clip.length) - track.channels[0].Evaluate(0),
                                          track.channels[1].Evaluate(clip.length) - track.channels[1].Evaluate(0)};
                }
                // Adding just the change since the last pose lets the clip share the position with
                // other code that moves the target.
                target->transform.localPosition += Vec3(offset - touched.offset);
                touched.offset = offset;
                break;
            }
            case PropertyTrack::Kind::Rotation: {
                const float degrees = track.channels[0].Evaluate(clipTime);
                target->transform.localEulerAngles.z += degrees - touched.offset.x;
                // The angle is stored in the x of the offset, where Restore reads it.
                touched.offset = {degrees, 0};
                break;
            }
            case PropertyTrack::Kind::Scale: {
                const Vec2 offset{track.channels[0].Evaluate(clipTime), track.channels[1].Evaluate(clipTime)};
                target->transform.localScale.x += offset.x - touched.offset.x;
                target->transform.localScale.y += offset.y - touched.offset.y;
                touched.offset = offset;
                break;
            }
            case PropertyTrack::Kind::Color:
                WriteColor(*target, {track.channels[0].Evaluate(clipTime), track.channels[1].Evaluate(clipTime),
                                     track.channels[2].Evaluate(clipTime), track.channels[3].Evaluate(clipTime)});
                break;
            case PropertyTrack::Kind::Active: {
                // A straight curve from 0 to 1 over one second switches on at 0.5 s. The flag is
                // written only when it differs, so a steady value does not call SetActive each
                // step.
                const bool on = track.channels[0].Evaluate(clipTime) >= 0.5f;
                if (target->activeSelf() != on) target->SetActive(on);
                break;
            }
            case PropertyTrack::Kind::Enabled: {
                const bool on = track.channels[0].Evaluate(clipTime) >= 0.5f;
                if (Component* c = FindComponentByType(*target, track.component); c && c->enabled() != on)
                    c->SetEnabled(on);
                break;
            }
            case PropertyTrack::Kind::Volume:
                if (auto* source = target->GetComponent<AudioSourceComponent>())
                    source->SetVolume(track.channels[0].Evaluate(clipTime));
                break;
        }
        // Switching a flag may have turned off this animator or its object; the remaining tracks
        // are then left unwritten.
        if (!StillRunning()) return;
    }
}

}  // namespace engine
