#pragma once
// The fortune wheel: a rewarded advert spins it; the spin animation, chosen by the prize's trigger, ends by
// paying the prize in gems.
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIParticleBurst.h"

namespace game {

class FortuneWheel : public engine::Behaviour {
public:
    // One sector: its prize and its chance in percent.
    struct Item {
        int gems = 0;
        float spawnRate = 0;
        float minSpawnProb = 0;  // computed before the first frame
        float maxSpawnProb = 0;
    };

    std::vector<Item> prize;
    engine::Ref<engine::UIParticleBurst> ps;
    bool isRolling = false;

    static void Describe(engine::TypeBuilder<FortuneWheel>& t) {
        t.Field("prize", &FortuneWheel::prize)
            .Field("ps", &FortuneWheel::ps)
            .Op("Roll", &FortuneWheel::Roll)
            .Op("GiveAward", &FortuneWheel::GiveAward);
    }
    void Start() override;
    void Roll();
    void GiveAward();
    const std::optional<Item>& wonPrize() const { return wonPrize_; }

private:
    engine::Ref<engine::Animator> animator_;
    std::optional<Item> wonPrize_;
};

}  // namespace game

namespace engine {
// A sector in data: {"gems": 50, "spawnRate": 30}.
template <>
struct FieldCodec<game::FortuneWheel::Item> {
    static void Read(const json& j, game::FortuneWheel::Item& out, FieldReader& r) {
        if (!j.is_object() || !j.contains("gems") || !j.contains("spawnRate"))
            r.place.Fail("expected a sector {\"gems\": n, \"spawnRate\": percent}");
        FieldCodec<int>::Read(j["gems"], out.gems, r);
        FieldCodec<float>::Read(j["spawnRate"], out.spawnRate, r);
    }
};
}  // namespace engine
