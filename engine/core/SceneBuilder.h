#pragma once
// Builds objects from their JSON description; used by scene files, templates and the level importer.
//
// An object:  {"id": 3, "name": "Door", "tag": "Untagged", "layer": "Default", "active": true,
//              "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z], "persistent": false,
//              "components": [{"type": "Door", "enabled": true, "fields": {"speed": 2, "target": {"ref": 5}}}],
//              "children": [ ...objects... ]}
// or an instance of a template, whose "fields" override fields of the template's components
// ("Component.field", or "field" where exactly one component has it):
//              {"id": 7, "template": "Crawler", "name": "Crawler 1", "position": [4, 1], "fields": {"speed": 3}}
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class World;
class TemplateLibrary;

// The objects a template's first check built outside the world (see TemplateLibrary::Description). A builder that
// only checks uses them for its next instance of that template instead of building the same objects again.
struct CheckedTemplateCopy {
    std::string name;
    GameObject* root = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects;  // parents before their children

    CheckedTemplateCopy() = default;
    CheckedTemplateCopy(const CheckedTemplateCopy&) = delete;
    CheckedTemplateCopy& operator=(const CheckedTemplateCopy&) = delete;
    ~CheckedTemplateCopy() { Clear(); }
    void Clear();  // children first, so no parent outlives the links to it
};

class SceneBuilder : public FieldReader {
public:
    // attach = false builds objects outside the world, only to check the data; they are freed with the builder.
    SceneBuilder(World& world, TemplateLibrary& templates, std::string file, bool attach);
    ~SceneBuilder() override;

    GameObject* BuildObject(const json& description, GameObject* parent);
    // Sets "fields" of a built object from overrides ("Component.field" or "field").
    void ApplyOverrides(GameObject& root, const json& overrides);
    // Resolves every reference read so far, then checks the data of every template instance placed by this
    // builder (TypeInfo::check); throws on a dangling reference or refused data.
    void Finish();

    GameObject* ResolveObject(int id) override;
    std::string TemplateProblem(const std::string& name) override;
    const std::string& file() const { return file_; }
    void RegisterId(int id, GameObject* object, const DataPlace& where);
    // Where a template's first check leaves its objects for this builder's next instance of it; null when this
    // builder builds into the world.
    CheckedTemplateCopy* checkedCopies() { return attach_ ? nullptr : &checked_; }

private:
    GameObject* MakeObject(const std::string& name, GameObject* parent);
    void ReadComponent(GameObject& object, const json& description);
    void SetField(Component& component, const TypeInfo& type, const std::string& field, const json& value);
    std::string Label(const json& description) const;

    World& world_;
    TemplateLibrary& templates_;
    std::string file_;
    bool attach_;
    std::map<int, GameObject*> ids_;
    std::vector<std::pair<GameObject*, DataPlace>> instances_;  // template instances, for their checks
    std::vector<std::unique_ptr<GameObject>> detached_;
    CheckedTemplateCopy checked_;

    friend class TemplateLibrary;
};

// Templates (prefabs): assets/templates/<name>.json holding {"object": {...}}.
class TemplateLibrary {
public:
    explicit TemplateLibrary(World& world) : world_(world) {}

    // True when the template file exists and is a well-formed template (checked once, then cached).
    bool Exists(const std::string& name);
    // Empty when the template loads; else "unknown template ..." or the template's own error with its file.
    std::string Problem(const std::string& name, CheckedTemplateCopy* copy = nullptr);
    // The template's object description; throws LoadError naming the file. The first time, the template is checked
    // by building it outside the world; `copy`, when given, then receives the objects that check built.
    const json& Description(const std::string& name, CheckedTemplateCopy* copy = nullptr);
    std::string PathOf(const std::string& name) const;
    // Builds a live copy at a position and rotation and wakes it. Throws LoadError on refused data.
    GameObject* Instantiate(const std::string& name, Vec3 position, Vec3 eulerAngles);
    // The same, where the template itself places its object (a volley whose parts fly to fixed points).
    GameObject* InstantiateInPlace(const std::string& name);
    void Clear() { cache_.clear(); }

private:
    GameObject* Build(const std::string& name, const Vec3* position, const Vec3* eulerAngles);

    World& world_;
    std::map<std::string, json, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> refused_;
    std::vector<std::string> checking_;  // templates being checked now, to refuse a template that holds itself
};

// Reads a JSON file; throws LoadError naming the file and the place of a syntax error.
json ReadJsonFile(const std::string& path);

}  // namespace engine
