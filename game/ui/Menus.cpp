/*
 * Adds the menu behaviours to the global type registry, each under a text name that equals its
 * class name.
 */
#include "game/ui/Menus.h"

#include "engine/core/Reflection.h"
#include "game/ui/AbilityShop.h"
#include "game/ui/BuyChapter.h"
#include "game/ui/ChapterSelector.h"
#include "game/ui/FortuneWheel.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LeverSelector.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ProductItem.h"
#include "game/ui/RandomStar.h"
#include "game/ui/SceneButton.h"
#include "game/ui/SpriteSetter.h"

namespace game {

void RegisterMenus() {
    // The names are plain strings, so renaming a class does not change the name it is registered
    // under. The template argument picks the type; the string is what it is looked up by.
    auto& types = engine::TypeRegistry::Global();
    types.Add<MainMenu>("MainMenu");
    types.Add<RandomStar>("RandomStar");
    types.Add<SceneButton>("SceneButton");
    types.Add<LeverSelector>("LeverSelector");
    types.Add<LevelButton>("LevelButton");
    types.Add<ChapterSelector>("ChapterSelector");
    types.Add<BuyChapter>("BuyChapter");
    types.Add<ProductItem>("ProductItem");
    types.Add<AbilityShop>("AbilityShop");
    types.Add<SpriteSetter>("SpriteSetter");
    types.Add<FortuneWheel>("FortuneWheel");
}

}  // namespace game
