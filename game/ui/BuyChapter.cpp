/*
 * Switches its own object off when the store holds 1 for the second chapter.
 */
#include "game/ui/BuyChapter.h"

#include "engine/services/Services.h"
#include "game/flow/SaveKeys.h"

namespace game {

void BuyChapter::RemoveWindow() {
    if (engine::Services::Store().GetInt(keys::kChapter2, 0) == 1) gameObject()->SetActive(false);
}

}  // namespace game
