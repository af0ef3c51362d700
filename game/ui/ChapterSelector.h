#pragma once
// The chapter pager of the level select: the chapter pages sit side by side on one wide canvas, and the
// previous and next buttons slide it by one page. Paging never leaves the first or the last chapter, and the
// level select opens on the second chapter once the first ten levels are won. Each chapter may have its own
// backdrop picture behind the pages (the meadow's night, the caverns): the chapter shown has its backdrop drawn,
// and paging fades from one to the next while the pages slide.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class UIImage;
}

namespace game {

class ChapterSelector : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelCanvas;  // holds the pages; moved by whole pages in x
    int chaptersCount = 1;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> prevBtn;
    float pageWidth = 370;      // canvas units between two pages
    float slideSeconds = 0.35f; // how long a page takes to slide in
    // Optional: the pages in order; only the one shown (and the one leaving during a slide) is active, so the
    // keyboard focus never wanders onto a page out of sight.
    std::vector<engine::Ref<engine::GameObject>> pages;
    // Optional: the chapters' backdrops in order, each later one lying over the earlier ones on the canvas.
    std::vector<engine::Ref<engine::UIImage>> backdrops;

    static void Describe(engine::TypeBuilder<ChapterSelector>& t);

    void Start() override;
    // +1 the next chapter, -1 the previous one (0 counts as +1); nothing past either end.
    void SwitchChapter(int direction);

    int currentChapter() const { return currentChapter_; }
    // The canvas's x that shows a chapter: chapter 1 at 0, each later one a page further left.
    float PagePosition(int chapter) const { return -static_cast<float>(chapter - 1) * pageWidth; }

private:
    void ShowButtons();
    void ShowPages(int alsoShown);
    void ShowBackdrop(int leaving, bool fade);
    void MoveTo(float x, bool slide);
    int currentChapter_ = 1;
    float baseX_ = 0;  // the canvas's x on chapter 1
    bool started_ = false;
};

}  // namespace game
