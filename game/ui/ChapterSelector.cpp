/*
 * Moves a wide canvas of chapter pages sideways and keeps arrows, pages and backdrops in line with
 * it. Start notes the canvas's resting x, picks the opening chapter and places everything without
 * motion; SwitchChapter then moves one chapter at a time. The helpers read currentChapter_, so it
 * must be changed before they are called, and the chapter being left is passed to them separately.
 * During a slide both pages are active, and the end of the slide switches the old one off.
 */
#include "game/ui/ChapterSelector.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioManager.h"
#include "game/flow/SaveKeys.h"

namespace game {

void ChapterSelector::Describe(engine::TypeBuilder<ChapterSelector>& t) {
    t.Field("levelCanvas", &ChapterSelector::levelCanvas)
        .Field("chaptersCount", &ChapterSelector::chaptersCount)
        .Field("nextBtn", &ChapterSelector::nextBtn)
        .Field("prevBtn", &ChapterSelector::prevBtn)
        .Field("pageWidth", &ChapterSelector::pageWidth)
        .Field("slideSeconds", &ChapterSelector::slideSeconds)
        .Field("pages", &ChapterSelector::pages)
        .Field("backdrops", &ChapterSelector::backdrops)
        .Op("SwitchChapter", &ChapterSelector::SwitchChapter);
}

void ChapterSelector::Start() {
    if (levelCanvas) {
        auto* rect = levelCanvas->GetComponent<engine::RectTransform>();
        // The resting x is read before anything moves, since later positions are counted from it;
        // a canvas without a RectTransform uses its plain local position.
        baseX_ = rect ? rect->anchoredPosition.x : levelCanvas->transform.localPosition.x;
    }
    // A new save reads as 2, which counts as no level won. A stored 12 gives 12 - 2 = 10 and opens
    // the second chapter, while 11 gives 9 and stays on the first.
    const int reached = engine::Services::Store().GetInt(keys::kLevelReached, 2);
    // The first ten levels won: open on the second chapter, at once.
    if (reached - 2 >= 10 && chaptersCount >= 2) currentChapter_ = 2;
    MoveTo(PagePosition(currentChapter_), false);
    ShowButtons();
    ShowPages(currentChapter_);
    ShowBackdrop(currentChapter_, false);
    started_ = true;
}

void ChapterSelector::SwitchChapter(int direction) {
    const int target = currentChapter_ + (direction >= 0 ? 1 : -1);
    // Leaves before any state changes or the click sounds, so a press at either end does nothing.
    if (target < 1 || target > chaptersCount) return;
    const int leaving = currentChapter_;
    currentChapter_ = target;
    AudioManager::PlayUIClick(1);
    // The arrow just used may vanish at the end: the focus moves to the one that leads back.
    auto& ui = engine::UISystem::Of(world());
    engine::GameObject* pressed = direction >= 0 ? nextBtn.get() : prevBtn.get();
    engine::GameObject* other = direction >= 0 ? prevBtn.get() : nextBtn.get();
    // Must be read before ShowButtons, which may hide the pressed button.
    const bool hadFocus = pressed && ui.focused() && ui.focused()->gameObject() == pressed;
    ShowButtons();
    if (hadFocus && pressed && !pressed->activeSelf() && other)
        if (auto* selectable = other->GetComponent<engine::UISelectable>()) ui.SetFocus(selectable);
    // The page being left stays active so it can be seen sliding out.
    ShowPages(leaving);
    ShowBackdrop(leaving, started_ && slideSeconds > 0);
    MoveTo(PagePosition(currentChapter_), started_ && slideSeconds > 0);
}

void ChapterSelector::ShowBackdrop(int leaving, bool fade) {
    auto at = [this](int chapter) -> engine::UIImage* {
        // Chapters count from 1 and the list from 0. A chapter with no entry or an empty one gives
        // null, so there may be fewer backdrops than chapters.
        const size_t i = static_cast<size_t>(chapter - 1);
        return chapter >= 1 && i < backdrops.size() ? backdrops[i].get() : nullptr;
    };
    engine::UIImage* shown = at(currentChapter_);
    // Null when nothing is being left, as in Start; the backdrop then appears at once.
    engine::UIImage* gone = leaving != currentChapter_ ? at(leaving) : nullptr;
    auto& tweens = engine::Tweens::Of(world());
    for (const auto& b : backdrops) {
        if (!b) continue;
        // Stops a fade still running from an earlier switch, which would otherwise go on writing
        // alpha against the new one. Paging quickly from 1 to 3 also switches off the first
        // backdrop here, as it is neither arriving nor leaving.
        tweens.Cancel(*b->gameObject());
        if (b.get() != shown && b.get() != gone) b->gameObject()->SetActive(false);
    }
    if (!shown) return;
    shown->gameObject()->SetActive(true);
    if (!fade || !gone) {
        shown->SetAlpha(1);
        if (gone) gone->gameObject()->SetActive(false);
        return;
    }
    // The picture on top fades: in when the new chapter's lies over the old one's, out when it lies under it.
    const bool shownOnTop = currentChapter_ > leaving;
    engine::UIImage* fading = shownOnTop ? shown : gone;
    engine::UIImage* under = shownOnTop ? gone : shown;
    // The lower picture stays opaque throughout, so nothing behind the two shows through the
    // fading one.
    under->SetAlpha(1);
    gone->gameObject()->SetActive(true);
    // An interrupted fade goes on from where it was. If the second backdrop has reached 0.4 when
    // the player pages back, it fades from 0.4 to 0; paging forward again at 0.2 takes it from 0.2
    // to 1. A picture resting at 1 starts its fade-in from 0.
    const float from = shownOnTop ? (fading->color.a < 1 ? fading->color.a : 0.0f) : fading->color.a;
    const float to = shownOnTop ? 1.0f : 0.0f;
    // The fade outlasts this call, so the callbacks hold references they can test, in case a
    // picture is destroyed before the end.
    engine::Ref<engine::UIImage> goneRef = gone, fadingRef = fading;
    tweens.TweenValue(*fading->gameObject(), from, to, slideSeconds,
                      [fadingRef](float a) { if (fadingRef) fadingRef->SetAlpha(a); }, engine::Ease::OutCubic)
        .OnComplete([goneRef] {
            if (!goneRef) return;
            goneRef->gameObject()->SetActive(false);
            // Returned to 1 once hidden, the resting value that the choice of starting alpha
            // relies on.
            goneRef->SetAlpha(1);
        });
}

void ChapterSelector::ShowButtons() {
    if (nextBtn) nextBtn->SetActive(currentChapter_ < chaptersCount);
    if (prevBtn) prevBtn->SetActive(currentChapter_ > 1);
}

// Passing the current chapter leaves just that page active; passing another keeps both.
void ChapterSelector::ShowPages(int alsoShown) {
    for (size_t i = 0; i < pages.size(); ++i) {
        const int chapter = static_cast<int>(i) + 1;
        if (pages[i]) pages[i]->SetActive(chapter == currentChapter_ || chapter == alsoShown);
    }
}

void ChapterSelector::MoveTo(float x, bool slide) {
    if (!levelCanvas) return;
    auto* rect = levelCanvas->GetComponent<engine::RectTransform>();
    auto place = [this, rect](float at) {
        if (rect) rect->anchoredPosition.x = at;
        else levelCanvas->transform.localPosition.x = at;
    };
    // Positions count from the resting x: with pages 370 wide, chapter 3 is at -740, and a canvas
    // resting at 20 goes to -720.
    const float to = baseX_ + x;
    auto& tweens = engine::Tweens::Of(world());
    // Only one slide may drive the canvas. The new one starts from wherever the canvas stands now,
    // so a second press in mid-slide does not make it jump.
    tweens.Cancel(*levelCanvas);
    if (!slide) {
        place(to);
        return;
    }
    const float from = rect ? rect->anchoredPosition.x : levelCanvas->transform.localPosition.x;
    tweens.TweenValue(*levelCanvas, from, to, slideSeconds, place, engine::Ease::OutCubic)
        .OnComplete([this] { ShowPages(currentChapter_); });
}

}  // namespace game
