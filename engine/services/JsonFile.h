#pragma once
// Reading the JSON data files of the services (build settings, language tables) with one style of error line:
// "<file>: <problem>", the problem naming the line and column for malformed text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Logs an error and returns nullopt when the text is not valid JSON.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& source);
// Logs an error and returns nullopt when the file cannot be read or is not valid JSON.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
