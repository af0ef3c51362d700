#pragma once
// A level's look beyond its tiles: the backdrop behind the play layer and the music under it. The object
// holds one inactive child for each look, named after it ("meadow", "caves"), with that look's backdrop and
// music; when the level starts the chosen child is switched on and the others stay off. A map chooses its
// look with the map property "LevelLook.look"; a look without a child refuses the level as it loads.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class LevelLook : public engine::Behaviour {
public:
    static constexpr const char* kDefaultLook = "meadow";

    std::string look = kDefaultLook;

    static void Describe(engine::TypeBuilder<LevelLook>& t);

    void Awake() override;

    // The looks this object offers: the names of its children, in order.
    std::vector<std::string> Looks() const;
    // "" when `look` names one of the looks, else what is wrong.
    std::string LookProblem() const;
};

}  // namespace game
