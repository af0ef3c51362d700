/*
 * Passes the music role from scene to scene: a new object either hands its scene to the music
 * already playing or takes over as current, and Update then moves level_ towards 0 or 1.
 */
#include "game/audio/LevelMusic.h"

#include <algorithm>

#include "engine/core/World.h"

namespace game {

bool LevelMusic::SameMusicAs(const LevelMusic& other) const {
    return music && other.music && music->clip == other.music->clip;
}

void LevelMusic::Awake() {
    engine::Transform* parent = gameObject()->transform.parent();
    engine::GameObject* scene = parent ? parent->gameObject() : gameObject();
    // The same music is playing already (a restart, the next level of the chapter): it plays on for this scene.
    if (current && current.get() != this && !current->leaving_ && SameMusicAs(*current)) {
        // Without this the playing music would start leaving as soon as the previous scene's
        // object was gone.
        current->wantedBy_ = scene;
        Destroy(gameObject());
        return;
    }
    if (current && current.get() != this) current->Leave();
    current = this;
    wantedBy_ = scene;
    if (parent) {
        gameObject()->transform.SetParent(nullptr);
        world().DontDestroyOnLoad(gameObject());
    }
}

void LevelMusic::Start() {
    if (!music || current.get() != this) return;
    music->SetVolume(0);
    music->Play();
}

void LevelMusic::Update() {
    if (!leaving_ && !wantedBy_) Leave();
    const float dt = world().time().unscaledDeltaTime;
    if (leaving_) {
        // With fadeOutSeconds at 2, a frame of 0.5 seconds lowers level_ by 0.25. A duration of
        // zero or less skips the division and ends the fade at once.
        level_ = fadeOutSeconds > 0 ? std::max(0.0f, level_ - dt / fadeOutSeconds) : 0.0f;
        if (level_ <= 0) Destroy(gameObject());
    } else if (level_ < 1) {
        level_ = fadeInSeconds > 0 ? std::min(1.0f, level_ + dt / fadeInSeconds) : 1.0f;
    }
    if (music) music->SetVolume(volume * level_);
}

void LevelMusic::Leave() {
    if (leaving_) return;
    leaving_ = true;
    if (current.get() == this) current = nullptr;
}

}  // namespace game
