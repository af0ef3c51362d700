#pragma once
// A level's music, one for each look (LevelLook switches on the chosen look's music object). It fades in as
// the level opens and plays on, without starting again, while the player restarts the level or goes on to
// another level with the same music; any other scene (the menus, a level of another look) fades it out and
// it goes. It plays through the "Music" mixer group, so the settings' music volume and switch apply.
// Like the menu music it leaves its parent and survives scene loads; the object it came with (its parent in
// the level) says which scene wants it.
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Reflection.h"

namespace game {

class LevelMusic : public engine::Behaviour {
public:
    static inline engine::Ref<LevelMusic> current;

    engine::Ref<engine::AudioSourceComponent> music;
    float volume = 0.7f;          // the source's volume once faded in
    float fadeInSeconds = 2.0f;   // real seconds, so a paused game still fades
    float fadeOutSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<LevelMusic>& t) {
        t.Field("music", &LevelMusic::music)
            .Field("volume", &LevelMusic::volume)
            .Field("fadeInSeconds", &LevelMusic::fadeInSeconds)
            .Field("fadeOutSeconds", &LevelMusic::fadeOutSeconds);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    bool leaving() const { return leaving_; }

private:
    bool SameMusicAs(const LevelMusic& other) const;
    void Leave();

    engine::Ref<engine::GameObject> wantedBy_;  // an object of the scene that plays this music
    float level_ = 0;                           // 0 silent .. 1 at `volume`
    bool leaving_ = false;
};

}  // namespace game
