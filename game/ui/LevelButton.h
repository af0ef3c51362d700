#pragma once
// One level's button in the level select: its number, the best rank won on it as a badge, the spirit's icon
// (dim until found) and, on levels not yet open, the lock.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UISpriteAtlas.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class LevelButton : public engine::Behaviour {
public:
    engine::Ref<engine::UIButton> button;
    engine::Ref<engine::UIImage> spirit;
    engine::Ref<engine::GameObject> lockImg;
    engine::Ref<engine::UIText> stringRank;  // the rank letter, "-" for a level never won
    int levelNumber = 0;
    // Beyond the basic button: the face (swapped for the locked one), the number, the rank badge and the atlas
    // that holds the badges ("rank_s" ...).
    engine::Ref<engine::UIImage> face;
    engine::Ref<engine::UIText> numberText;
    engine::Ref<engine::UIImage> rankBadge;
    engine::UISpriteAtlas atlas;
    std::string lockedFace = "level_button_locked";

    static void Describe(engine::TypeBuilder<LevelButton>& t);

    void Start() override;
    void SetUninteractable();

    // The rank letter a stored rank code shows: "S", "A", "B", "C", or "-" for anything else.
    static std::string RankText(float storedCode);
    bool locked() const { return locked_; }

private:
    void ShowResults();
    bool locked_ = false;
};

}  // namespace game
