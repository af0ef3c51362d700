/*
 * Draws a sprite or a plain colour through the painter. Draw first asks the image cache for the
 * picture's natural size, works out from it the resolution needed on screen, and asks again for a
 * texture to match. It then takes one path: nine-slice pieces, a whole quad, a cropped bar or a
 * radial fan. The static helpers only compute geometry. Rectangles have y up while texture regions
 * run down from the top-left, so the vertical code pairs opposite ends of the two.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIImageCache.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void UIImage::Describe(TypeBuilder<UIImage>& t) {
    t.Base<UIGraphic>()
        .Field("sprite", &UIImage::sprite)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Field("type", &UIImage::type)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("fillClockwise", &UIImage::fillClockwise)
        .Field("sliceScale", &UIImage::sliceScale)
        .Op("SetFillAmount", &UIImage::SetFillAmount)
        .Op("SetSpriteFile", &UIImage::SetSpriteFile);
}

UIRect UIImage::FitAspect(const UIRect& rect, float aspect) {
    // Sizes or aspects of zero or less come back unchanged, which also keeps the divisions below
    // away from zero.
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    // A rectangle wider than the picture keeps its height and is narrowed: 200 x 100 with aspect 1
    // becomes 100 x 100, moved 50 to the right.
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

std::vector<UIImage::SlicePiece> UIImage::SlicePieces(const UIRect& rect, const UISlice& slice, float sliceScale,
                                                     Vec2 regionSize, SDL_FRect uv, const Affine2* snapTo) {
    std::vector<SlicePiece> pieces;
    if (regionSize.x <= 0 || regionSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return pieces;
    // A negative scale counts as 0: the corners vanish and the middle piece fills the rectangle.
    const float k = std::max(sliceScale, 0.0f);
    // Insets on screen (canvas units), shrunk in proportion when the two of an axis do not fit.
    float l = slice.left * k, r = slice.right * k, t = slice.top * k, b = slice.bottom * k;
    // Insets of 30 and 30 in a width of 40 are multiplied by 2/3 to 20 each, which leaves the
    // middle column no width.
    if (l + r > rect.width) {
        const float f = rect.width / (l + r);
        l *= f;
        r *= f;
    }
    if (t + b > rect.height) {
        const float f = rect.height / (t + b);
        t *= f;
        b *= f;
    }
    // Columns left to right, rows top to bottom: destination edges (y up) and texture edges (top-left origin).
    float dx[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float top = rect.y + rect.height;
    float dy[4] = {top, top - t, rect.y + b, rect.y};
    // Each edge is mapped to the screen, rounded and mapped back: with a = 1.5 and tx = 0, an edge
    // at 11 lands on 16.5, rounds to 17 and returns as about 11.33. Neighbouring pieces read the
    // same edge and so still meet. This works per axis only without rotation or shear, and a and d
    // are divisors, so they must not be 0.
    if (snapTo && snapTo->b == 0 && snapTo->c == 0 && snapTo->a != 0 && snapTo->d != 0) {
        const Affine2& m = *snapTo;
        for (float& x : dx) x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
        for (float& y : dy) y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
    }
    // Taken from the unscaled insets, so sliceScale and the shrinking above change the size of a
    // corner on screen but not the part of the picture it shows. A left inset of 16 in a region 64
    // wide ends at 0.25.
    const float ux[4] = {0, slice.left / regionSize.x, 1 - slice.right / regionSize.x, 1};
    const float vy[4] = {0, slice.top / regionSize.y, 1 - slice.bottom / regionSize.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const float w = dx[column + 1] - dx[column], h = dy[row] - dy[row + 1];
            const float uw = ux[column + 1] - ux[column], vh = vy[row + 1] - vy[row];
            // Pieces with no area on screen or in the texture are dropped, so the result may hold
            // fewer than nine.
            if (w <= 0 || h <= 0 || uw <= 0 || vh <= 0) continue;
            pieces.push_back({{dx[column], dy[row + 1], w, h},
                              {uv.x + uv.w * ux[column], uv.y + uv.h * vy[row], uv.w * uw, uv.h * vh}});
        }
    return pieces;
}

// Returns border points from the start angle to the end angle; the centre is not among them, and
// Draw hands it to Fan separately. From the top, a clockwise quarter gives three points: top
// middle, top-right corner and right middle.
std::vector<Vec2> UIImage::RadialOutline(const UIRect& rect, int origin, float amount, bool clockwise) {
    amount = math::Clamp01(amount);
    std::vector<Vec2> ring;
    if (amount <= 0) return ring;
    static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    // Angles grow counterclockwise with y up, so a clockwise sweep is negative.
    const float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    const Vec2 centre = rect.center();
    // Angles are taken in the rectangle's normalised square, so a quarter fill of any rectangle is one corner.
    auto onBorder = [&](float degrees) {
        const float r = degrees * math::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        // Dividing by the larger of the two moves the point from the unit circle out to the square
        // around it; at 45 degrees both become 1, the corner. The larger is at least about 0.7, so
        // it is never a zero divisor.
        const float m = std::max(std::fabs(cs), std::fabs(sn));
        return Vec2{centre.x + cs / m * rect.width * 0.5f, centre.y + sn / m * rect.height * 0.5f};
    };
    ring.push_back(onBorder(start));
    const float end = start + sweep;
    if (!clockwise) {
        // Corners lie at 45 degrees plus multiples of 90, and each one passed needs its own point,
        // or the outline would cut straight across it. From start 0 the first is 45. A corner
        // exactly at the end is left to the last push, so it is not added twice.
        for (float corner = std::floor((start - 45) / 90) * 90 + 135; corner < end; corner += 90)
            if (corner > start) ring.push_back(onBorder(corner));
    } else {
        for (float corner = std::ceil((start - 45) / 90) * 90 - 45; corner > end; corner -= 90)
            if (corner < start) ring.push_back(onBorder(corner));
    }
    ring.push_back(onBorder(end));
    return ring;
}

void UIImage::Draw(UIDrawContext& context, const UINode& node) {
    const Color drawColor = DrawColor(node);
    if (drawColor.a <= 0) return;
    UIRect area = node.rect;
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 1, 1};
    Vec2 regionSize;
    // An image set to Sliced whose sprite has no insets is drawn as a whole quad.
    const bool sliced = type == UIImageType::Sliced && sprite.hasSlice();
    if (!sprite.empty()) {
        SDL_Renderer* renderer = context.painter.renderer();
        const UIImageCache::Picture* picture = context.images.Get(renderer, sprite.file, 0, Who());
        if (picture && picture->natural.x > 0 && picture->natural.y > 0) {
            const Vec2 natural = picture->natural;
            const UIRect region = sprite.hasRegion() ? UIRect{sprite.x, sprite.y, sprite.width, sprite.height}
                                                     : UIRect{0, 0, natural.x, natural.y};
            regionSize = {region.width, region.height};
            // A sliced picture ignores preserveAspect, since its middle bands stretch to fill the
            // rectangle.
            if (preserveAspect && !sliced) area = FitAspect(area, region.width / region.height);
            // Texture pixels wanted per natural unit: the region's size on screen over its natural size; for a
            // sliced picture, the corners' size on screen.
            const float wanted =
                sliced ? std::max(node.toScreen.ScaleX(), node.toScreen.ScaleY()) * std::max(sliceScale, 0.0f)
                       : std::max(area.width * node.toScreen.ScaleX() / region.width,
                                  area.height * node.toScreen.ScaleY() / region.height);
            // If this second request gives nothing, the picture from the first one is used.
            if (const UIImageCache::Picture* sharp = context.images.Get(renderer, sprite.file, wanted, Who()))
                picture = sharp;
            texture = picture->texture;
            // Shares of the natural size, so they do not depend on the resolution of the texture:
            // a region starting at 32 in a picture 128 wide starts at 0.25.
            uv = {region.x / natural.x, region.y / natural.y, region.width / natural.x, region.height / natural.y};
        }
    }
    // With no texture there is nothing to slice, and the image falls through to the whole quad
    // below.
    if (sliced && texture) {
        for (const SlicePiece& piece : SlicePieces(area, sprite.slice, sliceScale, regionSize, uv, &node.toScreen))
            context.painter.Quad(node.toScreen, piece.rect, texture, piece.uv, drawColor);
        return;
    }
    // fillAmount is a public field that data can set directly, past the clamp in SetFillAmount, so
    // it is clamped here as well.
    const float amount = math::Clamp01(fillAmount);
    if (type != UIImageType::Filled || amount >= 1) {
        context.painter.Quad(node.toScreen, area, texture, uv, drawColor);
        return;
    }
    if (amount <= 0) return;
    switch (fillMethod) {
        case UIFillMethod::Horizontal: {
            // The rectangle and the texture region are cut by the same share, so the picture is
            // uncovered, not squeezed. From the right, a quarter of a width of 200 starts at 150
            // and at 0.75 of the region. Origins other than 1 fill from the left.
            const float keep = 1 - amount;
            if (fillOrigin == 1)
                context.painter.Quad(node.toScreen, {area.x + area.width * keep, area.y, area.width * amount, area.height},
                                     texture, {uv.x + uv.w * keep, uv.y, uv.w * amount, uv.h}, drawColor);
            else
                context.painter.Quad(node.toScreen, {area.x, area.y, area.width * amount, area.height}, texture,
                                     {uv.x, uv.y, uv.w * amount, uv.h}, drawColor);
            break;
        }
        case UIFillMethod::Vertical: {
            // The two axes run in opposite directions, so a fill from the top moves the rectangle
            // up by keep and reads the region from its start. A fill from the bottom leaves the
            // rectangle's y alone and skips keep in the texture: a quarter shows the region from
            // 0.75 to 1.
            const float keep = 1 - amount;
            if (fillOrigin == 1)
                context.painter.Quad(node.toScreen, {area.x, area.y + area.height * keep, area.width, area.height * amount},
                                     texture, {uv.x, uv.y, uv.w, uv.h * amount}, drawColor);
            else
                context.painter.Quad(node.toScreen, {area.x, area.y, area.width, area.height * amount}, texture,
                                     {uv.x, uv.y + uv.h * keep, uv.w, uv.h * amount}, drawColor);
            break;
        }
        case UIFillMethod::Radial360:
            // area has already been fitted to the aspect, so the pie turns around the centre of
            // the visible picture.
            context.painter.Fan(node.toScreen, area.center(), RadialOutline(area, fillOrigin, amount, fillClockwise), area,
                                texture, uv, drawColor);
            break;
    }
}

}  // namespace engine
