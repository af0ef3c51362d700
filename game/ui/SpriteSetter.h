#pragma once
// Sets the image on its object to a picture of an atlas, by name, before the first frame.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UISpriteAtlas.h"

namespace game {

class SpriteSetter : public engine::Behaviour {
public:
    engine::UISpriteAtlas atlas;
    std::string spriteName;

    static void Describe(engine::TypeBuilder<SpriteSetter>& t) {
        t.Field("atlas", &SpriteSetter::atlas).Field("spriteName", &SpriteSetter::spriteName);
    }
    void Start() override;
};

}  // namespace game
