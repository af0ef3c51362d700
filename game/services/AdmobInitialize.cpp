/*
 * Initializes the rewarded advert provider at start, if there is one.
 */
#include "game/services/AdmobInitialize.h"

#include "engine/services/Services.h"

namespace game {

void AdmobInitialize::Start() {
    if (engine::RewardedAdProvider* ads = engine::Services::ads()) ads->Initialize([] {});
}

}  // namespace game
