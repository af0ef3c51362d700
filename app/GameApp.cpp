#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/debug/FrameTrace.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/InputRemap.h"
#include "engine/input/TouchControls.h"
#include "engine/input/Replay.h"
#include "engine/platform/Window.h"
#include "engine/render/ArtCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/LanguagePreference.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/LogAnalyticsSink.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolder.h"
#include "game/core/GameSetup.h"
#include "game/ui/OnScreenPrompts.h"

namespace app {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr int kNoDisplayFrames = 600;  // ten seconds of play when there is no display to show it on
// The rasterised art kept in the data folder, at most (the title and two levels take some 2.5 MiB).
constexpr std::uintmax_t kArtCacheBytes = 64u << 20;

// The art rasterised when the game was built: beside the executable in a build tree, in the data of an
// installed game. Empty when neither has it.
std::filesystem::path BakedArtFolder() {
    std::vector<std::filesystem::path> places;
    if (char* base = SDL_GetBasePath()) {
        places.push_back(std::filesystem::path(base) / "art-cache");
        SDL_free(base);
    }
    places.push_back(std::filesystem::path(engine::Assets::Root()) / "art-cache");
    std::error_code ec;
    for (const auto& place : places)
        if (std::filesystem::is_directory(place, ec)) return place;
    return {};
}

// The data folder, or empty when none can be made (Resolve has said why): the game then plays on with its
// store in memory, no log file and no analytics file.
std::string ResolveDataDir(const std::string& requested) {
    if (auto dir = engine::DataFolder::Resolve(requested)) return dir->string();
    engine::Log::Warning("no data folder: progress, settings and the log will not be kept after this run");
    return "";
}

// The platform services: the store (with the --set values), analytics, adverts, languages and links.
void InstallServices(const std::string& dataDir, const std::vector<std::string>& sets) {
    auto store = std::make_shared<engine::KeyValueStore>();
    if (!dataDir.empty()) store->Open(std::filesystem::path(dataDir) / engine::KeyValueStore::kDefaultFileName);
    for (const std::string& assignment : sets) engine::ApplyStoreSetting(*store, assignment);
    engine::Services::SetStore(store);

    const auto settings = engine::BuildSettings::Load(engine::Assets::Path(engine::BuildSettings::kFileName));
    engine::Services::SetSettings(settings);
    engine::Services::SetDataFolder(dataDir);

    auto analytics = std::make_shared<engine::Analytics>();
    analytics->AddSink(std::make_shared<engine::LogAnalyticsSink>());
    if (!dataDir.empty())
        analytics->AddSink(std::make_shared<engine::JsonLinesAnalyticsSink>(std::filesystem::path(dataDir) / "analytics.jsonl"));
    engine::Services::SetAnalytics(analytics);

    auto ads = std::make_shared<engine::LocalAdProvider>(engine::LocalAdOptions::From(settings.ads));
    engine::Services::SetAds(ads);
    engine::Services::SetLinks(std::make_shared<engine::LinkOpener>(settings.Links()));

    auto localization = std::make_shared<engine::Localization>(engine::Assets::Path("i18n"));
    engine::LanguagePreference::Attach(*localization, *store, "en");
    engine::Services::SetLocalization(localization);
    // Every localised text follows a switch of language.
    auto translate = [weak = std::weak_ptr<engine::Localization>(localization)](const std::string& key) {
        auto l = weak.lock();
        return l ? l->Text(key) : key;
    };
    engine::UIText::translate = translate;
    engine::TextRenderer::translate = translate;
    localization->AddListener([](const std::string&) { engine::UIText::RefreshAll(); });
}

// Log lines also go to a file in the data folder.
void OpenLogFile(const std::string& dataDir) {
    if (dataDir.empty()) return;
    auto file = std::make_shared<std::ofstream>(std::filesystem::path(dataDir) / "platformer.log", std::ios::app);
    if (!*file) {
        engine::Log::Warning("cannot write the log file in " + dataDir);
        return;
    }
    engine::Log::SetSink([file](const engine::LogLine& line) {
        *file << '[' << engine::Log::LevelName(line.level) << "] " << line.text << '\n';
        file->flush();
    });
}

class GameRun {
public:
    explicit GameRun(const RunOptions& options) : options_(options) {}
    ~GameRun() {
        // Textures belong to the window's renderer: free them while it still exists.
        if (!world_) return;
        if (auto* ui = world_->GetSystem<engine::UISystem>()) ui->ReleaseGraphics();
        if (auto* render = world_->GetSystem<engine::RenderSystem>()) render->SetTarget(nullptr);
    }

    int Run() {
        try {
            Prepare();
        } catch (const engine::LoadError& e) {
            std::fprintf(stderr, "platformer: %s\n", e.what());
            engine::Log::SetSink(nullptr);
            engine::ArtCache::SetFolder({});
            engine::ArtCache::SetBakedFolder({});
            engine::Services::Reset();
            return 2;
        }
        Loop();
        Finish();
        engine::ArtCache::SetFolder({});
        engine::ArtCache::SetBakedFolder({});
        engine::Log::SetSink(nullptr);
        engine::UIText::translate = nullptr;
        engine::TextRenderer::fillPrompts = nullptr;
        engine::UIText::fillPrompts = nullptr;
        engine::Services::Reset();
        return 0;
    }

private:
    void Prepare() {
        if (!engine::Assets::NotFoundMessage().empty()) throw engine::LoadError(engine::Assets::NotFoundMessage());
        dataDir_ = ResolveDataDir(options_.dataDir);
        OpenLogFile(dataDir_);
        // Art rasterised in an earlier run is read back instead of drawn again (without a data folder, drawn).
        if (!dataDir_.empty()) engine::ArtCache::SetFolder(std::filesystem::path(dataDir_) / "art-cache");
        if (!options_.bakedArt) engine::ArtCache::SetBakedFolder(BakedArtFolder());
        else if (*options_.bakedArt != "none") engine::ArtCache::SetBakedFolder(*options_.bakedArt);
        engine::Log::SetEchoLevel(options_.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
        InstallServices(dataDir_, options_.sets);
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::RegisterBehaviours();
        world_ = std::make_unique<engine::World>();
        world_->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        // The on-screen controls live in the world, where the game's layout editor and the renderer find them.
        devices_.touch = &world_->AddSystem<engine::TouchControls>();
        // The bindings file, which the settings' controls screen rewrites while the game runs.
        // Without a data folder the defaults hold and remapping lasts for this run only.
        const std::string bindingsPath =
            dataDir_.empty() ? std::string() : (std::filesystem::path(dataDir_) / "bindings.json").string();
        const engine::InputBindings bindings =
            bindingsPath.empty() ? engine::InputBindings{} : engine::InputBindings::Load(bindingsPath);
        devices_.ApplyBindings(bindings);
        auto& remap = world_->AddSystem<engine::InputRemap>();
        remap.Attach(bindingsPath, bindings);
        engine::InputPrompts& prompts = engine::InputPrompts::Of(*world_);
        prompts.SetBindings(bindings);
        game::NameOnScreenButtons(prompts);
        engine::TextRenderer::fillPrompts = [this](const std::string& text) {
            return engine::InputPrompts::Of(*world_).Fill(text);
        };
        engine::UIText::fillPrompts = engine::TextRenderer::fillPrompts;
        remap.onChanged = [this](const engine::InputBindings& changed) {
            devices_.ApplyBindings(changed);
            engine::InputPrompts::Of(*world_).SetBindings(changed);
        };

        headless_ = options_.headless;
        if (!headless_ && !engine::Window::DisplayAvailable()) {
            headless_ = true;
            noDisplay_ = true;
        }
        game::InstallSystems(*world_, headless_);
        if (!options_.replay.empty()) {
            replay_ = std::make_unique<engine::Replay>(engine::Replay::Load(options_.replay));
            replayPlayer_ = std::make_unique<engine::Replay::Player>(*replay_);
        }

        // The scene: the command line's, else the replay's, else the main menu (or the first level headless).
        std::string scene;
        if (options_.scene) scene = *options_.scene;
        else if (replay_ && !replay_->scene.empty()) scene = replay_->scene;
        else scene = std::to_string(headless_ && world_->scenes().sceneCountInBuildSettings() > 2 ? 2 : 0);
        target_ = world_->scenes().Resolve(scene);
        if (replay_ && !replay_->scene.empty()) {
            const auto recorded = world_->scenes().Resolve(replay_->scene);
            if (recorded.path != target_.path || recorded.index != target_.index)
                throw engine::LoadError(options_.replay + ": the replay was recorded in scene '" + replay_->scene +
                                        "', not in '" + scene + "'");
        }

        seed_ = options_.seed.value_or(replay_ && replay_->hasSeed ? replay_->seed : DefaultSeed());
        if (replay_ && replay_->hasSeed && options_.seed && *options_.seed != replay_->seed)
            throw engine::LoadError(options_.replay + ": the replay was recorded with seed " +
                                    std::to_string(replay_->seed) + ", not " + std::to_string(*options_.seed));
        engine::Random::Seed(seed_);

        if (headless_ && !options_.frames && !replay_) {
            if (!noDisplay_) throw engine::LoadError("--headless needs --frames N or a --replay that ends the run");
        }
        frameLimit_ = options_.frames.value_or(noDisplay_ && !replay_ ? kNoDisplayFrames : -1);

        fixedFrameTime_ = !options_.record.empty() || !options_.replay.empty();
        if (!options_.trace.empty()) trace_ = std::make_unique<engine::FrameTrace>(options_.trace, options_.traceTags);
        if (!options_.record.empty())
            recorder_ = std::make_unique<engine::ReplayRecorder>(options_.record, target_.name.empty() ? scene : target_.name, seed_);

        if (!headless_) {
            window_ = std::make_unique<engine::Window>();
            if (!window_->Open("Orbkeeper", options_.width, options_.height, options_.renderer)) {
                window_.reset();
                headless_ = true;
                noDisplay_ = true;
                if (frameLimit_ < 0 && !replay_) frameLimit_ = kNoDisplayFrames;
            }
        }
        if (window_) ConnectDevices();
        else devices_.touch->SetScreenSize(options_.width, options_.height);  // the buttons of the headless picture
        AttachRenderTarget();
        if (noDisplay_)
            std::fprintf(stderr, "platformer: no display found; playing '%s' headless for %s\n", target_.name.c_str(),
                         replay_ ? "the replay" : (std::to_string(frameLimit_) + " frames").c_str());

        world_->scenes().LoadNow(target_);
    }

    // Finger, mouse and controller events reach the devices through the window's event pump.
    void ConnectDevices() {
        devices_.gamepads.Start();
        engine::InputPrompts::Of(*world_).SetLastDevice(engine::InputPrompts::StartingDevice());
        int width = 0, height = 0;
        SDL_GetWindowSize(window_->sdlWindow(), &width, &height);
        devices_.touch->SetScreenSize(width, height);
        // The UI sees every event first; what it does not use goes to the input devices (touch controls, pads).
        window_->AddEventListener([this](const SDL_Event& e) {
            const auto* render = world_->GetSystem<engine::RenderSystem>();
            const SDL_Rect viewport = render ? render->viewport() : SDL_Rect{0, 0, 1280, 720};
            // Hints, menus and the on-screen buttons follow the device in use.
            engine::InputPrompts& prompts = engine::InputPrompts::Of(*world_);
            const int changes = prompts.deviceChanges();
            prompts.HandleEvent(e, devices_.touch);
            if (prompts.deviceChanges() != changes) engine::UIText::RefreshAll();
            // A controls screen waiting for a key takes the next press before anything else sees it.
            if (auto* remap = world_->GetSystem<engine::InputRemap>(); remap && remap->HandleEvent(e)) return;
            if (!engine::UISystem::Of(*world_).HandleEvent(e, viewport)) devices_.HandleEvent(e);
        });
    }

    // A window draws on its renderer; a headless run draws offscreen only when a screenshot is asked for, and
    // otherwise skips drawing altogether.
    void AttachRenderTarget() {
        auto* render = world_->GetSystem<engine::RenderSystem>();
        if (!render) return;
        if (window_) {
            render->SetTarget(std::make_unique<engine::WindowTarget>(window_->renderer()));
        } else if (!options_.screenshot.empty()) {
            render->SetTarget(engine::OffscreenTarget::Create(options_.width, options_.height));
        } else {
            render->SetScreenSize(options_.width, options_.height);  // the camera's shape, with nothing drawn
        }
    }

    uint64_t DefaultSeed() const {
        if (headless_) return 0;
        return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }

    // A replay drives the input up to one frame after its last line. Headless, the run then ends; in a window
    // the player takes over on what the run led to (the results, the lose menu) and leaves when they choose.
    bool ReplayDrives(int frame) const { return replay_ && frame <= replay_->LastFrame() + 1; }

    bool ShouldStop(int frame) const {
        if (frameLimit_ >= 0 && frame >= frameLimit_) return true;
        if (replay_ && !window_ && !ReplayDrives(frame)) return true;
        return false;
    }

    void Loop() {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        for (frames_ = 0; !ShouldStop(frames_); ++frames_) {
            float dt = kHeadlessFrameTime;
            if (window_) {
                if (!window_->PumpEvents()) break;
                if (engine::AudioSystem* audio = engine::AudioSystem::Of(*world_)) audio->SetFocused(window_->focused());
                world_->SetApplicationFocused(window_->focused());  // the game pauses itself when it loses focus
                const auto now = Clock::now();
                // A recorded or replayed run keeps the headless frame time, so that the recording plays back
                // the same everywhere; the window then shows it at 60 frames a second.
                if (!fixedFrameTime_) dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            engine::Input& input = world_->input();
            input.BeginFeed();
            if (ReplayDrives(frames_)) replayPlayer_->Feed(frames_, input);
            else if (window_) devices_.Feed(input);
            input.Latch();
            if (recorder_) recorder_->Record(frames_, input);

            world_->Step(dt);  // draws the frame too
            if (window_) {
                if (window_->TakeDebugToggle())
                    if (auto* render = world_->GetSystem<engine::RenderSystem>())
                        render->SetDebugOverlay(!render->debugOverlay());
                // The window's back buffer is gone once presented: keep each frame while a screenshot is due.
                if (!options_.screenshot.empty()) grab_.Take(window_->renderer());
                window_->Present();
                if (frames_ == 0) engine::ArtCache::Prune(kArtCacheBytes);  // once the first frame shows
                PaceFrame(last);
            }
            if (trace_) trace_->WriteFrame(*world_, frames_);
            if (world_->quitRequested()) break;
        }
    }

    void PaceFrame(std::chrono::steady_clock::time_point frameStart) const {
        const int target = fixedFrameTime_ ? 60 : world_->time().targetFrameRate;
        if (target <= 0) return;
        const auto budget = std::chrono::duration<double>(1.0 / target);
        const auto spent = std::chrono::steady_clock::now() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }

    void Finish() {
        if (recorder_) recorder_->Close(frames_);
        if (!options_.screenshot.empty()) {
            if (!window_)
                if (auto* render = world_->GetSystem<engine::RenderSystem>()) grab_.Take(render->renderer());
            if (grab_.SavePng(options_.screenshot)) engine::Log::Info("screenshot written to " + options_.screenshot);
        }
        if (!headless_) return;
        nlohmann::json summary;
        summary["scene"] = world_->scenes().activeSceneName();
        summary["frames"] = frames_;
        summary["time"] = world_->time().time;
        game::FillSummary(*world_, summary);
        summary["errors"] = engine::Log::Count(engine::LogLevel::Error);
        std::cout << summary.dump() << std::endl;
    }

    const RunOptions& options_;
    std::string dataDir_;
    bool headless_ = false;
    bool noDisplay_ = false;
    bool fixedFrameTime_ = false;  // window runs that record or replay step by 1/60 s like headless ones
    int frames_ = 0;
    int frameLimit_ = -1;
    uint64_t seed_ = 0;
    engine::SceneManager::Target target_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Replay> replay_;
    std::unique_ptr<engine::Replay::Player> replayPlayer_;
    std::unique_ptr<engine::ReplayRecorder> recorder_;
    std::unique_ptr<engine::FrameTrace> trace_;
    engine::InputDevices devices_;
    engine::FrameGrab grab_;
};

}  // namespace

int RunGame(const RunOptions& options) { return GameRun(options).Run(); }

}  // namespace app
