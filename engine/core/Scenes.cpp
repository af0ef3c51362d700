/*
 * Keeps the list of scenes, turns a request into a concrete file and swaps the world's scene for
 * it. LoadScene just notes the request; ProcessPendingLoad later resolves it and runs LoadNow,
 * which calls the loader registered for the file's extension twice, first to check and then to
 * build. The JSON loader feeds one SceneBuilder per pass and shares the manager's template
 * library.
 */
#include "engine/core/Scenes.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world), templates_(std::make_unique<TemplateLibrary>(world)) {
    // Keys carry the leading dot, as path::extension returns it, and are compared exactly.
    loaders_[".json"] = LoadJsonScene;
}

// Defined here, where TemplateLibrary is a complete type, which unique_ptr needs in order to
// delete it.
SceneManager::~SceneManager() = default;

// Fills a local list and moves it in at the end, so a bad file leaves the previous build list as
// it was. Names must be unique because Resolve takes the first match.
void SceneManager::LoadBuildList(const std::string& path) {
    const json j = ReadJsonFile(path);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw LoadError(path + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}]}");
    // A build list holds a handful of scenes; a file of millions is broken, and refused before any work.
    constexpr size_t kMaxScenes = 10000;
    if (j["scenes"].size() > kMaxScenes)
        throw LoadError(path + ": \"scenes\" lists " + std::to_string(j["scenes"].size()) + " scenes, at most " +
                        std::to_string(kMaxScenes) + " are allowed");
    std::vector<SceneEntry> list;
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const json& e = j["scenes"][i];
        const std::string where = path + ": scene " + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
            throw LoadError(where + ": expected {\"name\": ..., \"file\": ...}");
        SceneEntry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!Assets::IsSafeRelative(entry.file)) throw LoadError(where + ": the file must lie inside the assets folder");
        if (!names.insert(entry.name).second)
            throw LoadError(where + ": the name '" + Excerpt(entry.name) + "' is used twice");
        list.push_back(std::move(entry));
    }
    buildList_ = std::move(list);
}

// Tries an index, then a name, then a file path. A text made up of digits is taken as an index, so
// a scene named "12" cannot be reached by that name.
SceneManager::Target SceneManager::Resolve(std::string_view what) const {
    const std::string s(what);
    if (!s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // More than six digits is refused before std::stol could overflow: "1000000" becomes -1,
        // while six digits reach 999999, far above the list's limit.
        const long index = s.size() > 6 ? -1 : std::stol(s);
        if (index < 0 || index >= static_cast<long>(buildList_.size()))
            throw LoadError("scene index " + s + " is not in the build list (" + std::to_string(buildList_.size()) +
                            " scenes)");
        const SceneEntry& e = buildList_[static_cast<size_t>(index)];
        return {static_cast<int>(index), e.name, Assets::Path(e.file)};
    }
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == s) return {static_cast<int>(i), s, Assets::Path(buildList_[i].file)};
    // A file path: a scene of the build list when it names one of its files.
    std::error_code ec;
    if (!s.empty() && std::filesystem::is_regular_file(s, ec)) {
        // Canonical paths let different spellings of one file match its build list entry. A file
        // outside the list gets index -1 and its stem as name: "levels/cave.json" becomes "cave".
        const auto canonical = std::filesystem::weakly_canonical(s, ec);
        for (size_t i = 0; i < buildList_.size(); ++i)
            if (std::filesystem::weakly_canonical(Assets::Path(buildList_[i].file), ec) == canonical)
                return {static_cast<int>(i), buildList_[i].name, s};
        return {-1, std::filesystem::path(s).stem().string(), s};
    }
    throw LoadError("unknown scene '" + s + "': not a name or index of the build list, nor a file");
}

// Nothing is loaded here, so the caller's scene survives the call. A second request before the
// next ProcessPendingLoad replaces the first.
void SceneManager::LoadScene(std::string_view what) { pending_ = std::string(what); }
// Goes through the digit branch of Resolve; a negative index is not all digits and is looked up as
// a name or file.
void SceneManager::LoadScene(int index) { pending_ = std::to_string(index); }

void SceneManager::RegisterLoader(const std::string& extension, SceneFileLoader loader) {
    loaders_[extension] = std::move(loader);
}

const SceneFileLoader& SceneManager::LoaderFor(const std::string& path) const {
    const std::string ext = std::filesystem::path(path).extension().string();
    auto it = loaders_.find(ext);
    if (it == loaders_.end()) throw LoadError(path + ": no loader for scene files of type '" + ext + "'");
    return it->second;
}

// A failure in the checking pass leaves the current scene in place. After the unload there is no
// way back: if the second pass throws, the batch is aborted and active_ already names the new
// target. Callbacks run after the batch has ended.
void SceneManager::LoadNow(const Target& target) {
    const SceneFileLoader& loader = LoaderFor(target.path);
    loader(world_, target.path, true);  // refuse bad data before anything is unloaded
    world_.UnloadSceneObjects();
    active_ = target;
    world_.BeginBatch();
    try {
        loader(world_, target.path, false);
    } catch (...) {
        world_.AbortBatch();
        throw;
    }
    world_.EndBatch();
    for (auto& callback : onLoaded) callback(active_);
}

void SceneManager::ProcessPendingLoad() {
    if (pending_.empty()) return;
    const std::string what = std::move(pending_);
    // Emptied before loading, so a LoadScene call made during the load, for instance from an
    // onLoaded callback, is kept for the next round.
    pending_.clear();
    try {
        LoadNow(Resolve(what));
    } catch (const LoadError& e) {
        Log::Error(std::string("scene not loaded: ") + e.what());
    }
}

GameObject* SceneManager::InstantiateTemplate(const std::string& name, Vec3 position, Vec3 eulerAngles) {
    return templates_->Instantiate(name, position, eulerAngles);
}

GameObject* SceneManager::InstantiateTemplateInPlace(const std::string& name) {
    return templates_->InstantiateInPlace(name);
}

// One builder serves the whole file, so objects can refer to ids in other top-level objects, even
// later ones; hence Finish comes after the loop. With check set the objects are built detached and
// freed on return, but the templates it checked stay cached for the real pass.
void LoadJsonScene(World& world, const std::string& path, bool check) {
    const json file = ReadJsonFile(path);
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
        throw LoadError(path + ": expected {\"objects\": [...]}");
    SceneBuilder builder(world, world.scenes().templates(), path, !check);
    for (const json& object : file["objects"]) builder.BuildObject(object, nullptr);
    builder.Finish();
}

}  // namespace engine
