/*
 * Parses JSON from text or a file, turning failures into a logged error and nullopt; ReadJsonFile
 * loads the whole file and leaves the parsing to ParseJson.
 */
#include "engine/services/JsonFile.h"

#include <fstream>
#include <iterator>

#include "engine/core/Errors.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& source) {
    try {
        return ParseJsonText(text, source);
    } catch (const LoadError& e) {
        // LoadError is the only exception type caught here; others pass to the caller.
        Log::Error(e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes over without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(file.string() + ": cannot be read");
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseJson(text, file.string());
}

}  // namespace engine
