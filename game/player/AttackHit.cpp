/*
 * Turns a hitbox contact into a strike on one chosen kind of enemy. The target's components are
 * compared by type name with the configured kind; on a match the launch side is worked out, the
 * camera shakes and the strike is called by name through the type registry, so no enemy class is
 * needed here. Start settles which object counts as the attacker.
 */
#include "game/player/AttackHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/NamedEnum.h"
#include "game/level/CameraShake.h"

namespace engine {
void FieldCodec<game::AttackHit::AttacksWhat>::Read(const json& j, game::AttackHit::AttacksWhat& out,
                                                    FieldReader& r) {
    using W = game::AttackHit::AttacksWhat;
    // A new kind needs an entry both here and in NameOf, whose text is compared with component
    // type names.
    detail::ReadNamedEnum(j, out, r,
                          {{"CallistoContoller", W::CallistoContoller}, {"Jumper", W::Jumper}, {"Ninja", W::Ninja}});
}
}  // namespace engine

namespace game {

const char* AttackHit::NameOf(AttacksWhat kind) {
    switch (kind) {
        case AttacksWhat::CallistoContoller: return "CallistoContoller";
        case AttacksWhat::Jumper: return "Jumper";
        case AttacksWhat::Ninja: return "Ninja";
    }
    return "";
}

void AttackHit::Describe(engine::TypeBuilder<AttackHit>& t) {
    t.Field("launch", &AttackHit::launch)
        .Field("attacksWhat", &AttackHit::attacksWhat)
        .Field("launchDirection", &AttackHit::launchDirection)
        .Field("parent", &AttackHit::parent);
}

void AttackHit::Start() {
    if (parent) return;
    // The hitbox sits under its attacker: the top of its hierarchy stands in for the missing reference.
    engine::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    parent = root->gameObject();
    engine::Log::Warning("AttackHit on '" + gameObject()->name + "': no parent set; the strikes come from '" +
                         parent->name + "'");
}

void AttackHit::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& target = *other.gameObject();
    const std::string kind = NameOf(attacksWhat);
    bool found = false;
    for (const auto& c : target.components())
        if (!c->DestroyPending() && c->TypeName() == kind) found = true;
    if (!found) return;

    // Worked out anew for each strike, replacing any value from the data. An attacker at x 2 and
    // an enemy at x 5 give 1; equal x or no parent gives 0.
    launchDirection = parent && parent->transform.position().x < target.transform.position().x ? 1 : 0;
    CameraShake::Shake(0.15f, 7, 3.5f);

    // Every component of the enemy that takes the strike as an operation with one integer receives it.
    const char* message = launch ? "LaunchHit" : "Hit";
    // Indexed, with the size read again on each pass, because a called operation could change the
    // component list while it is being walked.
    for (size_t i = 0; i < target.components().size(); ++i) {
        engine::Component& c = *target.components()[i];
        if (c.DestroyPending()) continue;
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(c);
        const engine::OpInfo* op = type ? type->FindOp(message) : nullptr;
        // An operation of that name taking another kind of argument is passed over.
        if (op && op->kind == engine::ArgKind::Int) op->call(c, engine::Arg{launchDirection});
    }
}

}  // namespace game
