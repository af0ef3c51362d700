#pragma once
// The title screen: the shining logo, and the ways into the level select, the gem shop, the fortune wheel, the
// practice level and out of the game. Every way into another scene fades out first. (The settings button opens
// the shared settings panel by itself.)
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class SceneFader;

class MainMenu : public engine::Behaviour {
public:
    std::string lvltoload = "levelselect";
    engine::Ref<SceneFader> fader;
    engine::Ref<engine::GameObject> logo;           // its animator has the trigger "Shine"

    static void Describe(engine::TypeBuilder<MainMenu>& t);

    void Start() override;

    void ShineLogo();
    void gotoSelectLevel();
    // The shop, the wheel and the practice level: fades out, then loads the named scene.
    void OpenScene(std::string scene);
    void QuitGame();

private:
    bool leaving_ = false;  // a scene change has begun: further presses wait for it
};

}  // namespace game
