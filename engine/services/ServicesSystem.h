#pragma once
// Delivers the advertising service's callbacks on the main thread, once a frame, by real time (an advert
// plays on while the game is paused).
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

class ServicesSystem : public WorldSystem {
public:
    explicit ServicesSystem(World& world) : world_(world) {}
    void AfterUpdate(float /*dt*/) override {
        if (RewardedAdProvider* ads = Services::ads()) ads->Update(world_.time().unscaledDeltaTime);
    }

private:
    World& world_;
};

}  // namespace engine
