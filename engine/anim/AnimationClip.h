#pragma once
// An animation clip: sprite frames, property tracks and events along a timeline of seconds.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Reflection.h"

namespace engine {

// Frames of a sprite sheet shown one after another at a fixed rate.
struct SpriteTrack {
    std::string sheet;
    std::vector<int> frames;
    float fps = 10;
    std::string target;  // child path ("" = the animator's own object)
    float Length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
    int FrameAt(float time, bool loop) const;
};

// A property of the animator's object or of a child found by name ("Body", "Arm/Hand").
struct PropertyTrack {
    enum class Kind {
        Position,  // offset added to the target's local position (x, y)
        Active,    // the target object's active flag
        Color,     // the target's sprite colour (r, g, b, a)
        Enabled,   // the enabled flag of the target's component of a named type (colliders, ...)
        Volume,    // the volume of the target's audio source (fades of music)
        Rotation,  // degrees added to the target's local z rotation (a wheel's spin)
        Scale,     // offset added to the target's local scale (x, y): a logo's pulse, a star's twinkle
    };
    Kind kind = Kind::Position;
    std::string target;
    std::string component;               // Enabled: the component's registered type name
    std::vector<AnimationCurve> channels;  // Position and Scale 2, Color 4, the others 1 (>= 0.5 means on)
    // Position only: the target stays where the clip moved it when the state ends (a boss's leap to the
    // arena's centre), and a looping clip carries its move on lap after lap. Otherwise the offset is undone.
    bool keep = false;
    float Length() const;
};

// A moment of the clip that calls an operation by name on the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    Arg argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    bool hasSprite = false;
    SpriteTrack sprite;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace engine
