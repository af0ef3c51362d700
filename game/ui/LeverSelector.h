#pragma once
// The level select: one button a numbered level (game/flow/LevelOrder.h), ten to a chapter page, locked beyond
// the furthest level reached. The buttons come from the scene, or are made from a template for every level slot
// of the chapter pages; a slot whose level is not in the build list stays locked.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class LevelButton;
class SceneFader;

class LeverSelector : public engine::Behaviour {
public:
    engine::Ref<SceneFader> fader;
    std::vector<engine::Ref<LevelButton>> levelButtons;  // element i: the level at scene index i + 2
    // Made buttons: the template, the chapter pages they go on (page p holds levels 10p+1 .. 10p+10) and the
    // grid on each page.
    engine::TemplateRef buttonTemplate;
    std::vector<engine::Ref<engine::GameObject>> pages;
    int levelsPerPage = 10;
    int columns = 5;
    engine::Vec2 cellSize{170, 200};

    static void Describe(engine::TypeBuilder<LeverSelector>& t);

    void Awake() override;
    void Start() override;
    void Select(std::string levelname);

private:
    void MakeButtons();
    bool leaving_ = false;
};

}  // namespace game
