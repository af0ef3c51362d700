#pragma once
// A sprite: one frame of a sheet (or a whole image), tinted, mirrored and sorted.
// The sprite is drawn at its object's position with the sheet's pivot there; the object's rotation about the
// view axis turns it, its scale sizes it, and a half turn about the vertical axis mirrors it like flipX.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    int frame = 0;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    float pixelsPerUnit = 0;  // 0: the sheet's own

    static void Describe(TypeBuilder<SpriteRenderer>& t);

    // Changes the sheet; an unknown name is logged once and leaves the sprite as it was.
    void SetSprite(const std::string& name);
    // The sheet drawn, or null when none is set.
    const SpriteSheet* sheet() const;
    float EffectivePixelsPerUnit() const;
    // World size of one frame before the object's scale.
    Vec2 FrameSize() const;

private:
    mutable const SpriteSheet* sheet_ = nullptr;
    mutable std::string sheetName_;
};

}  // namespace engine
