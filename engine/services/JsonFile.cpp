#include "engine/services/JsonFile.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() names the line and column: "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        Log::Error(source + ": is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(file.string() + ": cannot be read");
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseJson(text, file.string());
}

}  // namespace engine
