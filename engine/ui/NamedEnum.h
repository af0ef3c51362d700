/*
 * Converts a JSON string or integer into an enumerator from a list supplied by the caller.
 */
#pragma once
// Reads an enumeration field from data by name ("Filled") or by number (1).
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Reflection.h"

namespace engine::detail {

// A number is compared with the entries' values, not their positions: with values 0 and 2, the
// number 1 fails. Without a match, out is left unassigned and the message lists the names.
template <class E>
void ReadNamedEnum(const json& j, E& out, FieldReader& r, std::initializer_list<std::pair<const char*, E>> names) {
    if (j.is_string()) {
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                out = value;
                return;
            }
    } else if (int n = 0; j.is_number_integer() && JsonToInt(j, n)) {
        for (const auto& entry : names)
            if (static_cast<int>(entry.second) == n) {
                out = entry.second;
                return;
            }
    }
    std::string known;
    for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
    r.place.Fail("expected one of " + known);
}

}  // namespace engine::detail
