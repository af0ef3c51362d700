#pragma once
// A trigger area that releases its rolling stone (placed switched off) when the player enters it.
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class StoneActivator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;  // the stone to release

    static void Describe(engine::TypeBuilder<StoneActivator>& t);
    std::string StoneProblem() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
