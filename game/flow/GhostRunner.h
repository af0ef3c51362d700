#pragma once
// Shows the ghost of the level's best run: a translucent copy of the hero that runs the stored path in step with
// the level clock, beside the player. It waits at the start until the clock starts and fades out where the best
// run ended. Shown while the "ShowGhost" setting is on (the default) and the level has a stored best run.
#include <optional>

#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GhostTrack.h"

namespace game {

class GhostRunner : public engine::Behaviour {
public:
    float alpha = 0.45f;                             // how see-through the ghost is
    engine::Color tint{0.65f, 0.85f, 1.0f, 1.0f};    // a cool tint sets it apart from the hero
    float fadeTime = 0.6f;                           // seconds to fade out after the best run's last step

    static void Describe(engine::TypeBuilder<GhostRunner>& t);

    void Start() override;
    void LateUpdate() override;

    bool showing() const { return sprite_ && sprite_->enabled(); }
    engine::Vec2 ghostPosition() const;

private:
    std::optional<GhostTrack> track_;
    engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace game
