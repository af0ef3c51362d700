#pragma once
// A burst of small pictures flying out from the object's pivot, pulled down by gravity and fading out (gems
// paid out by the fortune wheel). Burst(count) adds particles; they move in the object's space, so they follow
// the object's scale. Its draws come from a generator of its own, so bursts never shift the game's random draws.
#include <cstdint>
#include <vector>

#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISprite.h"

namespace engine {

class UIParticleBurst : public UIGraphic {
public:
    UISprite sprite;           // empty: plain squares of the colour
    float size = 32;           // canvas units, at birth
    float endSize = 16;        // at the end of life
    float speedMin = 400;      // canvas units per second
    float speedMax = 1000;
    float direction = 90;      // degrees, counter-clockwise from +x (90: up)
    float spread = 360;        // degrees around the direction
    float gravity = 1500;      // canvas units per second squared, downwards
    float lifetime = 1.2f;     // seconds
    float lifetimeJitter = 0.3f;  // up to this fraction shorter
    float spin = 360;          // degrees per second, either way
    bool fade = true;
    bool unscaledTime = false; // keep moving while the game is paused
    int maxParticles = 500;

    UIParticleBurst() { raycastTarget = false; }
    static void Describe(TypeBuilder<UIParticleBurst>& t);

    void Burst(int count);
    void Clear() { particles_.clear(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Moves the particles on by dt seconds (Update does it with the frame time).
    void Advance(float dt);

    struct Particle {
        Vec2 position;   // offset from the pivot, in the object's units
        Vec2 velocity;
        float age = 0, life = 1;
        float angle = 0, angularVelocity = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Update() override;
    void Draw(UIDrawContext& context, const UINode& node) override;

private:
    float Draw01();

    std::vector<Particle> particles_;
    uint64_t state_ = 0;
};

}  // namespace engine
