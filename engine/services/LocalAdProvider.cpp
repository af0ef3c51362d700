/*
 * Simulates rewarded adverts with timers and a queue of events. The provider and its adverts share
 * one State: an advert object holds it weakly and finds its record by id. Calls on an advert
 * change that record or queue an event, and Update advances the timers and then delivers the
 * queue, so callbacks run from Update alone. There is a single overlay, and showingAd ties it to
 * the advert that receives its reward and close events.
 */
#include "engine/services/LocalAdProvider.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/BuildSettings.h"

namespace engine {

namespace {
enum class EventKind { Loaded, FailedToLoad, Opened, FailedToShow, EarnedReward, Closed };

// Refers to the advert by id, not by pointer, because the advert may be destroyed before the event
// is delivered.
struct Event {
    int ad;
    EventKind kind;
    std::string error;
};

struct AdRecord {
    std::string unitId;
    RewardedAdCallbacks callbacks;
    std::optional<double> loadSecondsLeft;  // a request on its way
    bool loaded = false;
};

// Negative, infinite and NaN times all become 0, so a bad frame time leaves the timers where they
// are.
double NonNegative(double seconds) { return std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0; }
}  // namespace

struct LocalAdProvider::State {
    LocalAdOptions options;
    // Ordered by id, so loads that finish in the same Update are reported in order of creation.
    std::map<int, AdRecord> ads;
    // Starts at 1 because showingAd uses 0 for "none". Ids are not reused, so an old event cannot
    // reach a newer advert.
    int nextId = 1;
    std::vector<Event> due;
    std::vector<std::function<void()>> initialized;

    AdOverlayState overlay;
    int showingAd = 0;  // 0: none, or the advert was destroyed while showing
    double shownSeconds = 0;

    void Queue(int ad, EventKind kind, std::string error = {}) { due.push_back({ad, kind, std::move(error)}); }

    void Load(int id) {
        AdRecord& ad = ads.at(id);
        // A second call during a request does not restart its delay. Even a delay of 0 waits for
        // the next Update, since only Advance completes a load.
        if (!ad.loadSecondsLeft) ad.loadSecondsLeft = options.loadDelaySeconds;
    }

    void Show(int id) {
        AdRecord& ad = ads.at(id);
        // The three refusals come before `loaded` is cleared, so an advert that could not be shown
        // stays loaded and can be tried again.
        if (overlay.visible) return Queue(id, EventKind::FailedToShow, "another advert is showing");
        if (!ad.loaded) return Queue(id, EventKind::FailedToShow, "the advert is not loaded");
        if (options.failShowing) return Queue(id, EventKind::FailedToShow, options.showError);
        ad.loaded = false;
        // With no close delay the button works at once, before the first Advance.
        overlay = {true, ad.unitId, options.countdownSeconds, options.closeDelaySeconds <= 0, false, options.countdownSeconds};
        showingAd = id;
        shownSeconds = 0;
        Queue(id, EventKind::Opened);
    }

    void Advance(double dt) {
        for (auto& [id, ad] : ads) {
            if (!ad.loadSecondsLeft) continue;
            *ad.loadSecondsLeft -= dt;
            // With a delay of 1.0 and steps of 0.4 the rest goes 0.6, 0.2, -0.2, so the third
            // Update completes the load and also delivers its event.
            if (*ad.loadSecondsLeft > 0) continue;
            ad.loadSecondsLeft.reset();
            if (ad.unitId.empty()) {
                Queue(id, EventKind::FailedToLoad, "no advert unit identifier");
            } else if (options.failLoading) {
                Queue(id, EventKind::FailedToLoad, options.loadError);
            } else {
                ad.loaded = true;
                Queue(id, EventKind::Loaded);
            }
        }
        if (!overlay.visible) return;
        shownSeconds += dt;
        // Updated before the return below, because the close delay may outlast the countdown.
        overlay.canClose = shownSeconds >= options.closeDelaySeconds;
        if (overlay.rewardEarned) return;
        // A countdown of 5 with steps of 2 goes 3, 1, 0 and earns the reward on the third step.
        // rewardEarned then keeps it from being queued again.
        overlay.secondsLeft = std::max(0.0, overlay.secondsLeft - dt);
        if (overlay.secondsLeft <= 0) {
            overlay.rewardEarned = true;
            // When the advert was destroyed while showing, showingAd is 0. No record has that id,
            // so Deliver skips the event.
            Queue(showingAd, EventKind::EarnedReward);
        }
    }

    // Delivers what is due now. Callbacks may create, load, show and destroy adverts: what they cause is delivered
    // on the next Update, and an advert destroyed meanwhile is skipped.
    void Deliver() {
        std::vector<Event> events;
        // Swapping empties the queue before any callback runs. Callbacks can then append to `due`
        // without disturbing the loop over `events`.
        events.swap(due);
        std::vector<std::function<void()>> done;
        done.swap(initialized);
        for (auto& callback : done)
            if (callback) callback();
        for (const Event& event : events) {
            // Looked up anew for each event, since an earlier callback in this same loop may have
            // erased the record.
            const auto it = ads.find(event.ad);
            if (it == ads.end()) continue;
            const RewardedAdCallbacks& c = it->second.callbacks;
            // Copied before the call: the callback may destroy the advert that owns it.
            switch (event.kind) {
                case EventKind::Loaded: Call(c.loaded); break;
                case EventKind::FailedToLoad: Call(c.failedToLoad, event.error); break;
                case EventKind::Opened: Call(c.opened); break;
                case EventKind::FailedToShow: Call(c.failedToShow, event.error); break;
                case EventKind::EarnedReward: Call(c.earnedReward, AdReward{options.rewardType, options.rewardAmount}); break;
                case EventKind::Closed: Call(c.closed); break;
            }
        }
    }

    template <typename Callback, typename... Args>
    static void Call(const Callback& callback, const Args&... args) {
        // A callback left unset is allowed; calling an empty std::function would throw.
        if (!callback) return;
        const Callback copy = callback;
        copy(args...);
    }
};

namespace {

// The advert object the game owns. Its weak pointer lets it outlive the provider: Load and Show
// then do nothing, IsLoaded is false, and UnitId still answers from its own copy.
class LocalRewardedAd : public RewardedAd {
public:
    LocalRewardedAd(std::weak_ptr<LocalAdProvider::State> state, int id, std::string unitId)
        : state_(std::move(state)), id_(id), unitId_(std::move(unitId)) {}
    ~LocalRewardedAd() override {
        if (const auto state = state_.lock()) {
            // Erasing the record is what drops this advert's callbacks, including those of events
            // already queued.
            state->ads.erase(id_);
            if (state->showingAd == id_) state->showingAd = 0;  // the overlay stays until closed, silently
        }
    }
    const std::string& UnitId() const override { return unitId_; }
    void Load() override {
        if (const auto state = state_.lock()) state->Load(id_);
    }
    bool IsLoaded() const override {
        const auto state = state_.lock();
        return state && state->ads.at(id_).loaded;
    }
    void Show() override {
        if (const auto state = state_.lock()) state->Show(id_);
    }

private:
    std::weak_ptr<LocalAdProvider::State> state_;
    int id_;
    std::string unitId_;
};

}  // namespace

// Takes only these two times from the settings; the other options keep their defaults.
LocalAdOptions LocalAdOptions::From(const AdSettings& settings) {
    LocalAdOptions options;
    options.loadDelaySeconds = settings.loadDelaySeconds;
    options.countdownSeconds = settings.countdownSeconds;
    return options;
}

LocalAdProvider::LocalAdProvider() : LocalAdProvider(LocalAdOptions{}) {}

LocalAdProvider::LocalAdProvider(const LocalAdOptions& options) : state_(std::make_shared<State>()) {
    // The whole set is copied first, then the three times are overwritten with their cleaned
    // values; the reverse order would bring the raw ones back.
    state_->options = options;
    state_->options.loadDelaySeconds = NonNegative(options.loadDelaySeconds);
    state_->options.countdownSeconds = NonNegative(options.countdownSeconds);
    state_->options.closeDelaySeconds = NonNegative(options.closeDelaySeconds);
}

LocalAdProvider::~LocalAdProvider() = default;

void LocalAdProvider::Initialize(std::function<void()> done) { state_->initialized.push_back(std::move(done)); }

std::unique_ptr<RewardedAd> LocalAdProvider::CreateRewardedAd(const std::string& unitId, RewardedAdCallbacks callbacks) {
    const int id = state_->nextId++;
    state_->ads[id] = AdRecord{unitId, std::move(callbacks), std::nullopt, false};
    return std::make_unique<LocalRewardedAd>(state_, id, unitId);
}

void LocalAdProvider::Update(double realDeltaSeconds) {
    state_->Advance(NonNegative(realDeltaSeconds));
    // The state may lose its last other owner inside a callback; keep it alive until delivery is over.
    const std::shared_ptr<State> keep = state_;
    // Callbacks may destroy the provider, so nothing after this call may touch its members.
    keep->Deliver();
}

const AdOverlayState& LocalAdProvider::Overlay() const { return state_->overlay; }

bool LocalAdProvider::Close() {
    AdOverlayState& overlay = state_->overlay;
    if (!overlay.visible || !overlay.canClose) return false;
    overlay = {};
    // A reward is queued and delivered within one Update, so it has reached the game before this
    // event does. An advert destroyed while showing gets no closed event.
    if (state_->showingAd != 0) state_->Queue(state_->showingAd, EventKind::Closed);
    state_->showingAd = 0;
    return true;
}

void LocalAdProvider::FailLoading(bool fail, std::string error) {
    // Read when a load's delay runs out, not when Load is called, so it also decides requests
    // already on their way.
    state_->options.failLoading = fail;
    state_->options.loadError = std::move(error);
}

void LocalAdProvider::FailShowing(bool fail, std::string error) {
    state_->options.failShowing = fail;
    state_->options.showError = std::move(error);
}

}  // namespace engine
