/*
 * Loads the level's stored track once and replays it on a separate sprite driven by the level
 * clock. Start leaves track_ or sprite_ empty when the ghost is off or no usable track exists, and
 * LateUpdate then does nothing. Otherwise each frame derives position, facing, animation frame and
 * opacity from the clock alone, so the ghost pauses whenever the clock does.
 */
#include "game/flow/GhostRunner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameSettings.h"

namespace game {

void GhostRunner::Describe(engine::TypeBuilder<GhostRunner>& t) {
    t.Field("alpha", &GhostRunner::alpha).Field("tint", &GhostRunner::tint).Field("fadeTime", &GhostRunner::fadeTime);
}

void GhostRunner::Start() {
    if (!GameSettings::ShowGhost()) return;
    const auto& folder = engine::Services::dataFolder();
    const std::string level = world().scenes().activeSceneName();
    if (folder.empty() || !GhostTrack::IsLevelName(level)) return;
    track_ = GhostTrack::Load(GhostTrack::FileFor(folder, level));
    if (!track_) return;

    engine::GameObject* ghost = world().CreateObject("Ghost", gameObject());
    ghost->tag = "Ghost";  // touches nothing: no collider, so no contact ever names the tag
    auto* sprite = ghost->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(track_->sheet);
    // Drawn with the hero, just behind it.
    const auto* checkpoints = world().FindObjectOfType<CheckpointController>();
    const engine::GameObject* player = checkpoints ? checkpoints->playerObject() : nullptr;
    // Copying layer and scale keeps the ghost the hero's size; an order one lower puts it behind.
    // Without a hero sprite the defaults stay.
    if (const auto* hero = player ? player->GetComponent<engine::SpriteRenderer>() : nullptr) {
        sprite->sortingLayer = hero->sortingLayer;
        sprite->sortingOrder = hero->sortingOrder - 1;
        sprite->pixelsPerUnit = hero->pixelsPerUnit;
    }
    // Hidden until the first LateUpdate has placed it, so it never flashes at its creation point.
    sprite->SetEnabled(false);
    sprite_ = sprite;
}

void GhostRunner::LateUpdate() {
    if (!track_ || !sprite_) return;
    const GameManager* level = GameManager::current.get();
    const float clock = level ? level->totalGameTime : 0;
    // Before the clock starts the ghost waits where its run began.
    const GhostSample at = track_->At(std::max(clock, track_->samples.front().time)).value_or(track_->samples.front());
    const float past = clock - track_->samples.back().time;
    // Full until the last sample, then linear: with fadeTime 0.6, 0.3 s past the end gives 0.5,
    // and an alpha of 0.45 draws at 0.225. A fadeTime of 0 hides the ghost at once and avoids the
    // division.
    const float fade = past <= 0 ? 1 : fadeTime > 0 ? std::clamp(1 - past / fadeTime, 0.0f, 1.0f) : 0;
    sprite_->SetEnabled(fade > 0);
    sprite_->transform().SetPosition({at.x, at.y, 0});
    sprite_->flipX = at.flipX;
    sprite_->frame = at.frame;
    sprite_->color = {tint.r, tint.g, tint.b, alpha * fade};
}

engine::Vec2 GhostRunner::ghostPosition() const {
    return sprite_ ? sprite_->transform().position().xy() : engine::Vec2{};
}

}  // namespace game
