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

}  // namespace engine
