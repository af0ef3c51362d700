/*
 * Turns sorting layer names into indices of one fixed list, where the index is the drawing order.
 * Code that asks by name gets the default layer for an unknown one, while the data reader reports
 * it as a failure along with the names that exist.
 */
#include "engine/render/SortingLayers.h"

namespace engine {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Background", "Default", "Foreground", "Effects"};
    return names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// The position of "Default" in Names(): inserting a layer before it means changing this number
// too.
int SortingLayers::Default() { return 1; }

SortingLayer SortingLayer::Named(std::string_view name) {
    SortingLayer layer;
    if (const int i = SortingLayers::IndexOf(name); i >= 0) layer.index = i;
    return layer;
}

void FieldCodec<SortingLayer>::Read(const json& j, SortingLayer& out, FieldReader& r) {
    if (!j.is_string()) r.place.Fail("expected a sorting layer name");
    const int index = SortingLayers::IndexOf(j.get<std::string>());
    if (index < 0) {
        std::string known;
        for (const std::string& n : SortingLayers::Names()) known += (known.empty() ? "" : ", ") + n;
        r.place.Fail("unknown sorting layer '" + j.get<std::string>() + "' (known: " + known + ")");
    }
    out.index = index;
}

}  // namespace engine
