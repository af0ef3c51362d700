#pragma once
// The level select as a plain list: one button a level of the build list, locked beyond the furthest level
// reached, with the level's best rank and whether its spirit was found.
#include "engine/core/Reflection.h"

namespace game {

class LevelList : public engine::Behaviour {
public:
    int columns = 5;
    engine::Vec2 buttonSize{260, 200};
    engine::Vec2 spacing{40, 40};

    static void Describe(engine::TypeBuilder<LevelList>& t) {
        t.Field("columns", &LevelList::columns).Field("buttonSize", &LevelList::buttonSize).Field("spacing", &LevelList::spacing);
    }
    void Start() override;

    // The rank letter stored for a level: "S", "A", "B", "C", or "-".
    static std::string RankLetter(int levelNumber);
    // Whether the level at a scene index is open for play.
    static bool IsOpen(int sceneIndex);
};

}  // namespace game
