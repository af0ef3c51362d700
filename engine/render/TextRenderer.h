#pragma once
// A text label in the world (hints, spirit lines): drawn by the render system among the sprites, centred on
// its object, with a colour whose alpha fades it. A localisation key, when set, chooses the text.
#include <functional>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class TextRenderer : public Component {
public:
    std::string text;
    std::string key;          // localisation key; wins over `text` when the game has a translation for it
    float fontSize = 0.45f;   // world units of one line
    float maxWidth = 8;       // world units; longer text wraps at spaces
    Color color{1, 1, 1, 1};
    Color outlineColor{0.03f, 0.05f, 0.12f, 0.85f};
    bool bold = true;
    SortingLayer sortingLayer;
    int sortingOrder = 100;

    static void Describe(TypeBuilder<TextRenderer>& t);

    // The game's translation of a key (set by the host), or null.
    static inline std::function<std::string(const std::string&)> translate;
    // Names the controls a text mentions as "{Jump}" for the device in use (set by the host), or null.
    static inline std::function<std::string(const std::string&)> fillPrompts;

    std::string ShownText() const;
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
