#pragma once
// The one way our data files become JSON values. Refuses, with a LoadError naming the file and the place:
// malformed text, numbers beyond a double's range ("1e999"), and nesting deeper than kMaxJsonDepth (deep
// nesting would otherwise exhaust the stack in code that walks the value).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

nlohmann::json ParseJsonText(std::string_view text, const std::string& source);
// Reads and parses a whole file; a file that cannot be opened is refused too.
nlohmann::json ReadJsonText(const std::filesystem::path& file);
// The bytes of a whole file; throws LoadError naming a file that cannot be opened.
std::string ReadTextFile(const std::filesystem::path& file);

// A short, one-line excerpt of a value for error messages: a bad value may be huge.
std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars = 40);

// Checked conversions of JSON numbers: false when the value is not a number of that kind or does not fit
// (NaN and infinities never fit a float).
bool JsonToInt64(const nlohmann::json& value, int64_t& out);
bool JsonToInt(const nlohmann::json& value, int& out);
bool JsonToFloat(const nlohmann::json& value, float& out);
bool JsonToDouble(const nlohmann::json& value, double& out);

}  // namespace engine
