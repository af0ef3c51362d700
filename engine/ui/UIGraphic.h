#pragma once
// Base of everything a canvas draws (images, texts, particle bursts): a colour with alpha, and whether the
// element catches pointers. The colour that reaches the screen is colour x the tint of the button, slider or
// toggle that drives it x the alpha of the canvas groups above. A disabled graphic is neither drawn nor hit.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UIPainter;
class UIImageCache;
class UIFontCache;
class UITextCache;
struct UINode;

struct UIDrawContext {
    UIPainter& painter;
    UIImageCache& images;
    UIFontCache& fonts;
    UITextCache& texts;
};

class UIGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Describe(TypeBuilder<UIGraphic>& t);

    virtual void Draw(UIDrawContext& context, const UINode& node) = 0;
    // Whether a point of the object's rectangle (in its own space) hits this graphic.
    virtual bool HitsLocal(Vec2 local, const UIRect& rect) const { return rect.Contains(local); }

    void SetColor(Color c) { color = c; }
    void SetAlpha(float alpha) { color.a = math::Clamp01(alpha); }
    // Set by the selectable that uses this graphic to show its state; white otherwise.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    Color DrawColor(const UINode& node) const;
    // A name for reports: the object's name.
    std::string Who() const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
