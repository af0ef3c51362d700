#pragma once
// Writes the game's name and version ("Orbkeeper 0.4.0", from the build) into the label on its object, so the
// title screen's corner always shows the build that is running.
#include "engine/core/Reflection.h"

namespace game {

class VersionText : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<VersionText>& t);
    static const char* Text();
    void Awake() override;
};

}  // namespace game
