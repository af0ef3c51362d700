#pragma once
// A picture or a plain colour filling its rectangle. Filled images show only part of the picture: a bar that
// grows from one side (horizontal or vertical: health bars) or a pie that sweeps around the centre (radial:
// timers, the fortune wheel's glow), by fillAmount 0..1. Sliced images keep the corners of a sprite with 9-slice
// insets as they are and stretch only the bands between them (panels, buttons, ribbons).
#include <SDL_rect.h>

#include <vector>

#include "engine/ui/Affine2.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISprite.h"

namespace engine {

enum class UIImageType { Simple = 0, Filled = 1, Sliced = 2 };
enum class UIFillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

template <>
struct FieldCodec<UIImageType> {
    static void Read(const json& j, UIImageType& out, FieldReader& r) {
        detail::ReadNamedEnum(j, out, r,
                              {{"Simple", UIImageType::Simple}, {"Filled", UIImageType::Filled},
                               {"Sliced", UIImageType::Sliced}});
    }
};
template <>
struct FieldCodec<UIFillMethod> {
    static void Read(const json& j, UIFillMethod& out, FieldReader& r) {
        detail::ReadNamedEnum(j, out, r,
                              {{"Horizontal", UIFillMethod::Horizontal},
                               {"Vertical", UIFillMethod::Vertical},
                               {"Radial360", UIFillMethod::Radial360}});
    }
};

class UIImage : public UIGraphic {
public:
    UISprite sprite;            // empty: the colour alone
    bool preserveAspect = false;  // fit the picture inside the rectangle, centred, without stretching it
    UIImageType type = UIImageType::Simple;
    UIFillMethod fillMethod = UIFillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;  // radial only
    // Sliced: canvas units per natural unit of the corners (1 draws them as the art is sized on the reference
    // canvas; 0.5 halves them for a small button). Corners shrink further when the rectangle is too small.
    float sliceScale = 1;

    static void Describe(TypeBuilder<UIImage>& t);

    void SetSprite(UISprite s) { sprite = std::move(s); }
    void SetSpriteFile(const std::string& file) { sprite = UISprite::File(file); }
    void SetFillAmount(float amount) { fillAmount = math::Clamp01(amount); }

    void Draw(UIDrawContext& context, const UINode& node) override;

    // The part of the rectangle a picture of this aspect (width / height) covers under preserveAspect.
    static UIRect FitAspect(const UIRect& rect, float aspect);
    // The nine pieces of a sliced picture: where each lands inside `rect` (y up) and its texture region (0..1,
    // top-left origin) inside `uv`. `regionSize` is the sprite's region in natural units. With `snapTo` (the
    // map to the screen, when it neither rotates nor shears) the seams between pieces fall on whole pixels, so
    // renderers that draw each piece as a rounded rectangle leave no gaps between them.
    struct SlicePiece {
        UIRect rect;
        SDL_FRect uv;
    };
    static std::vector<SlicePiece> SlicePieces(const UIRect& rect, const UISlice& slice, float sliceScale,
                                               Vec2 regionSize, SDL_FRect uv, const Affine2* snapTo = nullptr);
    // The outline of a radial fill, around the rectangle's centre, from the origin side.
    static std::vector<Vec2> RadialOutline(const UIRect& rect, int origin, float amount, bool clockwise);
};

}  // namespace engine
