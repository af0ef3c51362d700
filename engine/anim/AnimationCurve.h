#pragma once
// A float of float: keyframes joined by straight lines, smooth (cubic Hermite) segments or steps.
// Fades, animated colours and offsets use it. Outside its keys a curve holds the first or the last value.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

enum class Interpolation { Linear, Smooth, Constant };

struct Keyframe {
    float time = 0;
    float value = 0;
    Interpolation mode = Interpolation::Linear;  // how the segment that starts at this key runs
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    float Tangent(size_t i) const;
    std::vector<Keyframe> keys_;
};

// "linear", "smooth" or "constant"; false for any other word.
bool ParseInterpolation(const std::string& word, Interpolation& out);

// Reads a curve: a list of keys [time, value] or [time, value, "linear" | "smooth" | "constant"], or
// {"interpolation": "smooth", "keys": [...]} giving the mode of keys that name none. Fails through the place.
AnimationCurve ReadCurve(const json& j, const DataPlace& place);

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const json& j, AnimationCurve& out, FieldReader& r) { out = ReadCurve(j, r.place); }
};

}  // namespace engine
