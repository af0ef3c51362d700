/*
 * Turns JSON object descriptions into GameObjects, either inside the world or detached from it
 * just to test the data. BuildObject walks a description recursively, creating the object before
 * its components and children, and field reads that refer to other objects are settled in Finish,
 * once the ids are known. The shared place member follows the walk so that Fail can say which
 * object, component and field was refused. TemplateLibrary checks a template by running a detached
 * builder over it, then caches the JSON or remembers the refusal. The two classes call each other:
 * a builder meeting a "template" key asks the library, whose check may build further nested
 * templates.
 */
#include "engine/core/SceneBuilder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/JsonText.h"
#include "engine/core/World.h"

namespace engine {

json ReadJsonFile(const std::string& path) { return ReadJsonText(path); }

// With attach the world makes and owns the objects; without it they collect in detached_ and die
// with this builder. Error messages start from place.file, so it is set before anything is read.
SceneBuilder::SceneBuilder(World& world, TemplateLibrary& templates, std::string file, bool attach)
    : world_(world), templates_(templates), file_(std::move(file)), attach_(attach) {
    place.file = file_;
}

SceneBuilder::~SceneBuilder() {
    // Detached objects: children first, so no parent outlives the links to it.
    while (!detached_.empty()) detached_.pop_back();
}

// Entries are stored parents first, so popping from the back frees children first. Null entries,
// left after BuildObject has moved the objects out, pop without effect.
void CheckedTemplateCopy::Clear() {
    while (!objects.empty()) objects.pop_back();
    root = nullptr;
    name.clear();
}

// Knows just the ids registered with this builder, so a reference cannot reach into a nested
// template, whose ids live in its own builder. An unknown id gives null.
GameObject* SceneBuilder::ResolveObject(int id) {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

std::string SceneBuilder::TemplateProblem(const std::string& name) { return templates_.Problem(name); }

// emplace leaves an existing entry alone, so a repeated id is reported and does not silently
// redirect earlier references.
void SceneBuilder::RegisterId(int id, GameObject* object, const DataPlace& where) {
    if (!ids_.emplace(id, object).second) where.Fail("id " + std::to_string(id) + " is used twice");
}

namespace {
// A member of a description, or null: one lookup, with no string made of the key.
const json* Member(const json& d, std::string_view key) {
    if (!d.is_object()) return nullptr;
    const auto it = d.find(key);
    return it == d.end() ? nullptr : &*it;
}
}  // namespace

// Names an object for error messages: its name, else its template, else "?". {"id": 7, "template":
// "Crawler"} gives 'Crawler' (id 7). It runs before the description has been validated, so it must
// cope with wrong types and with values that are not objects; an id that does not fit an int is
// left out.
std::string SceneBuilder::Label(const json& d) const {
    const json* name = Member(d, "name");
    const json* templateName = Member(d, "template");
    const json* id = Member(d, "id");
    std::string label = "'" + (name && name->is_string()                   ? name->get<std::string>()
                               : templateName && templateName->is_string() ? templateName->get<std::string>()
                                                                           : std::string("?")) + "'";
    if (int number = 0; id && id->is_number_integer() && JsonToInt(*id, number))
        label += " (id " + std::to_string(number) + ")";
    return label;
}

// The raw pointer is taken before the unique_ptr moves into detached_. Since a parent is made
// before its children are read, detached_ stays ordered parents first, which the destructor relies
// on.
GameObject* SceneBuilder::MakeObject(const std::string& name, GameObject* parent) {
    if (attach_) return world_.CreateObject(name, parent);
    auto object = std::make_unique<GameObject>(world_, name);
    GameObject* raw = object.get();
    if (parent) raw->transform.SetParent(&parent->transform, false);
    detached_.push_back(std::move(object));
    return raw;
}

namespace {
// The keys BuildObject accepts. A key newly read there must be added here too, or descriptions
// using it are refused as unknown.
const char* const kObjectKeys[] = {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "persistent", "components", "children", "template", "fields"};
}

// Order matters here: the object or template instance comes first, then the properties that
// override it, then components and children, and last the overrides and the active flag. Fail does
// not return, so the code after a failed test can rely on the tested value. The caller's place is
// restored at the end, because recursion overwrites it.
GameObject* SceneBuilder::BuildObject(const json& d, GameObject* parent) {
    const DataPlace outer = place;
    place.object = Label(d);
    place.component.clear();
    place.field.clear();
    if (!d.is_object()) place.Fail("expected an object description");
    for (const auto& [key, value] : d.items())
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            place.Fail("unknown key '" + key + "'");

    const json* templateName = Member(d, "template");
    const json* name = Member(d, "name");
    GameObject* object = nullptr;
    if (templateName) {
        if (!templateName->is_string()) place.Fail("'template' must be a template name");
        const std::string& template_ = templateName->get_ref<const std::string&>();
        // A detached builder passes its checked_ here. If this is the template's first use, the
        // library's check fills it; if the template is already cached, it stays empty and the
        // instance is built below. An attached builder passes null, so it takes the second branch.
        if (const std::string problem = templates_.Problem(template_, checkedCopies()); !problem.empty()) place.Fail(problem);
        if (checked_.root && checked_.name == template_) {
            // Checking: the objects the template's own check just built are what building it again would give.
            object = checked_.root;
            if (parent) object->transform.SetParent(&parent->transform, false);
            // Ownership moves over behind the objects already held, and the new parent is among
            // those, so the parents-first order survives. Clear then drops the emptied entries and
            // the stale root, so the next instance of this template is built afresh.
            for (auto& owned : checked_.objects) detached_.push_back(std::move(owned));
            checked_.Clear();
        } else {
            // The template's own ids stay inside it.
            SceneBuilder inner(world_, templates_, templates_.PathOf(template_), attach_);
            object = inner.BuildObject(templates_.Description(template_), parent);
            // Settles the template's internal references before this instance changes anything.
            inner.Finish();
            // Without this move the inner builder's destructor would free objects that this
            // builder still points to. When attached the list is empty, as the world owns the
            // objects.
            for (auto& owned : inner.detached_) detached_.push_back(std::move(owned));
            inner.detached_.clear();
        }
        if (name) object->name = name->get<std::string>();
    } else {
        if (name && !name->is_string()) place.Fail("'name' must be a string");
        object = MakeObject(name ? name->get<std::string>() : std::string("GameObject"), parent);
    }
    if (const json* id = Member(d, "id")) {
        int number = 0;
        if (!id->is_number_integer() || !JsonToInt(*id, number)) place.Fail("'id' must be an integer of 32 bits");
        // The id goes into this builder's map, so an instance can be referenced from the
        // surrounding file under the id given there.
        RegisterId(number, object, place);
    }
    if (const json* tag = Member(d, "tag")) {
        if (!tag->is_string()) place.Fail("'tag' must be a string");
        object->tag = tag->get<std::string>();
    }
    if (const json* layerValue = Member(d, "layer")) {
        const json& layer = *layerValue;
        int number = -1;
        // A number must lie from 0 to kCount - 1; -1 or a number too large for an int drops
        // through to the final refusal, as does a layer name that is not known.
        if (layer.is_number_integer() && JsonToInt(layer, number) && number >= 0 && number < Layers::kCount) {
            object->layer = number;
        } else if (layer.is_string() && Layers::NameToLayer(layer.get<std::string>()) >= 0) {
            object->layer = Layers::NameToLayer(layer.get<std::string>());
        } else {
            place.Fail("unknown layer " + JsonExcerpt(layer));
        }
    }
    // Leaves out untouched when the key is absent, so an instance keeps its template's value. The
    // field name is set during the read, so that a failure names it.
    auto readVec3 = [&](const char* key, Vec3& out) {
        const json* value = Member(d, key);
        if (!value) return;
        place.field = key;
        FieldCodec<Vec3>::Read(*value, out, *this);
        place.field.clear();
    };
    readVec3("position", object->transform.localPosition);
    readVec3("rotation", object->transform.localEulerAngles);
    readVec3("scale", object->transform.localScale);
    if (const json* persistent = Member(d, "persistent")) {
        if (!persistent->is_boolean()) place.Fail("'persistent' must be true or false");
        if (persistent->get<bool>()) object->persistent_ = true;
    }
    if (const json* components = Member(d, "components")) {
        if (!components->is_array()) place.Fail("'components' must be a list");
        for (const json& c : *components) ReadComponent(*object, c);
    }
    if (const json* children = Member(d, "children")) {
        if (!children->is_array()) place.Fail("'children' must be a list");
        const DataPlace here = place;
        for (const json& child : *children) {
            BuildObject(child, object);
            place = here;
        }
    }
    // Applied after components and children, so overrides can also reach those that the instance
    // itself adds to the template.
    if (const json* fields = Member(d, "fields")) {
        if (!templateName) place.Fail("'fields' overrides belong to template instances");
        ApplyOverrides(*object, *fields);
    }
    if (const json* active = Member(d, "active")) {
        if (!active->is_boolean()) place.Fail("'active' must be true or false");
        // The flag is written directly, so the hierarchy has to be told of the change by hand.
        object->activeSelf_ = active->get<bool>();
        GameObject::HierarchyChanged();
    }
    // Remembers where the instance stands in the data, because its check runs in Finish, long
    // after place has moved on. A problem found there is still reported against this object.
    if (templateName) {
        DataPlace here = place;
        here.component.clear();
        here.field.clear();
        instances_.emplace_back(object, here);
    }
    place = outer;
    return object;
}

// Resolves the type name through the registry and refuses unknown types and keys before anything
// is attached. The enabled flag is set before the fields are read, and the change counter is
// raised by hand because the flag is written directly.
void SceneBuilder::ReadComponent(GameObject& object, const json& c) {
    const json* typeValue = Member(c, "type");
    if (!typeValue || !typeValue->is_string()) place.Fail("a component needs a \"type\"");
    const std::string& typeName = typeValue->get_ref<const std::string&>();
    place.component = typeName;
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) place.Fail("unknown behaviour '" + typeName + "'");
    for (const auto& [key, value] : c.items())
        if (key != "type" && key != "fields" && key != "enabled") place.Fail("unknown key '" + key + "'");
    Component* component = object.AttachComponent(type->create());
    if (const json* enabled = Member(c, "enabled")) {
        if (!enabled->is_boolean()) place.Fail("'enabled' must be true or false");
        component->enabled_ = enabled->get<bool>();
        ++Component::enabledChanges_;
    }
    if (const json* fields = Member(c, "fields")) {
        if (!fields->is_object()) place.Fail("'fields' must be an object");
        for (const auto& [key, value] : fields->items()) SetField(*component, *type, key, value);
    }
    place.component.clear();
}

// Shared by plain component fields and template overrides. The field's own reader converts the
// value and receives this builder, through which it can report errors and resolve ids.
void SceneBuilder::SetField(Component& component, const TypeInfo& type, const std::string& field, const json& value) {
    place.component = type.name;
    place.field = field;
    const FieldInfo* info = type.FindField(field);
    if (!info) place.Fail("unknown field");
    info->read(component, value, *this);
    place.field.clear();
}

namespace {
// Depth first, an object's own components before those of its children, so the front of the list
// is the one nearest the root on the first branch.
void CollectComponents(GameObject& object, std::vector<Component*>& out) {
    for (const auto& c : object.components()) out.push_back(c.get());
    for (Transform* child : object.transform.children()) CollectComponents(*child->gameObject(), out);
}
}  // namespace

// Call once after the last BuildObject. References come first, since an id may be defined later in
// the file than its use, and the checks should see the finished fields. Each check covers the
// instance's whole subtree; types without a check are skipped.
void SceneBuilder::Finish() {
    RunDeferred();
    for (auto& [object, where] : instances_) {
        std::vector<Component*> components;
        CollectComponents(*object, components);
        for (Component* c : components) {
            const TypeInfo* type = TypeRegistry::Global().Of(*c);
            if (!type || !type->check) continue;
            const std::string problem = type->check(*c);
            if (problem.empty()) continue;
            DataPlace here = where;
            here.component = type->name;
            here.Fail(problem);
        }
    }
    instances_.clear();
}

// Splits a key at its first dot: "Door.speed" gives type "Door" and field "speed", while "speed"
// leaves the type empty and matches by field alone. The root's own components win, and its
// children are searched when the root has no match. Two matches for a bare field are refused as
// ambiguous; with a type named, the first match in collection order is set.
void SceneBuilder::ApplyOverrides(GameObject& root, const json& overrides) {
    if (!overrides.is_object()) place.Fail("'fields' must be an object");
    // The object's own components first, then those of its children.
    std::vector<Component*> own, all;
    for (const auto& c : root.components()) own.push_back(c.get());
    CollectComponents(root, all);
    for (const auto& [key, value] : overrides.items()) {
        const size_t dot = key.find('.');
        const std::string typeName = dot == std::string::npos ? "" : key.substr(0, dot);
        const std::string field = dot == std::string::npos ? key : key.substr(dot + 1);
        auto matches = [&](const std::vector<Component*>& list) {
            std::vector<std::pair<Component*, const TypeInfo*>> found;
            for (Component* c : list) {
                const TypeInfo* type = TypeRegistry::Global().Of(*c);
                if (!type || (!typeName.empty() && type->name != typeName)) continue;
                if (type->FindField(field)) found.emplace_back(c, type);
            }
            return found;
        };
        auto found = matches(own);
        if (found.empty()) found = matches(all);
        place.component = typeName;
        place.field = field;
        if (found.empty()) place.Fail("no component of the object has this field");
        if (found.size() > 1 && typeName.empty())
            place.Fail("several components have this field; name one as \"Component." + field + "\"");
        SetField(*found.front().first, *found.front().second, field, value);
        place.component.clear();
    }
}

// --- templates -------------------------------------------------------------------------------------------------

std::string TemplateLibrary::PathOf(const std::string& name) const { return Assets::Path("templates/" + name + ".json"); }

// Tells a missing template from a broken one: a bad name or absent file is "unknown", while a
// LoadError from Description becomes "broken" with its text. A cached template returns at once and
// leaves copy untouched.
std::string TemplateLibrary::Problem(const std::string& name, CheckedTemplateCopy* copy) {
    if (cache_.count(name)) return "";
    std::error_code ec;
    if (!Assets::IsSafeRelative(name) || !std::filesystem::is_regular_file(PathOf(name), ec))
        return "unknown template '" + Excerpt(name) + "'";
    try {
        Description(name, copy);
        return "";
    } catch (const LoadError& e) {
        return "the template '" + name + "' is broken: " + e.what();
    }
}

// An unseen name costs a full check build; afterwards either cache_ or refused_ answers.
bool TemplateLibrary::Exists(const std::string& name) {
    if (cache_.count(name)) return true;
    if (refused_.count(name)) return false;
    try {
        Description(name);
        return true;
    } catch (const LoadError&) {
        return false;
    }
}

const json& TemplateLibrary::Description(const std::string& name, CheckedTemplateCopy* copy) {
    // std::map nodes do not move, so the returned reference stays valid while nested templates are
    // added to the cache, until Clear.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second["object"];
    if (auto it = refused_.find(name); it != refused_.end()) throw LoadError(it->second);
    if (!Assets::IsSafeRelative(name)) throw LoadError("template '" + name + "': not a template name");
    // Catches indirect loops as well. If A holds B and B holds A, checking A starts checking B,
    // which asks for A while it is still on the list; B is refused, and A with it.
    if (std::find(checking_.begin(), checking_.end(), name) != checking_.end())
        throw LoadError(PathOf(name) + ": the template contains itself");
    try {
        json file = ReadJsonFile(PathOf(name));
        if (!file.is_object() || !file.contains("object") || !file["object"].is_object())
            throw LoadError(PathOf(name) + ": expected {\"object\": {...}}");
        // Check the whole template once by building it outside the world.
        checking_.push_back(name);
        try {
            SceneBuilder check(world_, *this, PathOf(name), false);
            GameObject* root = check.BuildObject(file["object"], nullptr);
            check.Finish();
            // The swap hands over ownership before check is destroyed, so root stays valid.
            // Without a copy the objects are freed with check.
            if (copy) {
                copy->Clear();
                copy->name = name;
                copy->root = root;
                copy->objects.swap(check.detached_);
            }
        } catch (...) {
            checking_.pop_back();
            throw;
        }
        checking_.pop_back();
        // Cached only after the check has passed, so a hit in cache_ means the template has been
        // built successfully once.
        return cache_.emplace(name, std::move(file)).first->second["object"];
    } catch (const LoadError& e) {
        // Keeps the message, so later requests fail with the same text without reading the file
        // again.
        refused_.emplace(name, e.what());
        throw;
    }
}

GameObject* TemplateLibrary::Instantiate(const std::string& name, Vec3 position, Vec3 eulerAngles) {
    return Build(name, &position, &eulerAngles);
}

GameObject* TemplateLibrary::InstantiateInPlace(const std::string& name) { return Build(name, nullptr, nullptr); }

// Description runs before the batch opens, so a refused template leaves the world untouched. The
// given position and rotation replace the template's own once the object is built, but before the
// batch ends; null keeps what the template says. Any exception aborts the batch and passes on to
// the caller.
GameObject* TemplateLibrary::Build(const std::string& name, const Vec3* position, const Vec3* eulerAngles) {
    const json& description = Description(name);
    world_.BeginBatch();
    try {
        SceneBuilder builder(world_, *this, PathOf(name), true);
        GameObject* object = builder.BuildObject(description, nullptr);
        builder.Finish();
        if (position) object->transform.localPosition = *position;
        if (eulerAngles) object->transform.localEulerAngles = *eulerAngles;
        world_.EndBatch();
        return object;
    } catch (...) {
        world_.AbortBatch();
        throw;
    }
}

}  // namespace engine
