#pragma once
// Tweens of UI objects' scale (and of any value), advanced after each frame's updates. Each tween counts game
// time (held by a time scale of 0) or, when asked, real time, so a pause menu can animate while the game is
// stopped. A completed tween lands exactly on its target and then calls its completion callback, which may
// start the next tween of a chain. A new scale tween of an object replaces the one it had; tweens of a
// destroyed object end without their callback.
//
//   Tweens::Of(world).TweenScale(*panel, {1, 1, 0}, 0.2f, Ease::OutBack, [panel] { ... });
//   Tweens::Of(world).TweenScale(*menu, {1, 1, 1}, 0.25f).SetUnscaledTime();
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Easing.h"

namespace engine {

class Tweens : public WorldSystem {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    explicit Tweens(World& world) : world_(world) {}
    // The world's tween system, added on first use when the world was built without one.
    static Tweens& Of(World& world);

    // A running tween, adjusted by chaining; every call does nothing once the tween has ended.
    class Handle {
    public:
        Handle() = default;
        Handle& SetEase(Ease ease);
        Handle& SetUnscaledTime(bool unscaled = true);
        Handle& SetDelay(float seconds);
        Handle& OnComplete(std::function<void()> callback);
        bool Running() const;
        void Cancel();
        int id() const { return id_; }

    private:
        friend class Tweens;
        Handle(Tweens* owner, int id) : owner_(owner), id_(id) {}
        Tweens* owner_ = nullptr;
        int id_ = 0;
    };

    Handle TweenScale(GameObject& object, Vec3 target, float seconds, Ease ease = kDefaultEase,
                      std::function<void()> onComplete = {});
    // A value from `from` to `to`, handed to onUpdate each frame; it belongs to `owner` (cancelled with it).
    Handle TweenValue(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate,
                      Ease ease = kDefaultEase, std::function<void()> onComplete = {});

    // Ends the object's tweens without their callbacks (or, with complete, puts them at their end and calls
    // them). Returns how many there were.
    int Cancel(GameObject& object, bool complete = false);
    bool Cancel(int id);
    bool IsTweening(const GameObject& object) const;
    int ActiveCount() const;

    void AfterUpdate(float dt) override;

private:
    enum class Kind { Scale, Value };
    struct Tween {
        int id = 0;
        Kind kind = Kind::Scale;
        Ref<GameObject> object;
        Vec3 from, to;
        float fromValue = 0, toValue = 0;
        float duration = 0, delay = 0;
        double elapsed = 0;  // in double: ten frames of 0.02 s make 0.2 s
        Ease ease = kDefaultEase;
        bool unscaled = false;
        bool started = false;
        bool finished = false;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };
    Tween* Find(int id);
    const Tween* Find(int id) const;
    Handle Add(Tween tween);
    void Apply(Tween& tween, float progress);
    void Begin(Tween& tween);

    World& world_;
    std::vector<Tween> tweens_;
    int nextId_ = 1;
};

}  // namespace engine
