/*
 * Registers a label's fields for scene data and chooses the words it shows. The text, or the key
 * if there is none, gives way to a translation, and control names are filled in last so that
 * translated text gets them too.
 */
#include "engine/render/TextRenderer.h"

namespace engine {

void TextRenderer::Describe(TypeBuilder<TextRenderer>& t) {
    t.Field("text", &TextRenderer::text)
        .Field("key", &TextRenderer::key)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("maxWidth", &TextRenderer::maxWidth)
        .Field("color", &TextRenderer::color)
        .Field("outlineColor", &TextRenderer::outlineColor)
        .Field("bold", &TextRenderer::bold)
        .Field("sortingLayer", &TextRenderer::sortingLayer)
        .Field("sortingOrder", &TextRenderer::sortingOrder)
        .Op("SetAlpha", &TextRenderer::SetAlpha);
}

std::string TextRenderer::ShownText() const {
    std::string shown = text.empty() ? key : text;
    if (!key.empty() && translate) {
        std::string translated = translate(key);
        // Getting nothing or the key itself back counts as untranslated.
        if (!translated.empty() && translated != key) shown = std::move(translated);
    }
    return fillPrompts ? fillPrompts(shown) : shown;
}

}  // namespace engine
