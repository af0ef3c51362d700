/*
 * Picks the sprite frame for a time and measures how long a track's curves run.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

int SpriteTrack::FrameAt(float time, bool loop) const {
    if (frames.empty()) return 0;
    const int count = static_cast<int>(frames.size());
    // The small term keeps 2.99995 frames, a rounding error short of 3, on frame 3.
    int index = static_cast<int>(std::floor(std::max(0.0f, time) * fps + 1e-4f));
    index = loop ? index % count : std::min(index, count - 1);
    return frames[static_cast<size_t>(index)];
}

float PropertyTrack::Length() const {
    float end = 0;
    for (const AnimationCurve& c : channels) end = std::max(end, c.EndTime());
    return end;
}

}  // namespace engine
