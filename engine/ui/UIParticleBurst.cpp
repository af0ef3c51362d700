/*
 * Simulates and draws short-lived particles for a UI object. Burst adds particles with random
 * motion, Update ages them through Advance, which also removes the expired ones, and Draw paints
 * the rest as spinning squares. Positions are offsets from the object's pivot in its own y-up
 * space, so moving the object carries live particles along. The random state persists between
 * bursts, so each continues the sequence of the last.
 */
#include "engine/ui/UIParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImageCache.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void UIParticleBurst::Describe(TypeBuilder<UIParticleBurst>& t) {
    t.Base<UIGraphic>()
        .Field("sprite", &UIParticleBurst::sprite)
        .Field("size", &UIParticleBurst::size)
        .Field("endSize", &UIParticleBurst::endSize)
        .Field("speedMin", &UIParticleBurst::speedMin)
        .Field("speedMax", &UIParticleBurst::speedMax)
        .Field("direction", &UIParticleBurst::direction)
        .Field("spread", &UIParticleBurst::spread)
        .Field("gravity", &UIParticleBurst::gravity)
        .Field("lifetime", &UIParticleBurst::lifetime)
        .Field("lifetimeJitter", &UIParticleBurst::lifetimeJitter)
        .Field("spin", &UIParticleBurst::spin)
        .Field("fade", &UIParticleBurst::fade)
        .Field("unscaledTime", &UIParticleBurst::unscaledTime)
        .Field("maxParticles", &UIParticleBurst::maxParticles)
        .Op("Burst", &UIParticleBurst::Burst)
        .Op("Clear", &UIParticleBurst::Clear);
}

// SplitMix64: small, and the same numbers on every standard library.
float UIParticleBurst::Draw01() {
    // The state itself only steps by a constant; the mixing below works on a copy.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void UIParticleBurst::Burst(int count) {
    // Zero means not seeded yet. The object's id goes into the upper bits so that objects sharing
    // a seed can draw different sequences.
    if (state_ == 0) state_ = Random::CurrentSeed() ^ (static_cast<uint64_t>(gameObject() ? gameObject()->id() : 0) << 32) ^ 1;
    // Never negative, as std::clamp needs its upper bound to be no less than the lower. With a
    // maximum of 100 and a count of 90, a request for 50 adds 10.
    const int room = std::max(0, maxParticles - ParticleCount());
    count = std::clamp(count, 0, room);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 60 gives 60 up to just under
        // 120 degrees. Each particle takes five draws in a fixed order, so adding or moving one
        // changes the bursts a seed produces.
        const float angle = (direction + (Draw01() - 0.5f) * spread) * math::Deg2Rad;
        const float speed = speedMin + (speedMax - speedMin) * Draw01();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Jitter only shortens a life. The floor keeps it above zero, since Draw divides by it.
        p.life = std::max(0.05f, lifetime * (1 - math::Clamp01(lifetimeJitter) * Draw01()));
        p.angle = Draw01() * 360;
        p.angularVelocity = (Draw01() * 2 - 1) * spin;
        particles_.push_back(p);
    }
}

void UIParticleBurst::Advance(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        // Velocity changes before position, so the new speed already counts in this step. Positive
        // gravity pulls down because y points up.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.angularVelocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void UIParticleBurst::Update() {
    if (particles_.empty()) return;
    const Time& time = world().time();
    Advance(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void UIParticleBurst::Draw(UIDrawContext& context, const UINode& node) {
    if (particles_.empty()) return;
    const Color base = DrawColor(node);
    if (base.a <= 0) return;
    const Vec2 pivot = node.rect.At(node.rectTransform ? node.rectTransform->pivot : Vec2{0.5f, 0.5f});
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 1, 1};
    if (!sprite.empty()) {
        // Sized for the larger end of the particle's life, in screen pixels, so one raster serves
        // all particles.
        const float wanted = std::max(size, endSize) * node.toScreen.ScaleX();
        // A scale of 0 asks for the natural size first, which is needed to work out the real scale
        // below.
        const UIImageCache::Picture* picture = context.images.Get(context.painter.renderer(), sprite.file, 0, Who());
        if (picture && picture->natural.x > 0 && picture->natural.y > 0) {
            // The scale is per natural unit of the region: 64 screen pixels from a region 32 wide
            // ask for 2.
            const float regionW = sprite.hasRegion() ? sprite.width : picture->natural.x;
            if (const auto* sharp = context.images.Get(context.painter.renderer(), sprite.file, wanted / regionW, Who()))
                picture = sharp;
            texture = picture->texture;
            // Dividing by the natural size gives 0..1 coordinates that hold whatever scale the
            // texture was rasterised at.
            if (sprite.hasRegion())
                uv = {sprite.x / picture->natural.x, sprite.y / picture->natural.y, sprite.width / picture->natural.x,
                      sprite.height / picture->natural.y};
        }
    }
    for (const Particle& p : particles_) {
        const float t = math::Clamp01(p.age / p.life);
        // From size 10 to endSize 2, a particle halfway through its life is 6 wide. Quad skips any
        // that reach zero.
        const float s = size + (endSize - size) * t;
        Color c = base;
        if (fade) c.a *= 1 - t;
        const Vec2 centre = pivot + p.position;
        // Each particle turns about its own centre.
        const Affine2 spinAround = Affine2::Translation(centre) * Affine2::Rotation(p.angle) * Affine2::Translation(-centre);
        context.painter.Quad(node.toScreen * spinAround, {centre.x - s * 0.5f, centre.y - s * 0.5f, s, s}, texture, uv, c);
    }
}

}  // namespace engine
