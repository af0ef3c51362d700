/*
 * Looks its picture up by name once, in Start, and puts it on the object's UIImage; if the image
 * or the picture is missing, it logs that and changes nothing.
 */
#include "game/ui/SpriteSetter.h"

#include "engine/core/Log.h"
#include "engine/ui/UIImage.h"

namespace game {

void SpriteSetter::Start() {
    auto* image = GetComponent<engine::UIImage>();
    if (!image) {
        engine::Log::Warning("SpriteSetter on '" + gameObject()->name + "': no image to set");
        return;
    }
    if (auto sprite = atlas.Find(spriteName)) image->SetSprite(*sprite);
    else engine::Log::Error("SpriteSetter on '" + gameObject()->name + "': the atlas has no picture '" + spriteName + "'");
}

}  // namespace game
