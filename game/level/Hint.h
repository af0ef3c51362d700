#pragma once
// Tutorial hints and spirit lines: a world text in a trigger area, shown while the player stands in it.
#include "engine/core/Reflection.h"
#include "engine/render/TextRenderer.h"
#include "game/level/TMP_Fader.h"

namespace game {

class Hint : public engine::Behaviour {
public:
    engine::Ref<engine::TextRenderer> dialog;
    engine::Ref<TMP_Fader> tmpFader;
    // The pickup the text speaks of ("take the scroll"), when it does: the hint shows only while it is there.
    engine::Ref<engine::GameObject> pickup;

    static constexpr float kFadeSeconds = 0.1f;

    static void Describe(engine::TypeBuilder<Hint>& t) {
        t.Field("dialog", &Hint::dialog).Field("tmpFader", &Hint::tmpFader).Field("pickup", &Hint::pickup);
    }
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool CanShow() const;
    void Show();
    void Hide();

    int playerLayer_ = -1;
    bool namesPickup_ = false;  // the level gave it a pickup, which may since have been taken or hidden
    // Where two hints' areas overlap, only the one the player entered last is shown, so their texts never
    // lie over each other; leaving it brings back the other one if the player still stands in it.
    bool inside_ = false;
    bool shown_ = false;
    unsigned long long enteredAt_ = 0;
};

class SpiritPhrase : public engine::Behaviour {
public:
    engine::Ref<engine::TextRenderer> dialog;

    static void Describe(engine::TypeBuilder<SpiritPhrase>& t) {
        t.Field("dialog", &SpiritPhrase::dialog)
            .Op("FadeTextToFullAlpha", &SpiritPhrase::FadeTextToFullAlpha)
            .Op("FadeTextToZeroAlpha", &SpiritPhrase::FadeTextToZeroAlpha);
    }
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void FadeTextToFullAlpha(float t);
    void FadeTextToZeroAlpha(float t);

private:
    int playerLayer_ = -1;
};

}  // namespace game
