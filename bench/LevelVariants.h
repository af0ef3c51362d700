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

// The copies live in a folder of their own inside the levels folder (a level may only read files within the
// assets), removed again when the program ends.
inline std::filesystem::path VariantsFolder() {
    struct Folder {
        std::filesystem::path path = std::filesystem::path(engine::Assets::Path("levels")) / "bench-variants";
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline nlohmann::json ReadMap(const std::string& level) {
    const std::filesystem::path source = engine::Assets::Path("levels/" + level + ".tmj");
    std::ifstream in(source);
    nlohmann::json map = nlohmann::json::parse(in);
    // Tilesets are found beside the copy's original, one folder up.
    for (auto& tileset : map["tilesets"])
        if (tileset.contains("source")) tileset["source"] = "../" + tileset["source"].get<std::string>();
    return map;
}

inline std::string WriteMap(const nlohmann::json& map, const std::string& name) {
    const std::filesystem::path file = VariantsFolder() / (name + ".tmj");
    std::ofstream(file) << map.dump();
    return file.string();
}

// A copy of an object moved right by dx pixels, with its id shifted by idShift, and so are the ids it refers
// to among those copied too (`copied`); references to objects that stay single (the exit, a boss's arena) stay.
inline nlohmann::json Shifted(nlohmann::json object, float dx, int idShift, const std::set<int>& copied) {
    object["id"] = object["id"].get<int>() + idShift;
    object["x"] = object["x"].get<float>() + dx;
    if (object.contains("properties"))
        for (auto& p : object["properties"])
            if (p.value("type", "") == "object" && p["value"].is_number_integer() && p["value"].get<int>() > 0 &&
                copied.contains(p["value"].get<int>()))
                p["value"] = p["value"].get<int>() + idShift;
    return object;
}

// The player's start, the exit and its door stay single in a wider copy.
inline bool StaysSingle(const nlohmann::json& object) {
    const std::string type = object.value("type", "");
    return type == "PlayerStart" || type == "WinZone" || object.value("name", "") == "Exit Door";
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
    std::set<int> copied;
    for (const auto& layer : map["layers"])
        if (layer["type"] == "objectgroup")
            for (const auto& o : layer["objects"])
                if (!detail::StaysSingle(o)) copied.insert(o["id"].get<int>());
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
                if (detail::StaysSingle(o)) continue;
                for (int copy = 1; copy < times; ++copy)
                    objects.push_back(detail::Shifted(o, span * static_cast<float>(copy), ids * copy, copied));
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
    std::set<int> enemies;
    for (const auto& layer : map["layers"])
        if (layer["type"] == "objectgroup")
            for (const auto& o : layer["objects"])
                if (detail::IsEnemy(o)) enemies.insert(o["id"].get<int>());
    for (auto& layer : map["layers"]) {
        if (layer["type"] != "objectgroup") continue;
        nlohmann::json objects = layer["objects"];
        for (const auto& o : layer["objects"])
            if (enemies.contains(o["id"].get<int>()))
                for (int copy = 1; copy < times; ++copy)
                    objects.push_back(detail::Shifted(o, 24.0f * static_cast<float>(copy), ids * copy, enemies));
        layer["objects"] = objects;
    }
    map["nextobjectid"] = ids * times;
    return detail::WriteMap(map, level + "-x" + std::to_string(times) + "-enemies");
}

}  // namespace bench
