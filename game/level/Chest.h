#pragma once
// A display of indicator lights: one lit for each orb collected in the level, in order, never put out again.
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class Chest : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> inds;  // the lights, in order

    static void Describe(engine::TypeBuilder<Chest>& t);

    void Start() override;
    void Update() override;
};

}  // namespace game
