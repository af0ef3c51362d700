#pragma once
// A text label drawn with SDL_ttf inside its rectangle: its own text, or the translation of a localisation
// key. Font size is in canvas units (it scales with the canvas and with the object's scale), the colour's
// alpha fades it, alignment places the block in the rectangle, and long lines wrap at the rectangle's width.
// An outline (in canvas units, drawn in its own colour behind the letters) keeps a label readable over a busy
// picture such as the level behind the HUD.
//
// The game connects `translate` to its localisation service and calls RefreshAll when the language changes;
// every label then shows the new language the next time it is drawn. With `fillPrompts` set, a label's
// "{Input}" names the control of the device in use ("{Escape} resumes"): RefreshAll again when it changes.
#include <functional>
#include <string>

#include "engine/ui/NamedEnum.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

template <>
struct FieldCodec<TextAnchor> {
    static void Read(const json& j, TextAnchor& out, FieldReader& r) {
        detail::ReadNamedEnum(j, out, r,
                              {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                               {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                               {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                               {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                               {"LowerRight", TextAnchor::LowerRight}});
    }
};

class UIText : public UIGraphic {
public:
    std::string text;
    std::string key;   // localisation key; when set, the label shows its translation
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    std::string font;  // a font file below assets/; empty for the default face
    float outline = 0;                 // canvas units around each letter; 0 for none
    Color outlineColor = Color::Black();  // its alpha is multiplied by the label's

    static void Describe(TypeBuilder<UIText>& t);

    // Sets the label's own text (and drops a key, so the text shows as given).
    void SetText(const std::string& value);
    void SetKey(const std::string& value);
    // What the label shows now.
    const std::string& DisplayedText() const;

    void Draw(UIDrawContext& context, const UINode& node) override;

    // key -> text in the current language; unset, a key shows the label's text, or the key itself.
    static inline std::function<std::string(const std::string& key)> translate;
    // text -> the text with its "{Input}" prompts named; unset, braces show as written.
    static inline std::function<std::string(const std::string& text)> fillPrompts;
    // The language or the device in use changed: every label translates its key and names its prompts again.
    static void RefreshAll() { ++languageVersion_; }

private:
    static inline unsigned languageVersion_ = 1;
    mutable unsigned translatedVersion_ = 0;
    mutable std::string translatedKey_;
    mutable std::string translated_;
    mutable unsigned filledVersion_ = 0;
    mutable std::string filledFrom_;
    mutable std::string filled_;

    const std::string& SourceText() const;  // the text or the translation, prompts not yet named
};

}  // namespace engine
