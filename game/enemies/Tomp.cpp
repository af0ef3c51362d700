#include "game/enemies/Tomp.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/level/CameraShake.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void Tomp::Describe(engine::TypeBuilder<Tomp>& t) {
    t.Field("rayLength", &Tomp::rayLength)
        .Field("prepareTime", &Tomp::prepareTime)
        .Field("speed", &Tomp::speed)
        .Field("layerMask", &Tomp::layerMask)
        .Field("playerLayer", &Tomp::playerLayer)
        .Field("direction", &Tomp::direction)
        .Field("graphic", &Tomp::graphic)
        .Field("returnSpeed", &Tomp::returnSpeed)
        .Field("returnDelay", &Tomp::returnDelay)
        .Check(&Tomp::TrapProblem);
}

std::string Tomp::TrapProblem() const {
    if (direction.SqrLength() == 0) return "no 'direction' to watch and strike along";
    if (rayLength < 0 || prepareTime < 0 || speed < 0 || returnSpeed < 0 || returnDelay < 0)
        return "its lengths, times and speeds must not be negative";
    return "";
}

void Tomp::Start() {
    startPosition = transform().position();
    if (!graphic) return;
    animator = graphic->GetComponent<engine::Animator>();
    spriteRenderer = graphic->GetComponent<engine::SpriteRenderer>();
    // The art strikes towards +x.
    if (direction.x < 0 && spriteRenderer) spriteRenderer->flipX = true;
    if (direction.y < 0) graphic->transform.localEulerAngles.z -= 90;
    else if (direction.y > 0) graphic->transform.localEulerAngles.z += 90;
}

void Tomp::Update() {
    if (returning) return;
    const Vec2 origin = transform().position().xy();
    const engine::RaycastHit2D wall = engine::Physics2D::Raycast(origin, direction, kWallRayLength, layerMask);
    // Only a block waiting to strike looks out for the player.
    if (!hit && stay && !preparing && engine::Physics2D::Raycast(origin, direction, rayLength, playerLayer))
        StartCoroutine(Prepare());

    if (wall) {
        if (hit) return;
        if (animator) animator->SetTrigger("Hit");
        CameraShake::Shake(0.15f, 7, 3.5f);
        AudioManager::PlayHeavyHitSound();
        hit = true;
        if (returnSpeed > 0) StartCoroutine(GoBack());
    } else if (!stay && !hit) {
        // Once struck it holds where it struck until it goes back, even when the ground it struck gives way
        // under it (a crumbling ledge). The step ends where the spiked edge meets the ground, so that even a long frame cannot carry the
        // block into or through it; the wall ray finds the ground on the next frame.
        float step = speed * world().time().deltaTime;
        const engine::RaycastHit2D ahead = engine::Physics2D::Raycast(origin, direction, kWallRayLength + step, layerMask);
        if (ahead) step = std::min(step, ahead.distance - kWallRayLength + kContactDepth);
        transform().Translate(Vec3{direction.x, direction.y, 0} * step);
    }
}

engine::Task Tomp::Prepare() {
    preparing = true;
    if (animator) animator->SetBool("Preparing", true);
    co_await engine::WaitForSeconds{prepareTime};
    if (animator) animator->SetBool("Preparing", false);
    preparing = false;
    stay = false;
}

engine::Task Tomp::GoBack() {
    co_await engine::WaitForSeconds{returnDelay};
    returning = true;
    stay = true;
    if (animator) animator->SetBool("Returning", true);
    for (;;) {
        const Vec3 toStart = startPosition - transform().position();
        const float step = returnSpeed * world().time().deltaTime;
        if (toStart.Length() <= step) break;
        transform().TranslateWorld(toStart * (step / toStart.Length()));
        co_await engine::NextFrame{};
    }
    transform().SetPosition(startPosition);
    if (animator) animator->SetBool("Returning", false);
    returning = false;
    hit = false;
}

}  // namespace game
