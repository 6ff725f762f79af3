/*
 * Builds the settings menu and runs it. Clicks and the Escape key call the same public methods,
 * which switch scene objects on and off; what is open is read back from those objects, not from a
 * flag. The two switches live in the stored settings, and Refresh copies them into the labels and
 * button colours after each change. The builder has to fill in the links before start checks them,
 * since the menu does not open until that check has passed.
 */
#include "content/GearMenu.h"

#include <cmath>

#include "content/UiKit.h"
#include "core/GameFlowService.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenRegion.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "presentation/SettingSwitch.h"
#include "presentation/SfxManager.h"
#include "world/LevelProgress.h"

namespace content {
using eng::GameObject;
using eng::Vec2;
using eng::Vec4;
using game::PrefKeys;
using game::SettingSwitch;
using ui::rgba;

namespace {
const Vec2 kCentre(0.5f, 0.5f);
const Vec4 kOn = rgba(110, 200, 90), kOff = rgba(150, 150, 160), kDanger = rgba(220, 80, 70);
const Vec4 kPlain = rgba(255, 196, 64), kInk = rgba(70, 40, 20);

// A cog with eight teeth around a hole, painted in white so an Image can tint it.
eng::SpritePtr gearSprite() {
    // Painted once, on the first call, and shared by later ones.
    static const eng::SpritePtr sprite = eng::Sprite::generate("gear", 128, 128, [](float x, float y) {
        const float dx = x - 64.0f, dy = y - 64.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx) * 8.0f / 6.2831853f;  // in teeth
        const float f = a - std::floor(a);                       // 0..1 across one tooth and gap
        // Runs from 0 in a gap to 1 on a tooth, with a sloped flank between. The flank is halfway
        // where f is 0.22 from the middle, so a tooth covers about 0.28 to 0.72 of its share: f =
        // 0.5 gives 1, f = 0.2 gives 0.
        const float tooth = std::clamp((0.22f - std::abs(f - 0.5f)) * 12.0f + 0.5f, 0.0f, 1.0f);
        const float outer = 44.0f + 14.0f * tooth;
        // Opaque between the hole's radius of 18 and the outer edge, each edge softened over one
        // pixel. At r = 50 a tooth (outer 58) is solid and a gap (outer 44) is clear. The longest
        // radius, 58, stays inside the 64 of the half image.
        const float ring =
            std::clamp(outer - r + 0.5f, 0.0f, 1.0f) * std::clamp(r - 18.0f + 0.5f, 0.0f, 1.0f);
        return Vec4(1.0f, 1.0f, 1.0f, ring);
    });
    return sprite;
}

struct Row {
    eng::Button* button = nullptr;
    eng::Text* label = nullptr;
};

Row button(eng::Transform& parent, const char* name, Vec2 at, Vec2 size, const std::string& text,
           Vec4 color) {
    Row r;
    auto* img = ui::image(parent, name, kCentre, at, size, "roundedRect", color, true);
    r.button = img->gameObject().addComponent<eng::Button>();
    const Vec4 ink = color == kDanger ? Vec4(1.0f) : kInk;  // light letters on the red buttons
    // The label hangs directly under the button's image. Refresh relies on this: it finds the
    // image to tint through the label's parent.
    r.label = ui::label(img->transform(), "Text", kCentre, Vec2(0), size - Vec2(20, 10), text, 56, ink,
                        eng::TextAlignment::MiddleCenter, false);
    return r;
}

void onClick(eng::Button* b, GearMenu* menu, const char* key, void (GearMenu::*op)()) {
    // Captured by copy, because these parameters are gone by the time a click comes.
    b->onClick().join(menu, key, [menu, op] { (menu->*op)(); });
}

}  // namespace

// The sound table is the one optional link. If another is missing, _ready stays false, and neither
// Escape nor the gear button opens the menu.
void GearMenu::start() {
    if (!panel || !choices || !confirmPanel || !soundLabel || !vibrationLabel) {
        eng::Log::error(
            "GearMenu on '{}' is missing its panel, buttons, confirm step or labels; it stays idle", name());
        return;
    }
    if (!sfx) eng::Log::warn("GearMenu on '{}' has no sound table; the sound switch only stores", name());
    _ready = true;
    Refresh();
}

void GearMenu::update() {
    if (!_ready || !eng::Input::getKeyDown(eng::KeyCode::Escape)) return;
    // Escape goes back one step at a time: from the question to the buttons, from the buttons to
    // closed, and from closed to open. The question is tested first because the menu counts as
    // open during it too.
    if (IsConfirming())
        CancelReset();
    else if (IsOpen())
        Close();
    else
        Open();
}

bool GearMenu::IsOpen() const {
    GameObject* p = panel.get();
    return p && p->activeSelf();
}

// The confirm panel's own flag is not enough: closing the menu hides only the outer panel and
// leaves that flag set, as happens after a confirmed reset.
bool GearMenu::IsConfirming() const {
    GameObject* c = confirmPanel.get();
    return IsOpen() && c && c->activeSelf();
}

void GearMenu::Open() {
    if (!_ready) return;
    Refresh();
    // A menu closed while the question was up comes back with its buttons, not with the question.
    CancelReset();
    if (GameObject* p = panel.get()) p->setActive(true);
}

void GearMenu::Close() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void GearMenu::ToggleSound() {
    const bool on = !SettingSwitch::IsOn(PrefKeys::Setting::Sound);
    SettingSwitch::Set(PrefKeys::Setting::Sound, on);
    // Takes the new on state, whatever the method's name suggests: true when the sound has just
    // been switched on. Without a table the choice is only stored.
    if (game::SfxManager* table = sfx.get()) table->RestrictSounds(on);
    Refresh();
}

void GearMenu::ToggleVibration() {
    SettingSwitch::Set(PrefKeys::Setting::Vibration, !SettingSwitch::IsOn(PrefKeys::Setting::Vibration));
    Refresh();
}

// The question takes the place of the menu's buttons until it is answered.
void GearMenu::AskReset() {
    if (GameObject* c = confirmPanel.get()) c->setActive(true);
    if (GameObject* c = choices.get()) c->setActive(false);
}

// Also used by Open to set the first view, so it must do no harm when no question is showing.
void GearMenu::CancelReset() {
    if (GameObject* c = confirmPanel.get()) c->setActive(false);
    if (GameObject* c = choices.get()) c->setActive(true);
}

void GearMenu::ConfirmReset() {
    game::GameFlowService* flow = game::GameFlowService::Instance.get();
    game::LevelProgress* progress = flow ? flow->LvlPRogress.get() : nullptr;
    // Checked before anything changes: on failure the question stays up and the saved values are
    // untouched.
    if (!progress) {
        eng::Log::error("GearMenu: no level progress to reset");
        return;
    }
    // Both have to be read before the reset; afterwards the store no longer holds the player's
    // choices.
    const bool sound = SettingSwitch::IsOn(PrefKeys::Setting::Sound);
    const bool vibration = SettingSwitch::IsOn(PrefKeys::Setting::Vibration);
    Close();
    progress->RESETWHOLEGAME();
    // The reset empties the whole store; the switches are settings, not progress.
    SettingSwitch::Set(PrefKeys::Setting::Sound, sound);
    SettingSwitch::Set(PrefKeys::Setting::Vibration, vibration);
}

// Reads the store each time and keeps no copy, so the menu also shows a setting changed elsewhere
// once it is opened again.
void GearMenu::Refresh() {
    const bool sound = SettingSwitch::IsOn(PrefKeys::Setting::Sound);
    const bool vibration = SettingSwitch::IsOn(PrefKeys::Setting::Vibration);
    if (eng::Text* t = soundLabel.get()) t->setText(sound ? "Sound: On" : "Sound: Off");
    if (eng::Text* t = vibrationLabel.get()) t->setText(vibration ? "Vibration: On" : "Vibration: Off");
    // The switch buttons show their state in colour as well as in words.
    auto tint = [](eng::Text* t, bool on) {
        // The parent is the button's image; a label without a parent, or whose parent has no
        // image, keeps its look.
        if (!t || !t->transform().parent()) return;
        if (auto* img = t->transform().parent()->gameObject().getComponent<eng::Image>())
            img->setColor(on ? kOn : kOff);
    };
    tint(soundLabel.get(), sound);
    tint(vibrationLabel.get(), vibration);
}

namespace {

// The menu's four buttons; returns their holder.
GameObject* buildChoices(eng::Transform& card, GearMenu* menu) {
    GameObject* choices = ui::fill(card, "Choices");
    eng::Transform& c = choices->transform();
    // The text and colour here are placeholders until Refresh puts in the stored state. Rows stand
    // 170 apart and are 130 high, which leaves gaps of 40; Close sits further down, apart from the
    // reset.
    Row sound = button(c, "SoundButton", Vec2(0, 230), Vec2(640, 130), "Sound: On", kOn);
    Row vibration = button(c, "VibrationButton", Vec2(0, 60), Vec2(640, 130), "Vibration: On", kOn);
    Row reset = button(c, "ResetButton", Vec2(0, -110), Vec2(640, 130), "Reset progress", kDanger);
    Row close = button(c, "CloseButton", Vec2(0, -340), Vec2(420, 120), "Close", kPlain);
    onClick(sound.button, menu, "ToggleSound", &GearMenu::ToggleSound);
    onClick(vibration.button, menu, "ToggleVibration", &GearMenu::ToggleVibration);
    onClick(reset.button, menu, "AskReset", &GearMenu::AskReset);
    onClick(close.button, menu, "Close", &GearMenu::Close);
    // Handed over for Refresh to write to; start refuses to run the menu without them.
    menu->soundLabel = sound.label;
    menu->vibrationLabel = vibration.label;
    return choices;
}

// The reset's confirm step, hidden until asked for; returns its holder.
GameObject* buildConfirm(eng::Transform& card, GearMenu* menu) {
    GameObject* confirm = ui::fill(card, "ConfirmReset");
    eng::Transform& c = confirm->transform();
    ui::label(c, "Question", kCentre, Vec2(0, 250), Vec2(760, 110), "Reset all progress?", 66, Vec4(1));
    ui::label(c, "Detail", kCentre, Vec2(0, 150), Vec2(760, 90), "Level, coins and upgrades start over.", 40,
              rgba(255, 230, 220));
    Row yes = button(c, "ConfirmButton", Vec2(0, -20), Vec2(560, 130), "Reset", kDanger);
    Row no = button(c, "CancelButton", Vec2(0, -200), Vec2(560, 130), "Cancel", kPlain);
    onClick(yes.button, menu, "ConfirmReset", &GearMenu::ConfirmReset);
    onClick(no.button, menu, "CancelReset", &GearMenu::CancelReset);
    confirm->setActive(false);
    return confirm;
}

}  // namespace

// The component sits on the holder, which stays active, and not on the panel that gets hidden, so
// update can still hear Escape while the menu is closed.
GearMenu* buildGearMenu(eng::Transform& canvas, eng::Transform& hud, game::SfxManager* sfx) {
    GameObject* holder = ui::fill(canvas, "GearMenu");
    auto* menu = holder->addComponent<GearMenu>();
    menu->sfx = sfx;

    // The gear sits on the HUD (shown once the round starts) on a backing of its own, like the
    // rest of the HUD; the menu opens over everything.
    ui::image(hud, "GearBack", Vec2(1.0f, 1.0f), Vec2(-25, -35), Vec2(120, 120), "circle", rgba(52, 40, 62));
    // Ten units smaller than its backing and set five further in from the corner, so the two share
    // a centre. Change their sizes and offsets together.
    auto* gear = ui::image(hud, "GearButton", Vec2(1.0f, 1.0f), Vec2(-30, -40), Vec2(110, 110), nullptr,
                           rgba(255, 255, 255, 0.92f), true);
    gear->setSprite(gearSprite());
    onClick(gear->gameObject().addComponent<eng::Button>(), menu, "Open", &GearMenu::Open);

    GameObject* panel = ui::fill(holder->transform(), "GearPanel");
    panel->addComponent<eng::ScreenRegion>()->setRegionName("panel:settings");
    auto* dim = panel->addComponent<eng::Image>();
    dim->setColor(rgba(10, 8, 20, 0.6f));
    dim->setRaycastTarget(true);  // taps behind the menu do not reach the joystick
    eng::Transform& card = ui::image(panel->transform(), "Card", kCentre, Vec2(0, 40), Vec2(820, 1000),
                                     "roundedRect", rgba(52, 40, 64, 0.96f), true)
                               ->transform();
    ui::label(card, "Title", Vec2(0.5f, 1.0f), Vec2(0, -70), Vec2(760, 110), "Settings", 80, Vec4(1));
    // Both holders fill the same card, and buildConfirm hides its own, so only the buttons show at
    // first.
    menu->choices = buildChoices(card, menu);
    menu->confirmPanel = buildConfirm(card, menu);
    menu->panel = panel;
    panel->setActive(false);
    return menu;
}

}  // namespace content
