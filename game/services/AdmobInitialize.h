#pragma once
// Starts the advertising service before the first frame.
#include "engine/core/Reflection.h"

namespace game {

class AdmobInitialize : public engine::Behaviour {
public:
    void Start() override;
};

// A behaviour with no fields or operations; scenes carry it as a marker of the advert set-up.
class AdManager : public engine::Behaviour {};

}  // namespace game
