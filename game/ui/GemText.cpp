/*
 * Writes the gem count from GemManager into the text component on the same object, at Start and
 * then per frame or on demand.
 */
#include "game/ui/GemText.h"

#include <string>

#include "engine/ui/UIText.h"
#include "game/flow/GemManager.h"

namespace game {

void GemText::Describe(engine::TypeBuilder<GemText>& t) {
    t.Field("alwaysUpdate", &GemText::alwaysUpdate).Op("UpdateText", &GemText::UpdateText);
}

void GemText::Start() {
    textField_ = GetComponent<engine::UIText>();
    UpdateText();
}

void GemText::Update() {
    if (alwaysUpdate) UpdateText();
}

void GemText::UpdateText() {
    // UpdateText may be called before Start has run, so the label is looked up here too.
    if (!textField_) textField_ = GetComponent<engine::UIText>();
    if (textField_) textField_->SetText(std::to_string(GemManager::GetCount()));
}

}  // namespace game
