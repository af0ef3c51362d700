#pragma once
// The menu music: starts in the main menu, plays on across the menus, and fades out and goes two seconds
// after a level is entered. The first music object created survives scene loads; later ones remove themselves.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Reflection.h"

namespace game {

class MusicManager : public engine::Behaviour {
public:
    static inline engine::Ref<MusicManager> current;
    engine::Ref<engine::AudioSourceComponent> menuMusic;

    static constexpr float kFadeOutSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<MusicManager>& t) { t.Field("menuMusic", &MusicManager::menuMusic); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> animator_;
    bool leaving_ = false;
};

}  // namespace game
