/*
 * Works out what a label shows and draws it as one textured block. The text or translated key has
 * its prompts filled in, and the text cache turns the result into a raster that Draw places in the
 * node's rectangle. Translations and filled prompts are kept with the language version they were
 * made for, so RefreshAll costs nothing until a label is next used.
 */
#include "engine/ui/UIText.h"

#include <algorithm>

#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UITextCache.h"

namespace engine {

void UIText::Describe(TypeBuilder<UIText>& t) {
    t.Base<UIGraphic>()
        .Field("text", &UIText::text)
        .Field("key", &UIText::key)
        .Field("fontSize", &UIText::fontSize)
        .Field("alignment", &UIText::alignment)
        .Field("bold", &UIText::bold)
        .Field("wrap", &UIText::wrap)
        .Field("font", &UIText::font)
        .Field("outline", &UIText::outline)
        .Field("outlineColor", &UIText::outlineColor)
        .Op("SetText", &UIText::SetText)
        .Op("SetKey", &UIText::SetKey);
}

void UIText::SetText(const std::string& value) {
    text = value;
    key.clear();
}

// The text stays as the fallback for when no translator is set.
void UIText::SetKey(const std::string& value) { key = value; }

const std::string& UIText::DisplayedText() const {
    const std::string& source = SourceText();
    if (!fillPrompts || source.find('{') == std::string::npos) return source;
    // The source is compared too, because the public text field can change without a new version.
    if (filledVersion_ != languageVersion_ || filledFrom_ != source) {
        filled_ = fillPrompts(source);
        filledFrom_ = source;
        filledVersion_ = languageVersion_;
    }
    return filled_;
}

const std::string& UIText::SourceText() const {
    if (key.empty()) return text;
    if (!translate) return text.empty() ? key : text;
    // The stored version starts at 0 and the language version at 1, so the first use translates.
    if (translatedVersion_ != languageVersion_ || translatedKey_ != key) {
        translated_ = translate(key);
        translatedKey_ = key;
        translatedVersion_ = languageVersion_;
    }
    return translated_;
}

void UIText::Draw(UIDrawContext& context, const UINode& node) {
    const Color drawColor = DrawColor(node);
    if (drawColor.a <= 0) return;
    const std::string& shown = DisplayedText();
    // The larger scale keeps letters sharp under uneven stretching.
    const float pixelsPerUnit = std::max(node.toScreen.ScaleX(), node.toScreen.ScaleY());
    const UIRect& area = node.rect;
    const UITextCache::Raster* raster =
        context.texts.Get(context.painter.renderer(), *this, shown, area.width, pixelsPerUnit, context.fonts);
    if (!raster) return;
    // Back to canvas units: 300 pixels at 2 per unit is 150.
    const float w = static_cast<float>(raster->width) / raster->pixelsPerUnit;
    const float h = static_cast<float>(raster->height) / raster->pixelsPerUnit;
    // Relies on the order of TextAnchor: MiddleRight is 5, so column 2, row 1.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - w) * 0.5f : area.x + area.width - w;
    // Canvas y points up, so the upper row adds the spare height.
    const float y = row == 0 ? area.y + area.height - h : row == 1 ? area.y + (area.height - h) * 0.5f : area.y;
    if (raster->outlineTexture) {
        // The outline block is larger by the outline on every side; the letters sit in its middle.
        const float o = static_cast<float>(raster->outlinePixels) / raster->pixelsPerUnit;
        Color rim = outlineColor;
        rim.a *= drawColor.a;
        if (rim.a > 0)
            context.painter.Quad(node.toScreen, {x - o, y - o, w + 2 * o, h + 2 * o}, raster->outlineTexture,
                                 {0, 0, 1, 1}, rim);
    }
    // Drawn last, so the letters cover the outline.
    context.painter.Quad(node.toScreen, {x, y, w, h}, raster->texture, {0, 0, 1, 1}, drawColor);
}

}  // namespace engine
