#pragma once
// Named sorting layers, drawn in this order: "Background", "Default", "Foreground", "Effects".
// Inside a layer, lower sorting orders draw first, then higher y (further up the screen) before lower.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // -1 for an unknown name.
    static int IndexOf(std::string_view name);
    static int Default();
};

struct SortingLayer {
    int index = SortingLayers::Default();
    const std::string& name() const { return SortingLayers::Names()[static_cast<size_t>(index)]; }
    static SortingLayer Named(std::string_view name);  // Default for an unknown name
};

template <>
struct FieldCodec<SortingLayer> {
    static void Read(const json& j, SortingLayer& out, FieldReader& r);
};

}  // namespace engine
