/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and bit
 * masks. Load and SetDefaults overwrite the table behind Names(), and the lookups read it as it
 * stands when they are called. An index or mask obtained earlier is a plain number and does not
 * follow a later Load.
 */
#include "engine/core/Layers.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    // Runs once, on first use, so lookups work before Load or SetDefaults. SetDefaults repeats
    // these names, so change both together.
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

void Layers::SetDefaults() {
    auto& n = Names();
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

void Layers::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw LoadError(path + ": cannot open the layer table");
    nlohmann::json j;
    try {
        in >> j;
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(path + ": not valid JSON: " + e.what());
    }
    // The object test comes first because indexing an array by key would throw a JSON exception,
    // not a LoadError.
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].size() > kCount)
        throw LoadError(path + ": expected {\"layers\": [up to 32 names]}");
    auto& n = Names();
    n.fill("");
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        const auto& name = j["layers"][i];
        if (!name.is_string()) throw LoadError(path + ": layer " + std::to_string(i) + ": expected a name");
        n[i] = name.get<std::string>();
    }
    if (n[kIgnoreRaycast] != "Ignore Raycast")
        throw LoadError(path + ": layer 2 is reserved for \"Ignore Raycast\"");
}

int Layers::NameToLayer(std::string_view name) {
    // Slot 3 starts out unnamed, so an empty query must not reach the comparison.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // With Water at 4 and UI at 5 the mask becomes 16 | 32 = 48.
        if (layer >= 0) mask.bits |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
