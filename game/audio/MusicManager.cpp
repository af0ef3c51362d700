#include "game/audio/MusicManager.h"

#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace game {

void MusicManager::Awake() {
    world().DontDestroyOnLoad(gameObject());
    if (current && current.get() != this) {
        Destroy(gameObject());
        return;
    }
    current = this;
}

void MusicManager::Start() {
    if (menuMusic) menuMusic->Play();
    animator_ = GetComponent<engine::Animator>();
}

void MusicManager::Update() {
    const int scene = world().scenes().activeSceneIndex();
    if (scene == 0 || scene == 1) return;
    // In a level: fade out ("Mute" drives the fade) and go; the first scheduled destruction wins.
    if (animator_) animator_->SetBool("Mute", true);
    if (!leaving_) {
        leaving_ = true;
        Destroy(gameObject(), kFadeOutSeconds);
        // A fading music is no longer the menus' music: a menu entered meanwhile starts its own.
        if (current.get() == this) current = nullptr;
    }
}

}  // namespace game
