#pragma once
// Each behaviour declares its data fields and its operations callable by name once, in a static Describe:
//
//   static void Describe(engine::TypeBuilder<Door>& t) {
//       t.Field("speed", &Door::speed).Field("target", &Door::target).Op("Open", &Door::Open);
//   }
//
// The same table serves the scene loader (fields from data), buttons, animation events, delayed calls and
// messages (operations by name).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

using json = nlohmann::json;

// The argument of a call by name: none, an integer, a float or a string.
using Arg = std::variant<std::monostate, int, float, std::string>;

// A template (prefab) named by data; instantiated through World::Instantiate.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// What the loader knows while it sets fields: where it is (for messages), how to resolve object ids, and a
// list of work that waits until every object of the file exists.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    DataPlace place;
    virtual GameObject* ResolveObject(int id) = 0;
    // Empty when the template can be used; else why not ("unknown template ..." or the template's own error).
    virtual std::string TemplateProblem(const std::string& name) = 0;
    void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
    void RunDeferred() {
        for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
        deferred_.clear();
    }

private:
    std::vector<std::function<void()>> deferred_;
};

// How one field type is read from JSON.
template <class M, class Enable = void>
struct FieldCodec;

namespace detail {
inline const char* JsonKind(const json& j) { return j.type_name(); }
inline float ReadFloat(const json& j, const DataPlace& p) {
    if (!j.is_number()) p.Fail(std::string("expected a number, got ") + JsonKind(j));
    float out = 0;
    if (!JsonToFloat(j, out)) p.Fail("the number " + JsonExcerpt(j) + " is out of range");
    return out;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const json& j, bool& out, FieldReader& r) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer() && (j == 0 || j == 1)) out = j == 1;
        else r.place.Fail(std::string("expected true or false, got ") + detail::JsonKind(j));
    }
};
template <>
struct FieldCodec<int> {
    static void Read(const json& j, int& out, FieldReader& r) {
        if (!j.is_number()) r.place.Fail(std::string("expected an integer, got ") + detail::JsonKind(j));
        int64_t wide = 0;
        if (!JsonToInt64(j, wide)) r.place.Fail("expected an integer, got " + JsonExcerpt(j));
        if (!JsonToInt(j, out)) r.place.Fail("the integer " + JsonExcerpt(j) + " is out of range");
    }
};
template <>
struct FieldCodec<float> {
    static void Read(const json& j, float& out, FieldReader& r) { out = detail::ReadFloat(j, r.place); }
};
template <>
struct FieldCodec<std::string> {
    static void Read(const json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) r.place.Fail(std::string("expected a string, got ") + detail::JsonKind(j));
        out = j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void Read(const json& j, Vec2& out, FieldReader& r) {
        if (j.is_array() && j.size() == 2) out = {detail::ReadFloat(j[0], r.place), detail::ReadFloat(j[1], r.place)};
        else if (j.is_object() && j.contains("x") && j.contains("y"))
            out = {detail::ReadFloat(j["x"], r.place), detail::ReadFloat(j["y"], r.place)};
        else r.place.Fail("expected a 2-vector [x, y]");
    }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const json& j, Vec3& out, FieldReader& r) {
        if (j.is_array() && (j.size() == 2 || j.size() == 3))
            out = {detail::ReadFloat(j[0], r.place), detail::ReadFloat(j[1], r.place),
                   j.size() == 3 ? detail::ReadFloat(j[2], r.place) : 0.0f};
        else if (j.is_object() && j.contains("x") && j.contains("y"))
            out = {detail::ReadFloat(j["x"], r.place), detail::ReadFloat(j["y"], r.place),
                   j.contains("z") ? detail::ReadFloat(j["z"], r.place) : 0.0f};
        else r.place.Fail("expected a 3-vector [x, y, z]");
    }
};
// Colours as [r, g, b(, a)] in 0..1 or "#rrggbb" / "#rrggbbaa" / Tiled's "#aarrggbb" with a leading "argb:".
template <>
struct FieldCodec<Color> {
    static void Read(const json& j, Color& out, FieldReader& r);
};
template <>
struct FieldCodec<LayerMask> {
    static void Read(const json& j, LayerMask& out, FieldReader& r);
};
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const json& j, TemplateRef& out, FieldReader& r) {
        if (j.is_null()) { out = {}; return; }
        if (!j.is_string()) r.place.Fail("expected a template name");
        out.name = j.get<std::string>();
        if (out.name.empty()) return;
        if (const std::string problem = r.TemplateProblem(out.name); !problem.empty()) r.place.Fail(problem);
    }
};
// References to objects or components: {"ref": id} or null; resolved once every object of the file exists.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const json& j, Ref<T>& out, FieldReader& r) {
        if (j.is_null()) { out = nullptr; return; }
        int id = 0;
        if (j.is_object() && j.contains("ref") && JsonToInt(j["ref"], id)) {
        } else if (j.is_number_integer() && JsonToInt(j, id)) {
        } else r.place.Fail("expected a reference {\"ref\": id} or null");
        DataPlace place = r.place;
        r.Defer([&out, id, place, &r] {
            GameObject* go = r.ResolveObject(id);
            if (!go) place.Fail("dangling reference to object id " + std::to_string(id));
            if constexpr (std::is_same_v<T, GameObject>) {
                out = go;
            } else {
                T* c = go->GetComponent<T>();
                if (!c) place.Fail("object id " + std::to_string(id) + " ('" + go->name + "') lacks the component");
                out = c;
            }
        });
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const json& j, std::vector<T>& out, FieldReader& r) {
        if (!j.is_array()) r.place.Fail(std::string("expected a list, got ") + detail::JsonKind(j));
        out.clear();
        out.resize(j.size());  // sized first: deferred reference reads keep pointers into the list
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], r);
    }
};
// Enumerations are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const json& j, E& out, FieldReader& r) {
        int v = 0;
        FieldCodec<int>::Read(j, v, r);
        out = static_cast<E>(v);
    }
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const json&, FieldReader&)> read;
};

enum class ArgKind { None, Int, Float, Bool, String };

struct OpInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Checks a placed object's data once its fields and references are set: "" when it can be used, else why
    // the scene is refused. Optional.
    std::function<std::string(const Component&)> check;

    const FieldInfo* FindField(std::string_view field) const;
    const OpInfo* FindOp(std::string_view op) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    void AddField(FieldInfo f);
    void AddOp(OpInfo o);

private:
    std::vector<FieldInfo> fields_;
    std::vector<OpInfo> ops_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
        info_.AddField({name, [member](Component& c, const json& j, FieldReader& r) {
                            FieldCodec<M>::Read(j, static_cast<T&>(c).*member, r);
                        }});
        return *this;
    }

    template <class C, class R, class... A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the type or one of its bases");
        static_assert(sizeof...(A) <= 1, "operations by name take at most one argument");
        OpInfo op{name, ArgKindOf<A...>(), {}};
        op.call = [fn, n = std::string(name)](Component& c, const Arg& arg) {
            T& self = static_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                (self.*fn)();
            } else {
                using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
                (self.*fn)(Convert<P>(arg, n));
            }
        };
        info_.AddOp(std::move(op));
        return *this;
    }

    // The check of a placed instance's data (see TypeInfo::check); a base's check is replaced.
    template <class C>
    TypeBuilder& Check(std::string (C::*fn)() const) {
        static_assert(std::is_base_of_v<C, T>);
        info_.check = [fn](const Component& c) { return (static_cast<const T&>(c).*fn)(); };
        return *this;
    }

    // Takes the fields and operations of a base class that has its own Describe.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(info_);
        B::Describe(base);
        return *this;
    }

private:
    template <class... A>
    static ArgKind ArgKindOf() {
        if constexpr (sizeof...(A) == 0) {
            return ArgKind::None;
        } else {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (std::is_same_v<P, int>) return ArgKind::Int;
            else if constexpr (std::is_same_v<P, float>) return ArgKind::Float;
            else if constexpr (std::is_same_v<P, bool>) return ArgKind::Bool;
            else if constexpr (std::is_same_v<P, std::string>) return ArgKind::String;
            else static_assert(sizeof(P) == 0, "unsupported argument type");
        }
    }
    template <class P>
    static P Convert(const Arg& arg, const std::string& /*name*/) {
        if constexpr (std::is_same_v<P, int> || std::is_same_v<P, bool>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<P>(*f);
            return P{};
        } else if constexpr (std::is_same_v<P, float>) {
            if (auto* f = std::get_if<float>(&arg)) return *f;
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
            return 0.0f;
        } else {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return P{};
        }
    }
    TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };

// Every component type the data may name. The executable registers the game's behaviours at start.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    TypeInfo& Add(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (Describable<T>) {
            TypeBuilder<T> builder(*info);
            T::Describe(builder);
        }
        return Insert(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Of(const Component& component) const;
    template <class T>
    const TypeInfo* Of() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : it->second;
    }

private:
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Calls an operation by name on one component; false when the component's type has no such operation.
bool CallByName(Component& component, std::string_view operation, const Arg& arg = {});

}  // namespace engine
