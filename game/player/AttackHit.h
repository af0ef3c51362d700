#pragma once
// One kind of enemy that a sword hitbox strikes by message. Put one component per enemy kind on a hitbox: when
// the hitbox touches an object carrying that kind's component, it sends "Hit" (or "LaunchHit" from the heavy
// attack's hitbox) with the launch direction: 1 when the attacker stands left of the enemy, else 0.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class AttackHit : public engine::Behaviour {
public:
    // Each value's name is the registered name of the enemy component it looks for.
    enum class AttacksWhat { CallistoContoller = 0, Jumper = 1, Ninja = 2 };
    static const char* NameOf(AttacksWhat kind);

    bool launch = false;  // the heavy attack's hitbox: "LaunchHit" instead of "Hit"

private:
    AttacksWhat attacksWhat = AttacksWhat::CallistoContoller;
    int launchDirection = 1;
    engine::Ref<engine::GameObject> parent;  // the attacker

public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::TypeBuilder<AttackHit>& t);
};

}  // namespace game

namespace engine {
// Read from data by name ("Jumper") or by number (1).
template <>
struct FieldCodec<game::AttackHit::AttacksWhat> {
    static void Read(const json& j, game::AttackHit::AttacksWhat& out, FieldReader& r);
};
}  // namespace engine
