/*
 * Multiplies a graphic's colour, tint and group alpha into the colour to draw, and builds its name
 * for reports. Alphas of 0.8, 0.5 and 0.5 give 0.2.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

void UIGraphic::Describe(TypeBuilder<UIGraphic>& t) {
    t.Field("color", &UIGraphic::color)
        .Field("raycastTarget", &UIGraphic::raycastTarget)
        .Op("SetAlpha", &UIGraphic::SetAlpha)
        .Op("SetEnabled", &Component::SetEnabled);
}

Color UIGraphic::DrawColor(const UINode& node) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * node.group.alpha};
}

std::string UIGraphic::Who() const {
    const std::string type = TypeName().empty() ? "UI graphic" : TypeName();
    return type + " on '" + (gameObject() ? gameObject()->name : std::string("?")) + "'";
}

}  // namespace engine
