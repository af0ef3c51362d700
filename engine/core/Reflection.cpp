/*
 * Reads colours and layer masks from JSON, and keeps the tables through which component types,
 * their fields and their operations are found by name. A TypeInfo is filled in before it is
 * inserted into the registry. CallByName then goes from a component's run-time type to its
 * TypeInfo and on to the operation. The lookups answer null for an unknown name, whereas bad field
 * data is reported through the reader's place.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Leaves out untouched unless the whole string is valid.
bool ParseHexColor(std::string s, Color& out) {
    bool tiledArgb = false;
    if (s.rfind("argb:", 0) == 0) {
        tiledArgb = true;
        s = s.substr(5);
    }
    if (s.empty() || s[0] != '#') return false;
    s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return false;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    // Two hex digits become a value in 0..1: "80" is 128 / 255, about 0.502.
    auto byte = [&](size_t i) { return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
    if (s.size() == 6) {
        out = {byte(0), byte(2), byte(4), 1.0f};
    } else if (tiledArgb) {
        // Alpha comes first here: argb:#80ff0000 is red with alpha 0.502.
        out = {byte(2), byte(4), byte(6), byte(0)};
    } else {
        out = {byte(0), byte(2), byte(4), byte(6)};
    }
    return true;
}
}  // namespace

void FieldCodec<Color>::Read(const json& j, Color& out, FieldReader& r) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        out = {detail::ReadFloat(j[0], r.place), detail::ReadFloat(j[1], r.place), detail::ReadFloat(j[2], r.place),
               j.size() == 4 ? detail::ReadFloat(j[3], r.place) : 1.0f};
        return;
    }
    if (j.is_string() && ParseHexColor(j.get<std::string>(), out)) return;
    r.place.Fail("expected a colour [r, g, b, a] or \"#rrggbb\"");
}

void FieldCodec<LayerMask>::Read(const json& j, LayerMask& out, FieldReader& r) {
    auto layerOf = [&](const json& name) {
        if (!name.is_string()) r.place.Fail("expected a layer name");
        const int layer = Layers::NameToLayer(name.get<std::string>());
        // Relies on Fail not returning, since -1 would go on to be a shift count.
        if (layer < 0) r.place.Fail("unknown layer '" + name.get<std::string>() + "'");
        return layer;
    };
    if (j.is_number_integer()) {
        // Bits as written (0 .. 2^32 - 1), or -1 for every layer.
        int64_t bits = 0;
        if (!JsonToInt64(j, bits) || bits < -1 || bits > 0xFFFFFFFFll) r.place.Fail("a layer mask of " + JsonExcerpt(j) + " is out of range");
        // The cast wraps -1 to 0xFFFFFFFF, all 32 layers; 48 selects layers 4 and 5.
        out.bits = static_cast<uint32_t>(bits);
    } else if (j.is_string()) {
        out.bits = 1u << layerOf(j);
    } else if (j.is_array()) {
        // Clears the mask the field held before, so an empty list selects no layer.
        out.bits = 0;
        for (const json& name : j) out.bits |= 1u << layerOf(name);
    } else {
        r.place.Fail("expected a layer mask: an integer or a list of layer names");
    }
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // The result points into fields_, so a later AddField may invalidate it.
    for (const FieldInfo& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    for (const OpInfo& o : ops_)
        if (o.name == op) return &o;
    return nullptr;
}

void TypeInfo::AddField(FieldInfo f) {
    // A subclass that declares a base field again replaces it.
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const FieldInfo& e) { return e.name == f.name; });
    if (it != fields_.end()) *it = std::move(f);
    else fields_.push_back(std::move(f));
}

void TypeInfo::AddOp(OpInfo o) {
    // A repeated name replaces the entry in place, so a subclass's operation wins only if Base is
    // taken before it is declared.
    auto it = std::find_if(ops_.begin(), ops_.end(), [&](const OpInfo& e) { return e.name == o.name; });
    if (it != ops_.end()) *it = std::move(o);
    else ops_.push_back(std::move(o));
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    TypeInfo* raw = info.get();
    // byName_ owns the TypeInfo and byType_ only points to it, so raw is taken before the move.
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(info);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Of(const Component& component) const {
    // Matches the exact run-time type: an unregistered subclass of a registered type is not found.
    auto it = byType_.find(typeid(component));
    return it == byType_.end() ? nullptr : it->second;
}

bool CallByName(Component& component, std::string_view operation, const Arg& arg) {
    const TypeInfo* type = TypeRegistry::Global().Of(component);
    const OpInfo* op = type ? type->FindOp(operation) : nullptr;
    if (!op) return false;
    // The argument is not compared with op->kind; the call converts it, so a string given to an
    // int operation arrives as 0.
    op->call(component, arg);
    return true;
}

}  // namespace engine
