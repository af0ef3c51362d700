/*
 * Turns a press on a cell into a capture by the remap system, and the captured control into a
 * binding. Listen records the row and starts the capture; Update polls until the capture stops,
 * binds what was taken and calls Finish, which clears the wait and stamps the frame. ShowBindings
 * redraws the labels from the current bindings after each of these steps. Two file-level pointers
 * let the static HoldsEscape tell whether a menu of the given world is waiting or may have just
 * stopped.
 */
#include "game/ui/ControlsMenu.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/InputRemap.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/UIText.h"

namespace game {

namespace {

constexpr engine::Color kNormal{1.0f, 0.953f, 0.839f, 1};  // cream, as every label of the panels
constexpr engine::Color kConflict{1.0f, 0.42f, 0.36f, 1};
constexpr engine::Color kWaiting{1.0f, 0.8f, 0.23f, 1};

// Falls back when there is no localization service or the key has no text, so a label still reads
// sensibly without a translation.
std::string Text(const std::string& key, const std::string& fallback) {
    const engine::Localization* texts = engine::Services::localization();
    return texts && texts->HasText(key) ? texts->Text(key) : fallback;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    // The separator goes in only once something has been written: A and D give "A / D", and an
    // empty list gives "-".
    for (const std::string& n : names) out += (out.empty() ? "" : " / ") + n;
    return out.empty() ? "-" : out;
}

// Pad controls as pads print them, rather than SDL's names for the bindings file.
std::string PadLabel(const engine::PadBinding& control) { return engine::InputPrompts::PadLabel(control); }

// "Horizontal-" and the like, as the remap names them, to the row's label.
std::string ActionLabel(const std::string& action) {
    // Rebuilds the remap's name from each row before comparing: input "Horizontal" with side -1
    // becomes "Horizontal-", while a button such as "Jump" is compared as it is.
    for (const ControlsMenu::Row& row : ControlsMenu::Rows()) {
        std::string name = row.input;
        if (name == "Horizontal" || name == "Vertical") name += row.side < 0 ? "-" : "+";
        if (name == action) return Text(row.name, action);
    }
    // An action without a row keeps its raw name.
    return action;
}

// Menus that live in one world at a time: which one is waiting, and when it last stopped.
const engine::World* g_finishedIn = nullptr;
ControlsMenu* g_listening = nullptr;

}  // namespace

const std::vector<ControlsMenu::Row>& ControlsMenu::Rows() {
    // Built once, on the first call. The position in this list is the row number that ListenKey
    // and ListenPad receive and the index into keyTexts and padTexts, so reordering it changes
    // what each cell shows and remaps.
    static const std::vector<Row> rows{
        {"Horizontal", -1, "controls.left"}, {"Horizontal", 1, "controls.right"}, {"Vertical", 1, "controls.up"},
        {"Vertical", -1, "controls.down"},   {"Jump", 1, "controls.jump"},         {"Attack", 1, "controls.attack"},
        {"LaunchAttack", 1, "controls.heavy"}, {"Shot", 1, "controls.bow"},        {"Escape", 1, "controls.pause"},
    };
    return rows;
}

void ControlsMenu::Describe(engine::TypeBuilder<ControlsMenu>& t) {
    t.Field("keyTexts", &ControlsMenu::keyTexts)
        .Field("padTexts", &ControlsMenu::padTexts)
        .Field("conflictText", &ControlsMenu::conflictText)
        .Op("ListenKey", &ControlsMenu::ListenKey)
        .Op("ListenPad", &ControlsMenu::ListenPad)
        .Op("ResetDefaults", &ControlsMenu::ResetDefaults)
        .Op("Close", &ControlsMenu::Close);
}

engine::InputRemap* ControlsMenu::Remap() const { return world().GetSystem<engine::InputRemap>(); }

void ControlsMenu::OnEnable() { ShowBindings(); }

void ControlsMenu::OnDisable() {
    // A screen hidden in mid-wait must give up its capture, or the next control pressed would be
    // taken with no row left to bind it to.
    if (listening()) {
        if (engine::InputRemap* remap = Remap()) remap->CancelCapture();
        listeningRow_ = -1;
    }
    // Another menu may have started listening since, so only this menu's own registration is
    // withdrawn.
    if (g_listening == this) g_listening = nullptr;
}

void ControlsMenu::Close() { gameObject()->SetActive(false); }

void ControlsMenu::ListenKey(int row) { Listen(row, false); }
void ControlsMenu::ListenPad(int row) { Listen(row, true); }

void ControlsMenu::Listen(int row, bool pad) {
    engine::InputRemap* remap = Remap();
    if (!remap) {
        engine::Log::Warning("ControlsMenu: keys cannot be remapped in this run");
        return;
    }
    // The row number comes from outside, through the ops, so one without a row is ignored.
    if (row < 0 || row >= static_cast<int>(Rows().size())) return;
    const Row& r = Rows()[row];
    if (pad && std::string(r.input) == "Horizontal") return;  // the stick and the d-pad always move
    if (pad && std::string(r.input) == "Vertical") return;
    // Set before ShowBindings, which picks the cell showing the prompt from these two values.
    listeningRow_ = row;
    listeningPad_ = pad;
    g_listening = this;
    remap->BeginCapture(pad ? engine::InputRemap::Device::Gamepad : engine::InputRemap::Device::Keyboard);
    ShowBindings();
}

void ControlsMenu::Update() {
    engine::InputRemap* remap = Remap();
    if (!listening() || !remap || remap->capturing()) return;
    // The wait is over: a control was taken, or Escape cancelled it.
    if (auto captured = remap->TakeCaptured()) {
        const Row& r = Rows()[listeningRow_];
        // Only a key needs the side, to tell left from right on one axis. Listen refuses the axes
        // for pads, so a captured pad control belongs to a button.
        if (captured->device == engine::InputRemap::Device::Keyboard) remap->BindKey(r.input, r.side, captured->key);
        else remap->BindPad(r.input, captured->pad);
    }
    // Reached after a cancelled wait too: nothing is bound, and the row shows its old controls
    // again.
    Finish();
}

void ControlsMenu::Finish() {
    listeningRow_ = -1;
    // HoldsEscape compares this with the current frame, so the Escape that cancelled the wait
    // stays claimed until the frame ends and does not also close the panel.
    finishedOnFrame_ = world().time().frameCount;
    g_finishedIn = &world();
    if (g_listening == this) g_listening = nullptr;
    ShowBindings();
}

void ControlsMenu::ResetDefaults() {
    if (engine::InputRemap* remap = Remap()) {
        // The capture is cancelled before the defaults return, and with the row cleared Update
        // binds nothing afterwards.
        remap->CancelCapture();
        remap->ResetToDefaults();
    }
    listeningRow_ = -1;
    ShowBindings();
}

bool ControlsMenu::HoldsEscape(const engine::World& world) {
    if (g_listening && &g_listening->world() == &world) return true;
    // Spares the search through the world's objects unless a wait has ended in this world. The
    // pointer is only compared, not followed.
    if (g_finishedIn != &world) return false;
    for (const ControlsMenu* menu : world.FindObjectsOfType<ControlsMenu>())
        if (menu->finishedOnFrame_ == world.time().frameCount) return true;
    return false;
}

void ControlsMenu::ShowBindings() {
    engine::InputRemap* remap = Remap();
    // Shown when the run has no remap system, so the rows still list the factory controls.
    const engine::InputBindings defaults;
    struct Clash {
        std::string a, b;
        bool pad;
    };
    std::vector<Clash> clashes;
    for (size_t i = 0; i < Rows().size(); ++i) {
        const Row& r = Rows()[i];
        const bool axis = std::string(r.input) == "Horizontal" || std::string(r.input) == "Vertical";
        // The lists may be shorter than the rows or hold unset entries; such a cell becomes null
        // and is skipped below.
        engine::UIText* keyText = i < keyTexts.size() ? keyTexts[i].get() : nullptr;
        engine::UIText* padText = i < padTexts.size() ? padTexts[i].get() : nullptr;
        const bool waiting = listeningRow_ == static_cast<int>(i);

        std::vector<std::string> keys, pads, keyClash, padClash;
        if (remap) {
            for (SDL_Scancode k : remap->KeysOf(r.input, r.side)) keys.push_back(engine::InputRemap::KeyName(k));
            for (const engine::PadBinding& p : remap->PadControlsOf(r.input)) pads.push_back(PadLabel(p));
            keyClash = remap->KeyConflicts(r.input, r.side);
            // Pad clashes are not looked up for the directions, whose pad cells show the stick and
            // cannot be rebound.
            if (!axis) padClash = remap->PadConflicts(r.input);
        } else {
            // An axis has one name for both directions, so the signs must agree: a binding of
            // value -1 belongs to the row with side -1, a positive one to the row with side 1.
            for (const engine::KeyBinding& b : defaults.keyboard)
                if (b.name == r.input && (b.value < 0) == (r.side < 0)) keys.push_back(engine::InputRemap::KeyName(b.key));
            for (const engine::PadBinding& p : defaults.gamepad)
                if (p.name == r.input) pads.push_back(PadLabel(p));
        }
        if (keyText) {
            keyText->SetText(waiting && !listeningPad_ ? Text("controls.pressKey", "Press a key") : Join(keys));
            // The waiting colour wins over the conflict colour, so the cell being rebound stands
            // out even if its present key is shared.
            keyText->color = waiting && !listeningPad_ ? kWaiting : keyClash.empty() ? kNormal : kConflict;
        }
        if (padText) {
            std::string shown = axis ? Text("controls.stick", "stick") : Join(pads);
            if (waiting && listeningPad_) shown = Text("controls.pressButton", "Press a pad button");
            padText->SetText(shown);
            padText->color = waiting && listeningPad_ ? kWaiting : padClash.empty() ? kNormal : kConflict;
        }
        for (const std::string& other : keyClash) clashes.push_back({Text(r.name, r.input), ActionLabel(other), false});
        for (const std::string& other : padClash) clashes.push_back({Text(r.name, r.input), ActionLabel(other), true});
    }
    if (conflictText) {
        // Each pair once: "Jump = Sword" and not "Sword = Jump" again.
        std::vector<std::string> shown;
        for (size_t i = 0; i < clashes.size(); ++i) {
            bool seen = false;
            // When two rows share a key, each reports the other: Jump adds (Jump, Sword), and
            // later the sword row adds (Sword, Jump), which matches the earlier entry with its
            // sides swapped and is dropped. The pad flag must match too, so a pair sharing both a
            // key and a pad control is listed once for each.
            for (size_t j = 0; j < i; ++j)
                seen = seen || (clashes[j].pad == clashes[i].pad && clashes[j].a == clashes[i].b && clashes[j].b == clashes[i].a);
            if (!seen)
                shown.push_back(clashes[i].a + " = " + clashes[i].b + (clashes[i].pad ? " (" + Text("controls.padShort", "pad") + ")" : ""));
        }
        // Written even without clashes, so that an old warning disappears once the conflict is
        // resolved.
        conflictText->SetText(shown.empty() ? "" : Text("controls.conflict", "Used twice:") + " " + Join(shown));
    }
}

}  // namespace game
