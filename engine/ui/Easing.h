#pragma once
// Easing curves for tweens (Robert Penner's, as tweeny provides them): progress 0..1 in, eased progress out
// (back and elastic curves overshoot past 1 on the way).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutElastic, OutBounce
};

float Evaluate(Ease ease, float t);
// The curve named in data ("OutBack"), or nullopt.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
