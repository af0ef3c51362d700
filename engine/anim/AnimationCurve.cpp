/*
 * Builds keyframe curves from code or JSON and evaluates them at a time. The constructor puts the
 * keys in time order, and Evaluate relies on that order to find the segment around a time by
 * binary search. The mode of the key that starts a segment decides how it is blended, with Tangent
 * supplying the slopes of smooth ones. ReadCurve checks the data key by key and hands the finished
 * list to the same constructor.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys that share a time keep their given order, so a pair such as (1, 0), (1, 5) makes a jump
    // from 0 to 5.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, Interpolation::Constant}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, Interpolation::Linear}, {t1, v1, Interpolation::Linear}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, Interpolation::Smooth}, {t1, v1, Interpolation::Smooth}});
}

// Slope at a key for smooth segments: flat at the ends, so a two-key curve eases in and out; the slope
// through the neighbours inside, so a smooth path does not stop at every key.
float AnimationCurve::Tangent(size_t i) const {
    // For keys (0, 0), (1, 3), (2, 4) the middle slope is (4 - 0) / 2 = 2, while both end keys get
    // 0.
    if (i == 0 || i + 1 >= keys_.size()) return 0.0f;
    const float dt = keys_[i + 1].time - keys_[i - 1].time;
    return dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [a, b] that holds the time.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave a time strictly between the first and last key, so bi is at least 1
    // and a valid index.
    const size_t bi = static_cast<size_t>(it - keys_.begin());
    const size_t ai = bi - 1;
    const Keyframe& a = keys_[ai];
    const Keyframe& b = keys_[bi];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = (time - a.time) / span;
    switch (a.mode) {
        case Interpolation::Constant: return a.value;
        case Interpolation::Linear: return a.value + (b.value - a.value) * u;
        case Interpolation::Smooth: {
            const float u2 = u * u, u3 = u2 * u;
            const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
            // Tangents are per unit of time while u runs from 0 to 1, hence the factor span. With
            // keys (0, 0) and (1, 1) both tangents are 0, and u = 0.25 gives 0.15625, below the
            // linear 0.25.
            return h00 * a.value + h10 * span * Tangent(ai) + h01 * b.value + h11 * span * Tangent(bi);
        }
    }
    return a.value;
}

bool ParseInterpolation(const std::string& word, Interpolation& out) {
    if (word == "linear") out = Interpolation::Linear;
    else if (word == "smooth") out = Interpolation::Smooth;
    else if (word == "constant") out = Interpolation::Constant;
    else return false;
    return true;
}

AnimationCurve ReadCurve(const json& j, const DataPlace& place) {
    Interpolation fallback = Interpolation::Linear;
    const json* keys = &j;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items())
            if (key != "keys" && key != "interpolation") place.Fail("curve: unknown key '" + key + "'");
        if (j.contains("interpolation") &&
            (!j["interpolation"].is_string() || !ParseInterpolation(j["interpolation"].get<std::string>(), fallback)))
            place.Fail("curve: \"interpolation\" must be \"linear\", \"smooth\" or \"constant\"");
        if (!j.contains("keys")) place.Fail("curve: missing \"keys\"");
        keys = &j["keys"];
    }
    // An object form has been reduced to its "keys" by now, so both forms share the checks below.
    if (!keys->is_array() || keys->empty()) place.Fail("curve: expected a non-empty list of keys [time, value]");
    std::vector<Keyframe> out;
    for (size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        const std::string where = "curve key " + std::to_string(i + 1) + ": ";
        if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number() || !k[1].is_number())
            place.Fail(where + "expected [time, value] or [time, value, \"smooth\"]");
        Keyframe key{k[0].get<float>(), k[1].get<float>(), fallback};
        if (k.size() == 3 && (!k[2].is_string() || !ParseInterpolation(k[2].get<std::string>(), key.mode)))
            place.Fail(where + "the mode must be \"linear\", \"smooth\" or \"constant\"");
        // Equal times pass, which lets data describe a jump; a step back in time is refused rather
        // than sorted.
        if (!out.empty() && key.time < out.back().time) place.Fail(where + "keys must be in time order");
        out.push_back(key);
    }
    return AnimationCurve(std::move(out));
}

}  // namespace engine
