#include "game/player/Arrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/audio/AudioManager.h"
#include "game/level/CameraShake.h"
#include "game/player/Player.h"

namespace game {

namespace {
constexpr float kHearingDistance = 20;  // impacts farther from the player are silent
constexpr float kHeavyImpact = 15;      // release force above which an impact sounds heavy and shakes the camera

bool ParksTheArrow(const engine::GameObject& struck) {
    return struck.CompareTag("Enemy") || struck.CompareTag("Damager");
}
}  // namespace

void Arrow::Describe(engine::TypeBuilder<Arrow>& t) {
    t.Field("minForce", &Arrow::minForce)
        .Field("maxForce", &Arrow::maxForce)
        .Field("damager", &Arrow::damager)
        .Field("disappearEffect", &Arrow::disappearEffect)
        .Field("rb", &Arrow::rb)
        .Field("animator", &Arrow::animator);
}

void Arrow::Awake() {
    if (current && current.get() != this) {
        Destroy(gameObject());
        return;
    }
    current = this;
    hit = true;  // a level's arrow starts at rest, whatever the last level's was doing
    // The arrow leaves the bow inside the player's reach; it never strikes the one who shoots it.
    engine::PhysicsWorld::Of(world()).IgnoreLayerCollision(gameObject()->layer,
                                                            engine::Layers::NameToLayer("Player"));
}

void Arrow::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!animator) animator = GetComponent<engine::Animator>();
    player = world().FindObjectOfType<Player>();
    if (!rb) engine::Log::Error("Arrow on '" + gameObject()->name + "': no Rigidbody2D on the object; it cannot fly");
    else rb->Sleep();
}

void Arrow::Shot(engine::Vec2 position, float force, int direction) {
    Arrow* arrow = current.get();
    if (!arrow) {
        engine::Log::Warning("There is no arrow in the level: the shot is lost");
        return;
    }
    arrow->Launch(position, force, direction);
}

void Arrow::Launch(engine::Vec2 position, float force, int direction) {
    damagerOffPending_ = false;
    parkPending_ = false;
    if (damager) damager->SetActive(true);
    if (!disappearEffect.empty()) Instantiate(disappearEffect, transform().position());

    hit = false;
    if (rb) rb->bodyType = engine::RigidbodyType2D::Dynamic;
    if (animator) animator->SetBool("Hit", false);

    const float impulse = force > maxForce ? maxForce : force < minForce ? minForce : force;

    transform().localEulerAngles = {};
    releaseForce = impulse;
    transform().SetPosition({position.x, position.y, 0});
    if (!rb) return;
    rb->velocity = {};
    rb->angularVelocity = 0;
    rb->WakeUp();
    const float side = direction < 0 ? -1.0f : 1.0f;
    rb->AddForce({impulse * side, 0}, engine::ForceMode2D::Impulse);
}

void Arrow::PutDamagerAway() {
    // The hurting shape goes in, and a parked arrow goes out of play, after the physics step that stopped the
    // arrow, before the next one: what its shapes touched in that same step is still struck.
    if (parkPending_) {
        parkPending_ = false;
        transform().SetPosition({0, 0, 0});
    }
    if (!damagerOffPending_) return;
    damagerOffPending_ = false;
    if (damager) damager->SetActive(false);
}

void Arrow::FixedUpdate() { PutDamagerAway(); }

void Arrow::Update() {
    PutDamagerAway();
    if (hit || !rb) return;
    const engine::Vec2 v = rb->velocity;
    if (v.x == 0 && v.y == 0) return;
    transform().localEulerAngles = {0, 0, std::atan2(v.y, v.x) * engine::math::Rad2Deg};
}

void Arrow::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Impact(*collision.gameObject);
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
    // Enemy bodies and hazards may be trigger shapes, which a solid body passes through: they stop it all the
    // same. Other trigger zones (checkpoints, pickups, hints) do not.
    if (ParksTheArrow(*other.gameObject())) Impact(*other.gameObject());
}

void Arrow::Impact(engine::GameObject& struck) {
    if (hit) return;  // already at rest: the other contacts of the same step change nothing
    hit = true;
    if (rb) {
        rb->velocity = {};
        rb->angularVelocity = 0;
        rb->bodyType = engine::RigidbodyType2D::Kinematic;  // it stays where it is
    }
    if (animator) animator->SetBool("Hit", true);
    damagerOffPending_ = true;

    if (player) {
        const engine::Vec2 offset = transform().position().xy() - player->transform().position().xy();
        if (offset.Length() < kHearingDistance) {
            if (releaseForce > kHeavyImpact) {
                AudioManager::PlayArrowHitSound();
                CameraShake::Shake(0.1f, 3, 2);
            } else {
                AudioManager::PlaySmallHitSound();
            }
        }
    }

    // Out of play until the next shot, once this step's contacts have all been handed out.
    if (ParksTheArrow(struck)) parkPending_ = true;
}

}  // namespace game
