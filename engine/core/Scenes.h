#pragma once
// The build list of scenes (assets/scenes.json), loading by name, index or path at the end of the frame,
// and the active scene. Scene files are read by a loader chosen by the file's extension: ".json" scenes
// are built in; the level importer adds ".tmj".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class GameObject;
class TemplateLibrary;

struct SceneEntry {
    std::string name;
    std::string file;  // below the assets folder
};

// Builds the objects of one scene file into the world; throws LoadError on refused data.
// check = true only checks the file (nothing stays in the world).
using SceneFileLoader = std::function<void(World& world, const std::string& path, bool check)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads {"scenes": [{"name": "mainmenu", "file": "scenes/mainmenu.json"}, ...]}; throws LoadError.
    void LoadBuildList(const std::string& path);
    const std::vector<SceneEntry>& buildList() const { return buildList_; }

    struct Target {
        int index = -1;  // -1 for a file outside the build list
        std::string name;
        std::string path;
    };
    // "3", "level1" or a file path; throws LoadError for a scene that does not exist.
    Target Resolve(std::string_view nameIndexOrPath) const;

    // Queued: the scene changes at the end of the frame.
    void LoadScene(std::string_view nameIndexOrPath);
    void LoadScene(int index);
    bool HasPendingLoad() const { return !pending_.empty(); }
    // Loads right away: checks the file first, so refused data leaves the current scene as it is.
    void LoadNow(const Target& target);
    void ProcessPendingLoad();

    int activeSceneIndex() const { return active_.index; }
    const std::string& activeSceneName() const { return active_.name; }
    const std::string& activeScenePath() const { return active_.path; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }

    void RegisterLoader(const std::string& extension, SceneFileLoader loader);
    TemplateLibrary& templates() { return *templates_; }
    GameObject* InstantiateTemplate(const std::string& name, Vec3 position, Vec3 eulerAngles);
    GameObject* InstantiateTemplateInPlace(const std::string& name);

    // Called after every scene load with the new scene (the app resets per-scene state here).
    std::vector<std::function<void(const Target&)>> onLoaded;

private:
    const SceneFileLoader& LoaderFor(const std::string& path) const;

    World& world_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::vector<SceneEntry> buildList_;
    std::map<std::string, SceneFileLoader> loaders_;
    std::string pending_;
    Target active_;
};

// The built-in loader of ".json" scene files: {"objects": [...object descriptions...]}.
void LoadJsonScene(World& world, const std::string& path, bool check);

}  // namespace engine
