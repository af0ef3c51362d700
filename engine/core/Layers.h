#pragma once
// The 32 named collision layers, read from assets/layers.json. Index 2 is reserved for shapes rays ignore.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t bits = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;

    // Loads the names from a JSON file {"layers": ["Default", "TransparentFX", "Ignore Raycast", ...]}.
    // Throws LoadError naming the file on a malformed table.
    static void Load(const std::string& path);
    static void SetDefaults();

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names are ignored.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
