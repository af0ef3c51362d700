#include "game/flow/SceneFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/UIImage.h"

namespace game {

void SceneFader::Describe(engine::TypeBuilder<SceneFader>& t) {
    t.Field("img", &SceneFader::img)
        .Field("curve", &SceneFader::curve)
        .Op("FadeTo", &SceneFader::FadeTo)
        .Op("FadetoBlack", &SceneFader::FadetoBlack);
}

void SceneFader::Start() { StartCoroutine(FadeIn()); }

void SceneFader::SetOpacityAt(float clock) {
    alpha_ = std::clamp(curve.empty() ? clock : curve.Evaluate(clock), 0.0f, 1.0f);
    if (img) img->SetColor({0, 0, 0, alpha_});
}

engine::Task SceneFader::FadeInFrom(float clock) {
    do {
        clock -= world().time().deltaTime;
        SetOpacityAt(clock);
        co_await engine::NextFrame{};
    } while (clock > 0);
}

engine::Task SceneFader::FadeIn() { co_await FadeInFrom(1); }

engine::Task SceneFader::FadeOut() {
    float clock = 0;
    do {
        clock += world().time().deltaTime;
        SetOpacityAt(clock);
        co_await engine::NextFrame{};
    } while (clock < 1);
}

engine::Task SceneFader::FadeOut(std::string scene) {
    co_await FadeOut();
    world().scenes().LoadScene(scene);
}

engine::Task SceneFader::FadeOutnIn() {
    // The dark step happens within this frame, and only its last value would show: the curve at the first
    // multiple of the frame time that reaches 1 (a frame time of 0 goes straight to 1).
    const float dt = world().time().deltaTime;
    SetOpacityAt(dt > 0 ? dt * std::ceil(1.0f / dt) : 1.0f);
    co_await FadeInFrom(1);
}

void SceneFader::FadeTo(std::string scene) { StartCoroutine(FadeOut(std::move(scene))); }

void SceneFader::FadetoBlack() { StartCoroutine(FadeOut()); }

void SceneFader::StartFadeOutnIn() { StartCoroutine(FadeOutnIn()); }

}  // namespace game
