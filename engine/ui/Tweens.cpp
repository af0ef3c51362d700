/*
 * Keeps the tweens in one list and steps them in AfterUpdate. Adding a tween gives it a fresh id,
 * and the Handle returned holds that id and not a pointer into the list, because the list may move
 * its entries. Cancelling, replacing and completing only set the finished flag, which lookups
 * treat as gone; AfterUpdate erases flagged entries after its loop, so indexes do not shift while
 * it runs.
 */
#include "engine/ui/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Tweens& Tweens::Of(World& world) {
    if (Tweens* t = world.GetSystem<Tweens>()) return *t;
    return world.AddSystem<Tweens>(world);
}

// --- handles ---------------------------------------------------------------------------------------------------

Tweens::Handle& Tweens::Handle::SetEase(Ease ease) {
    // owner_ is a raw pointer, so a handle must not be used after its Tweens is gone. A default
    // handle has no owner and does nothing.
    if (Tween* t = owner_ ? owner_->Find(id_) : nullptr) t->ease = ease;
    return *this;
}
Tweens::Handle& Tweens::Handle::SetUnscaledTime(bool unscaled) {
    if (Tween* t = owner_ ? owner_->Find(id_) : nullptr) t->unscaled = unscaled;
    return *this;
}
Tweens::Handle& Tweens::Handle::SetDelay(float seconds) {
    // AfterUpdate looks at the delay before anything else, so a delay set on a tween already under
    // way holds it at its current value and then lets it go on.
    if (Tween* t = owner_ ? owner_->Find(id_) : nullptr) t->delay = std::max(0.0f, seconds);
    return *this;
}
Tweens::Handle& Tweens::Handle::OnComplete(std::function<void()> callback) {
    if (Tween* t = owner_ ? owner_->Find(id_) : nullptr) t->onComplete = std::move(callback);
    return *this;
}
bool Tweens::Handle::Running() const { return owner_ && owner_->Find(id_); }
void Tweens::Handle::Cancel() {
    if (owner_) owner_->Cancel(id_);
}

// --- tweens ----------------------------------------------------------------------------------------------------

Tweens::Tween* Tweens::Find(int id) {
    for (Tween& t : tweens_)
        if (t.id == id && !t.finished) return &t;
    return nullptr;
}
const Tweens::Tween* Tweens::Find(int id) const { return const_cast<Tweens*>(this)->Find(id); }

Tweens::Handle Tweens::Add(Tween tween) {
    tween.id = nextId_++;
    // A negative duration becomes 0, and a tween of 0 seconds reaches progress 1 in its first step
    // without dividing by the duration.
    tween.duration = std::max(0.0f, tween.duration);
    const int id = tween.id;
    tweens_.push_back(std::move(tween));
    return Handle(this, id);
}

Tweens::Handle Tweens::TweenScale(GameObject& object, Vec3 target, float seconds, Ease ease,
                                  std::function<void()> onComplete) {
    // The replaced tween ends without its callback. The new one reads its start scale in Begin, so
    // it carries on from wherever the old one left the object.
    for (Tween& t : tweens_)
        if (t.kind == Kind::Scale && t.object.get() == &object) t.finished = true;  // the latest one wins
    Tween tween;
    tween.kind = Kind::Scale;
    tween.object = &object;
    tween.to = target;
    tween.duration = seconds;
    tween.ease = ease;
    tween.onComplete = std::move(onComplete);
    return Add(std::move(tween));
}

Tweens::Handle Tweens::TweenValue(GameObject& owner, float from, float to, float seconds,
                                  std::function<void(float)> onUpdate, Ease ease, std::function<void()> onComplete) {
    Tween tween;
    tween.kind = Kind::Value;
    tween.object = &owner;
    tween.fromValue = from;
    tween.toValue = to;
    tween.duration = seconds;
    tween.ease = ease;
    tween.onUpdate = std::move(onUpdate);
    tween.onComplete = std::move(onComplete);
    return Add(std::move(tween));
}

int Tweens::Cancel(GameObject& object, bool complete) {
    int count = 0;
    std::vector<std::function<void()>> callbacks;
    for (Tween& t : tweens_) {
        if (t.finished || t.object.get() != &object) continue;
        // Flagged before Apply, so an onUpdate that cancels the same object again does not count
        // or complete this tween twice.
        t.finished = true;
        ++count;
        if (complete) {
            // A tween that has not had its first step, for instance one still in its delay, has no
            // start scale yet.
            if (!t.started) Begin(t);
            Apply(t, 1);
            if (t.onComplete) callbacks.push_back(std::move(t.onComplete));
        }
    }
    // Run after the loop, since a completion callback that starts a tween would push to tweens_ in
    // the middle of the iteration.
    for (auto& callback : callbacks) callback();
    return count;
}

bool Tweens::Cancel(int id) {
    Tween* t = Find(id);
    if (!t) return false;
    // The value stays where the last step left it, and onComplete is not called.
    t->finished = true;
    return true;
}

bool Tweens::IsTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.finished && t.object.get() == &object; });
}

int Tweens::ActiveCount() const {
    // An entry whose object is gone may not be flagged until the next AfterUpdate, so the object
    // is checked too.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.finished && t.object; }));
}

// Reads the start scale at the first step after the delay, not when the tween was made, so a scale
// changed during the delay is the one it starts from.
void Tweens::Begin(Tween& tween) {
    tween.started = true;
    if (tween.kind == Kind::Scale)
        if (GameObject* o = tween.object.get()) tween.from = o->transform.localScale;
}

void Tweens::Apply(Tween& tween, float progress) {
    // The end skips the easing function, so its rounding cannot leave the value short of the
    // target. Before that, an eased 0.75 between 1 and 3 gives 2.5.
    const float eased = progress >= 1 ? 1.0f : Evaluate(tween.ease, progress);
    if (tween.kind == Kind::Scale) {
        if (GameObject* o = tween.object.get())
            o->transform.localScale = tween.from + (tween.to - tween.from) * eased;
    } else if (tween.onUpdate) {
        tween.onUpdate(tween.fromValue + (tween.toValue - tween.fromValue) * eased);
    }
}

void Tweens::AfterUpdate(float dt) {
    const float unscaledDt = world_.time().unscaledDeltaTime;
    // By index: a completion callback may start new tweens, which wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tweens_[i].finished) continue;
        if (!tweens_[i].object || tweens_[i].object->DestroyPending()) {
            tweens_[i].finished = true;
            continue;
        }
        float step = tweens_[i].unscaled ? unscaledDt : dt;
        if (tweens_[i].delay > 0) {
            // Only the part of the step left over from the delay moves the tween. With a delay of
            // 0.03 and steps of 0.02, the first step leaves 0.01 to wait, and the second uses that
            // up and advances the tween by 0.01.
            const float wait = std::min(step, tweens_[i].delay);
            tweens_[i].delay -= wait;
            step -= wait;
            if (tweens_[i].delay > 0) continue;
        }
        if (!tweens_[i].started) Begin(tweens_[i]);
        tweens_[i].elapsed += step;
        // Within a microsecond of the end is the end: frame times are floats.
        const double left = tweens_[i].duration - tweens_[i].elapsed;
        const float progress = left <= 1e-6 ? 1.0f : static_cast<float>(tweens_[i].elapsed / tweens_[i].duration);
        Apply(tweens_[i], progress);
        if (progress >= 1) {
            // Flagged before the callback, which therefore sees this tween as ended and may start
            // another on the same object.
            tweens_[i].finished = true;
            // Moved to a local because a push that reallocates tweens_ would destroy the stored
            // function while it runs.
            if (auto callback = std::move(tweens_[i].onComplete)) callback();  // may push to tweens_
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}

}  // namespace engine
