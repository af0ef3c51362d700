#pragma once
// The fortune wheel: a rewarded advert spins it. The prize is drawn and paid into the wallet the moment the
// advert's reward arrives, so leaving mid-spin never loses it; the spin animation, chosen by the prize's trigger,
// ends by showing the payout (the gem burst and the balance).
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIParticleBurst.h"

namespace game {

class GemText;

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
    engine::Ref<GemText> gemText;  // optional: the balance shown beside the wheel, refreshed at the payout
    bool isRolling = false;

    static void Describe(engine::TypeBuilder<FortuneWheel>& t);
    void Start() override;
    void Roll();
    void GiveAward();
    const std::optional<Item>& wonPrize() const { return wonPrize_; }

    // Cuts the rolls 0..99 into consecutive ranges, one a sector, as wide as its share of all the rates (rates
    // that do not add up to 100 are scaled so that they do). False when no sector has any chance.
    static bool ComputeRanges(std::vector<Item>& sectors);

private:
    engine::Ref<engine::Animator> animator_;
    std::optional<Item> wonPrize_;
    bool awardShown_ = true;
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
        if (out.gems < 0) r.place.Fail("a sector's gems cannot be negative");
        if (out.spawnRate < 0) r.place.Fail("a sector's spawnRate cannot be negative");
    }
};
// The sector table: refused when no sector has any chance, since the wheel could never stop anywhere.
template <>
struct FieldCodec<std::vector<game::FortuneWheel::Item>> {
    static void Read(const json& j, std::vector<game::FortuneWheel::Item>& out, FieldReader& r) {
        if (!j.is_array()) r.place.Fail(std::string("expected a list of sectors, got ") + j.type_name());
        out.assign(j.size(), {});
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<game::FortuneWheel::Item>::Read(j[i], out[i], r);
        float total = 0;
        for (const auto& sector : out) total += sector.spawnRate;
        if (total <= 0) r.place.Fail("the wheel's sectors have no chance at all: their spawnRate adds up to 0");
    }
};
}  // namespace engine
