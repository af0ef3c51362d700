#pragma once
// Larger copies of a shipped Tiled level, written to a temporary folder, to show which costs grow with the
// level rather than with what the player sees:
//   Wider(level, n):       the map n times as wide, its ground repeated side by side and every object but the
//                          player's start, the exit and its door copied into each repeat;
//   MoreEnemies(level, n): the same map with every enemy n times, the copies a little apart.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Assets.h"

namespace bench {

namespace detail {

inline std::filesystem::path VariantFolder() { return std::filesystem::temp_directory_path() / "level-variants"; }

// A map kept outside the assets folder may name only files in its own folder: each tileset, and the picture
// it names (with its vector original), is copied beside the copy of the map.
inline void CopyTileset(const std::filesystem::path& tileset) {
    namespace fs = std::filesystem;
    const fs::path dir = VariantFolder();
    fs::create_directories(dir);
    std::ifstream in(tileset);
    nlohmann::json t = nlohmann::json::parse(in);
    if (t.contains("image")) {
        const fs::path image = (tileset.parent_path() / t["image"].get<std::string>()).lexically_normal();
        for (fs::path file : {image, fs::path(image).replace_extension(".svg")})
            if (fs::is_regular_file(file)) fs::copy_file(file, dir / file.filename(), fs::copy_options::overwrite_existing);
        t["image"] = image.filename().string();
    }
    std::ofstream(dir / tileset.filename()) << t.dump();
}

inline nlohmann::json ReadMap(const std::string& level) {
    const std::filesystem::path source = engine::Assets::Path("levels/" + level + ".tmj");
    std::ifstream in(source);
    nlohmann::json map = nlohmann::json::parse(in);
    for (auto& tileset : map["tilesets"])
        if (tileset.contains("source")) {
            const std::filesystem::path file = source.parent_path() / tileset["source"].get<std::string>();
            CopyTileset(file);
            tileset["source"] = file.filename().string();
        }
    return map;
}

inline std::string WriteMap(const nlohmann::json& map, const std::string& name) {
    const std::filesystem::path dir = VariantFolder();
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".tmj");
    std::ofstream(file) << map.dump();
    return file.string();
}

// A copy of an object moved right by dx pixels, with its id and the ids it refers to shifted by idShift.
inline nlohmann::json Shifted(nlohmann::json object, float dx, int idShift) {
    object["id"] = object["id"].get<int>() + idShift;
    object["x"] = object["x"].get<float>() + dx;
    if (object.contains("properties"))
        for (auto& p : object["properties"])
            if (p.value("type", "") == "object" && p["value"].is_number_integer() && p["value"].get<int>() > 0)
                p["value"] = p["value"].get<int>() + idShift;
    return object;
}

// An enemy: an object whose template tags its root "Enemy".
inline bool IsEnemy(const nlohmann::json& object) {
    const std::string type = object.value("type", "");
    std::ifstream in(engine::Assets::Path("templates/" + type + ".json"));
    if (type.empty() || !in) return false;
    const nlohmann::json templ = nlohmann::json::parse(in, nullptr, false);
    return templ.is_object() && templ.contains("object") && templ["object"].is_object() &&
           templ["object"].value("tag", "") == "Enemy";
}

}  // namespace detail

inline std::string Wider(const std::string& level, int times) {
    nlohmann::json map = detail::ReadMap(level);
    const int width = map["width"].get<int>();
    const int height = map["height"].get<int>();
    const float span = static_cast<float>(width * map["tilewidth"].get<int>());
    const int ids = map["nextobjectid"].get<int>();
    for (auto& layer : map["layers"]) {
        if (layer["type"] == "tilelayer") {
            nlohmann::json data = nlohmann::json::array();
            for (int y = 0; y < height; ++y)
                for (int copy = 0; copy < times; ++copy)
                    for (int x = 0; x < width; ++x) data.push_back(layer["data"][static_cast<size_t>(y * width + x)]);
            layer["data"] = data;
            layer["width"] = width * times;
        } else if (layer["type"] == "objectgroup") {
            nlohmann::json objects = layer["objects"];
            for (const auto& o : layer["objects"]) {
                const std::string type = o.value("type", "");
                if (type == "PlayerStart" || type == "WinZone" || o.value("name", "") == "Exit Door") continue;
                for (int copy = 1; copy < times; ++copy) objects.push_back(detail::Shifted(o, span * static_cast<float>(copy), ids * copy));
            }
            layer["objects"] = objects;
        }
    }
    map["width"] = width * times;
    map["nextobjectid"] = ids * times;
    return detail::WriteMap(map, level + "-x" + std::to_string(times) + "-wide");
}

inline std::string MoreEnemies(const std::string& level, int times) {
    nlohmann::json map = detail::ReadMap(level);
    const int ids = map["nextobjectid"].get<int>();
    for (auto& layer : map["layers"]) {
        if (layer["type"] != "objectgroup") continue;
        nlohmann::json objects = layer["objects"];
        for (const auto& o : layer["objects"])
            if (detail::IsEnemy(o))
                for (int copy = 1; copy < times; ++copy) objects.push_back(detail::Shifted(o, 24.0f * static_cast<float>(copy), ids * copy));
        layer["objects"] = objects;
    }
    map["nextobjectid"] = ids * times;
    return detail::WriteMap(map, level + "-x" + std::to_string(times) + "-enemies");
}

}  // namespace bench
