#include "engine/core/JsonText.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

namespace {

// Where the text first nests deeper than the limit, as a byte offset, or npos. Strings are skipped so that
// brackets inside them do not count.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// "line L, column C" of a byte offset, counted from 1.
std::string LineColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; column = 1; }
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& source) {
    if (const size_t at = TooDeepAt(text); at != std::string_view::npos)
        throw LoadError(source + ": " + LineColumn(text, at) + ": nested deeper than " +
                        std::to_string(kMaxJsonDepth) + " levels");
    // A key written twice in one object would silently lose one of its values.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::string repeatedKey;
    auto noteKeys = [&](int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) keysOfOpenObjects.emplace_back();
        else if (event == Event::object_end && !keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        else if (event == Event::key && !keysOfOpenObjects.empty() && repeatedKey.empty() &&
                 !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second)
            repeatedKey = parsed.get<std::string>();
        return true;
    };
    try {
        nlohmann::json value = nlohmann::json::parse(text, noteKeys);
        if (!repeatedKey.empty())
            throw LoadError(source + ": the key " + JsonExcerpt(repeatedKey) +
                            " appears twice in one object (only one of its values would be kept)");
        return value;
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() names the line and column: "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        throw LoadError(source + ": is not valid JSON: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double: "[json.exception.out_of_range.406] number overflow parsing '1e999'".
        throw LoadError(source + ": is not valid JSON: " + e.what());
    }
}

nlohmann::json ReadJsonText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot open the file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseJsonText(text, file.string());
}

std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
    return text;
}

bool JsonToInt64(const nlohmann::json& value, int64_t& out) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (value.is_number_float()) {
        // Whole numbers written with a fraction part ("3.0") count; the range check keeps the cast defined.
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool JsonToInt(const nlohmann::json& value, int& out) {
    int64_t wide = 0;
    if (!JsonToInt64(value, wide)) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

bool JsonToDouble(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool JsonToFloat(const nlohmann::json& value, float& out) {
    double d = 0;
    if (!JsonToDouble(value, d)) return false;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace engine
