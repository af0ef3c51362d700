/*
 * Builds the text of load errors from the parts of a place that are set and from shortened quotes
 * of the data.
 */
#include "engine/core/Errors.h"

namespace engine {

std::string DataPlace::Describe() const {
    std::string s = file.empty() ? "<data>" : file;
    if (!object.empty()) s += ": object " + object;
    if (!component.empty()) s += ": component '" + component + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    return s;
}

void DataPlace::Fail(const std::string& problem) const { throw LoadError(Describe() + ": " + problem); }

std::string Excerpt(std::string_view text, size_t maxChars) {
    std::string out;
    // Without the cast, UTF-8 bytes could be negative and turn into '?'.
    for (char c : text.substr(0, maxChars)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > maxChars) out += "...";
    return out;
}

}  // namespace engine
