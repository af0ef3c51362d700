/*
 * Writes the game's state into the HUD's widgets. Awake claims `instance`, and the static
 * operations reach the HUD through it, returning early while it is empty and skipping widgets that
 * are not set. Effects that take time run as coroutines on the HUD or as tweens of its world, so
 * their later steps check again that their target still exists. Two values outlive a single call:
 * the clock format read in Awake and the counter that settles overlapping caption flashes.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GemManager.h"
#include "game/flow/SaveKeys.h"
#include "game/flow/SceneFader.h"
#include "game/player/Player.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/RankShow.h"

namespace game {

// The strings are the names reflection knows these members by, so renaming a member in C++ alone
// does not change them. The static operations are left out because game code calls them directly.
void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
    t.Field("sceneFader", &UIManager::sceneFader)
        .Field("completePanel", &UIManager::completePanel)
        .Field("loseCanvas", &UIManager::loseCanvas)
        .Field("rateGamePanel", &UIManager::rateGamePanel)
        .Field("attackButton", &UIManager::attackButton)
        .Field("launchAttackButton", &UIManager::launchAttackButton)
        .Field("bowButton", &UIManager::bowButton)
        .Field("heartImage", &UIManager::heartImage)
        .Field("fullHeart", &UIManager::fullHeart)
        .Field("emptyHeart", &UIManager::emptyHeart)
        .Field("orbText", &UIManager::orbText)
        .Field("keysText", &UIManager::keysText)
        .Field("timeText", &UIManager::timeText)
        .Field("playerTime", &UIManager::playerTime)
        .Field("targetTime", &UIManager::targetTime)
        .Field("completeVeil", &UIManager::completeVeil)
        .Field("reviveButtonImage", &UIManager::reviveButtonImage)
        .Field("reviveCaption", &UIManager::reviveCaption)
        .Field("spiritFound", &UIManager::spiritFound)
        .Field("rankImage", &UIManager::rankImage)
        .Field("alert", &UIManager::alert)
        .Field("gemCountToRevive", &UIManager::gemCountToRevive)
        .Op("HideRateGameWindow", &UIManager::HideRateGameWindow)
        .Op("OpenTwitter", &UIManager::OpenTwitter)
        .Op("OpenGooglePlay", &UIManager::OpenGooglePlay);
}

void UIManager::Awake() {
    // The first HUD keeps its place. A second one destroys its own object and returns before it
    // touches any widget or setting.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    // Must precede UpdateTimeUI below, which finds its label through `instance`.
    instance = this;
    if (alert) alert->SetActive(false);
    // Read once, so a change of the setting shows from the next HUD on.
    accurateTime_ = engine::Services::Store().GetInt(keys::kAccurateTime, 0) == 1;
    // Otherwise the clock keeps the scene's text until the level manager's first update.
    if (accurateTime_) UpdateTimeUI(0);
}

void UIManager::Start() { UpdateAbilityButtons(); }

// Minutes are not folded into hours: 3725 seconds read "62:05". With `accurate`, 75.25 reads
// "01:15.250".
std::string UIManager::FormatTime(float time, bool accurate) {
    const int minutes = static_cast<int>(time / 60.0f);
    const int seconds = static_cast<int>(std::fmod(time, 60.0f));
    char text[48];
    if (accurate) {
        // The fraction is below 1, so truncating gives 999 at most and never needs a carry into
        // the seconds.
        const int milliseconds = static_cast<int>((time - std::floor(time)) * 1000.0f);
        std::snprintf(text, sizeof text, "%02d:%02d.%03d", minutes, seconds, milliseconds);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    }
    return text;
}

void UIManager::UpdateAbilityButtons() {
    UIManager* hud = instance.get();
    if (!hud) return;
    engine::KeyValueStore& store = engine::Services::Store();
    // Only a stored 1 shows a button; a key that was never stored reads 0 and hides it. The store
    // is read on each call, so an unlock appears once this runs again.
    auto show = [&](const engine::Ref<engine::GameObject>& button, const char* key) {
        if (button) button->SetActive(store.GetInt(key, 0) == 1);
    };
    show(hud->attackButton, keys::kLightAttack);
    show(hud->launchAttackButton, keys::kHeavyAttack);
    show(hud->bowButton, keys::kBow);
}

void UIManager::ShowAlert() {
    if (UIManager* hud = instance.get()) hud->StartCoroutine(hud->SwitchAlert(2));
}

engine::Task UIManager::SwitchAlert(float time) {
    if (alert) alert->SetActive(true);
    co_await engine::WaitForSeconds{time};
    // Tested again because the object may have gone during the wait.
    if (alert) alert->SetActive(false);
}

void UIManager::UpdateOrbUI(int collected, int total) {
    UIManager* hud = instance.get();
    if (hud && hud->orbText) hud->orbText->SetText(std::to_string(collected) + "/" + std::to_string(total));
}

void UIManager::UpdateKeyUI(int keyCount) {
    UIManager* hud = instance.get();
    if (hud && hud->keysText) hud->keysText->SetText(std::to_string(keyCount));
}

void UIManager::UpdateTimeUI(float time) {
    UIManager* hud = instance.get();
    if (hud && hud->timeText) hud->timeText->SetText(FormatTime(time, hud->accurateTime_));
}

void UIManager::UpdateHeathUI(int current, int max) {
    UIManager* hud = instance.get();
    if (!hud) return;
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow. A
    // current of 5 with a max of 3 fills 3 hearts.
    const int filled = std::clamp(current, 0, std::max(max, 0));
    for (size_t i = 0; i < hud->heartImage.size(); ++i) {
        engine::UIImage* slot = hud->heartImage[i].get();
        if (!slot) continue;
        // With five slots, current 2 and max 3, slots 0 and 1 are full, slot 2 is empty and slots
        // 3 and 4 are switched off. The index is signed so that a negative max compares correctly
        // and hides them all.
        const int index = static_cast<int>(i);
        slot->SetSprite(index < filled ? hud->fullHeart : hud->emptyHeart);
        slot->SetEnabled(index < max);
    }
}

void UIManager::ShowLevelCompleteInfo(float completeTime, bool spiritFound, std::string rank) {
    UIManager* hud = instance.get();
    if (!hud) return;
    // The veil stays out of the panel's pop-in: it covers the whole screen from the first frame.
    if (hud->completeVeil) hud->completeVeil->SetActive(true);
    if (engine::GameObject* panel = hud->completePanel.get()) {
        // A pop-in with a small squash: full size, a little smaller, full size again.
        engine::Ref<engine::GameObject> target = panel;
        // The callbacks run after this function has returned, so they hold the world and a Ref
        // that can be tested, not the raw panel pointer. Each stage starts from the callback of
        // the one before; together they take 0.2 + 0.05 + 0.1 = 0.35 seconds.
        engine::World* world = &hud->world();
        engine::Tweens::Of(*world).TweenScale(*panel, {1, 1, 0}, 0.2f, engine::Tweens::kDefaultEase, [world, target] {
            if (!target) return;
            engine::Tweens::Of(*world).TweenScale(*target, {0.8f, 0.8f, 0}, 0.05f, engine::Tweens::kDefaultEase, [world, target] {
                if (target) engine::Tweens::Of(*world).TweenScale(*target, {1, 1, 0}, 0.1f);
            });
        });
    }
    // The results show milliseconds whatever the clock's setting is.
    if (hud->playerTime) hud->playerTime->SetText(FormatTime(completeTime, true));
    if (engine::UIText* spirit = hud->spiritFound.get()) {
        // The words follow the interface language; without one they read "Yes" and "No".
        spirit->SetText(spiritFound ? "Yes" : "No");
        spirit->SetKey(spiritFound ? "results.yes" : "results.no");
    }
    if (hud->rankImage) hud->rankImage->ShowRank(rank);
    // The character disappears behind the results.
    if (Player* player = hud->world().FindObjectOfType<Player>()) player->gameObject()->SetActive(false);
}

namespace {
const engine::Color kAffordable = engine::Color::White();
const engine::Color kUnaffordable{0.55f, 0.55f, 0.58f, 1};
// Shared by the price and by the caption while it flashes.
const engine::Color kShortPrice{1, 0.42f, 0.42f, 1};
const engine::Color kCaption{1, 0.953f, 0.839f, 1};  // the lose menu's captions
}  // namespace

namespace {
// Falls back to the English words both when there is no localization service and when the service
// lacks the key.
std::string Translated(const char* key, const char* english) {
    const engine::Localization* texts = engine::Services::localization();
    return texts && texts->HasText(key) ? texts->Text(key) : english;
}
}  // namespace

// Builds the text without touching the HUD. For rank B at 95.34 seconds with an A time of 80, the
// English text is "Target time A: 01:20 (14.4 s faster)".
std::string UIManager::TargetTimeText(float completeTime, const std::string& rank, float sTime, float aTime,
                                      float bTime) {
    // Ranks compare whole seconds: rank R is won below its target time + 1.
    const std::string target = rank == "C" ? "B" : rank == "B" ? "A" : "S";
    // A rank other than C or B, S included, ends up with the S time.
    const float bound = target == "B" ? bTime : target == "A" ? aTime : sTime;
    std::string text = Translated("results.targetTime", "Target time") + " " + target + ": " + FormatTime(bound, false);
    // Nothing better is left to reach, so the gain is left off.
    if (rank == "S") return text;
    // A tenth of a second more than the time over, so that the shown gain is enough.
    const float over = completeTime - (bound + 1);
    // In the example, over is 95.34 - 81 = 14.34, cut to 14.3 and raised to 14.4; 95.34 - 14.4 =
    // 80.94 is below 81. Rounding down alone would give 14.3 and 81.04, which still misses. The
    // max keeps the gain at 0.1 or more.
    const float gain = std::floor(std::max(over, 0.0f) * 10) / 10 + 0.1f;
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", gain);
    return text + " (" + number + " " + Translated("results.faster", "s faster") + ")";
}

void UIManager::ShowTargetTime(float completeTime, const std::string& rank, float sTime, float aTime, float bTime) {
    UIManager* hud = instance.get();
    if (hud && hud->targetTime) hud->targetTime->SetText(TargetTimeText(completeTime, rank, sTime, aTime, bTime));
}

void UIManager::ShowLoseMenu() {
    UIManager* hud = instance.get();
    if (!hud) return;
    if (hud->loseCanvas) hud->loseCanvas->SetEnabled(true);
    if (hud->gemCountToRevive) hud->gemCountToRevive->SetText(std::to_string(CheckpointController::reviveCost));
    // A price the wallet cannot pay shows on the button: dimmed, with the price in red. It still takes a
    // press, which says why nothing happens; the advert revive stays on offer beside it.
    const bool affordable = GemManager::GetCount() >= CheckpointController::reviveCost;
    // Both colours are set in either case, so a menu once shown as too dear turns back to normal
    // when the gems suffice. The wallet is read only here, when the menu is shown.
    if (hud->reviveButtonImage) hud->reviveButtonImage->SetColor(affordable ? kAffordable : kUnaffordable);
    if (hud->gemCountToRevive) hud->gemCountToRevive->SetColor(affordable ? engine::Color::White() : kShortPrice);
}

void UIManager::ShowReviveUnaffordable() {
    UIManager* hud = instance.get();
    // The caption is tested here because the coroutine uses it at once, before its own check.
    if (!hud || !hud->reviveCaption) return;
    hud->StartCoroutine(hud->FlashReviveCaption(2));
}

engine::Task UIManager::FlashReviveCaption(float seconds) {
    // Each flash keeps its own number. If a second press comes one second after the first, the
    // first flash wakes at two seconds, finds 1 against a counter of 2 and leaves the words; the
    // second restores them at three seconds.
    const int flash = ++captionFlash_;
    engine::Ref<engine::UIText> caption = reviveCaption;
    caption->SetText("Not enough gems");
    caption->SetKey("lose.notEnoughGems");
    caption->SetColor(kShortPrice);
    // The lose menu waits while the game is held, so the words go by real time.
    co_await engine::WaitForSecondsRealtime{seconds};
    if (!caption || flash != captionFlash_) co_return;
    caption->SetText("Revive");
    caption->SetKey("lose.revive");
    caption->SetColor(kCaption);
}

void UIManager::HideLoseMenu() {
    UIManager* hud = instance.get();
    if (hud && hud->loseCanvas) hud->loseCanvas->SetEnabled(false);
}

void UIManager::ShowRateGameWindow() {
    UIManager* hud = instance.get();
    // Without a panel nothing is shown, so nothing is reported either.
    if (!hud || !hud->rateGamePanel) return;
    AnalyticsManager::ReportPressedRate();
    engine::Tweens::Of(hud->world()).TweenScale(*hud->rateGamePanel, {1, 1, 0}, 0.25f);
}

void UIManager::HideRateGameWindow() {
    if (!rateGamePanel) return;
    AnalyticsManager::ReportPressedLater();
    // Closing only shrinks the panel to nothing; its object stays active, and ShowRateGameWindow
    // scales it up again.
    engine::Tweens::Of(world()).TweenScale(*rateGamePanel, {0, 0, 0}, 0.2f);
}

namespace {
// `what` serves only the warning, which is logged in place of opening the page when there is no
// link service.
void OpenLink(const std::string& url, const char* what) {
    engine::LinkOpener* links = engine::Services::links();
    if (!links) {
        engine::Log::Warning(std::string("no browser to open the ") + what);
        return;
    }
    links->Open(url);
}
}  // namespace

void UIManager::OpenTwitter() { OpenLink(engine::Services::settings().socialUrl, "social-media page"); }

void UIManager::OpenGooglePlay() { OpenLink(engine::Services::settings().storeUrl, "store page"); }

}  // namespace game
