/*
 * Shows the player's settings and changes them on a tap. The window keeps no copy of any value: a
 * click handler writes the new value to SettingsMgr and calls Refresh, which reads everything back
 * and redraws the controls. Quitting and copying the save are supplied from outside as static
 * handlers, shared by the whole class and settable before a window exists. Their buttons are shown
 * or hidden on each Refresh, according to whether the handlers are set.
 */
#include "game/ui/windows/SettingWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/SettingsMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/RateMgr.h"
#include "game/ui/windows/MsgTipWindow.h"
#include "game/ui/windows/StatsWindow.h"

namespace {

// Each channel is the hex byte divided by 255: 0x5B is 91, and 91 / 255 gives 0.357.
constexpr engine::Color kOnColour{0.357f, 0.820f, 0.416f, 1.0f};   // #5BD16A
constexpr engine::Color kOffColour{0.690f, 0.722f, 0.784f, 1.0f};  // #B0B8C8
constexpr float kKnobTravel = 30.0f;                               // from the middle to either side
constexpr float kLabelOffset = 22.0f;                              // the label, on the other side

// Collects the parts of one switch from below its button. Without the button the result is all
// null, and InitMsg, ClearMsg and Show then pass over it; a missing face, knob or label drops only
// that part of the drawing.
SettingWindow::Toggle FindToggle(const BaseWindow* window, std::string_view path) {
    SettingWindow::Toggle toggle;
    toggle.button = Util::GetChildControl<engine::Button>(window, path);
    if (toggle.button == nullptr) return toggle;
    engine::GameObject& go = toggle.button->gameObject();
    toggle.face = go.GetComponent<engine::Image>();
    toggle.knob = go.Find("Knob");
    toggle.label = Util::GetChildControl<engine::Text>(&go, "Text");
    return toggle;
}

}  // namespace

// The handler is a function-local static, built on the first call, so it can be set at any point
// of start-up. It is returned by reference: SetQuitHandler assigns to the very object that
// OnQuitClick runs.
std::function<void()>& SettingWindow::QuitHandler() {
    static std::function<void()> handler;
    return handler;
}

void SettingWindow::SetQuitHandler(std::function<void()> handler) {
    QuitHandler() = std::move(handler);
}

bool SettingWindow::HasQuitHandler() {
    // An empty std::function converts to false, so setting an empty handler takes the ability to
    // quit away again.
    return static_cast<bool>(QuitHandler());
}

SettingWindow::SaveTransfer& SettingWindow::Transfer() {
    static SaveTransfer transfer;
    return transfer;
}

// Replaces both functions together. A window already on screen shows or hides its two buttons only
// at the next Refresh.
void SettingWindow::SetSaveTransfer(SaveTransfer transfer) {
    Transfer() = std::move(transfer);
}

bool SettingWindow::HasSaveTransfer() {
    // Both halves are required: with exportSave set and importSave empty this is false, and
    // neither button is shown.
    return Transfer().exportSave && Transfer().importSave;
}

void SettingWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    music = FindToggle(this, kBtnMusicPath);
    sound = FindToggle(this, kBtnSoundPath);
    vibrate = FindToggle(this, kBtnVibratePath);
    btnFrameRate = Util::GetChildControl<engine::Button>(this, kBtnFrameRatePath);
    // The label is looked up below the button, so the button has to be found first.
    if (btnFrameRate != nullptr)
        frameRateLabel = Util::GetChildControl<engine::Text>(&btnFrameRate->gameObject(), "Text");
    btnRate = Util::GetChildControl<engine::Button>(this, kBtnRatePath);
    btnQuit = Util::GetChildControl<engine::Button>(this, kBtnQuitPath);
    btnExport = Util::GetChildControl<engine::Button>(this, kBtnExportPath);
    btnImport = Util::GetChildControl<engine::Button>(this, kBtnImportPath);
    btnNotation = Util::GetChildControl<engine::Button>(this, kBtnNotationPath);
    txtNotation = btnNotation != nullptr ? Util::GetChildControl<engine::Text>(btnNotation, "Text") : nullptr;
    btnStats = Util::GetChildControl<engine::Button>(this, kBtnStatsPath);
    btnMotion = Util::GetChildControl<engine::Button>(this, kBtnMotionPath);
    btnText = Util::GetChildControl<engine::Button>(this, kBtnTextPath);
}

void SettingWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    if (music.button != nullptr) music.button->onClick.Add(this, [this] { OnMusicClick(); });
    if (sound.button != nullptr) sound.button->onClick.Add(this, [this] { OnSoundClick(); });
    if (vibrate.button != nullptr) vibrate.button->onClick.Add(this, [this] { OnVibrateClick(); });
    if (btnFrameRate != nullptr) btnFrameRate->onClick.Add(this, [this] { OnFrameRateClick(); });
    if (btnRate != nullptr) btnRate->onClick.Add(this, [this] { OnRateClick(); });
    if (btnQuit != nullptr) btnQuit->onClick.Add(this, [this] { OnQuitClick(); });
    if (btnExport != nullptr) btnExport->onClick.Add(this, [this] { OnExportClick(); });
    if (btnImport != nullptr) btnImport->onClick.Add(this, [this] { OnImportClick(); });
    if (btnNotation != nullptr) btnNotation->onClick.Add(this, [this] { OnNotationClick(); });
    if (btnStats != nullptr) btnStats->onClick.Add(this, [this] { OnStatsClick(); });
    if (btnMotion != nullptr) btnMotion->onClick.Add(this, [this] { OnMotionClick(); });
    if (btnText != nullptr) btnText->onClick.Add(this, [this] { OnTextClick(); });
}

void SettingWindow::ClearMsg() {
    // Has to name every button that InitMsg subscribes. One left out would keep a callback that
    // captures this window after its messages were cleared.
    for (engine::Button* button :
         {btnClose, music.button, sound.button, vibrate.button, btnFrameRate, btnRate, btnQuit, btnExport,
          btnImport, btnNotation, btnStats, btnMotion, btnText}) {
        if (button != nullptr) button->onClick.RemoveOwner(this);
    }
}

// Can be repeated at will, since it only reads the settings and handlers and sets the controls
// from them. It runs before each opening and after each changed setting, so a new setting needs
// its display added here.
void SettingWindow::Refresh() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    Show(music, settings.OpenMusic());
    Show(sound, settings.OpenSound());
    Show(vibrate, settings.OpenVirate());
    if (frameRateLabel != nullptr)
        frameRateLabel->SetText(std::string(SettingsMgr::FrameRateLabel(settings.GetFrameRate())));
    if (txtNotation != nullptr)
        txtNotation->SetText(std::string(AcNumMgr::NotationName(settings.Notation())));
    // The value is written out, so the choice never rests on colour alone.
    if (btnMotion != nullptr)
        Util::SetText(Util::GetChildControl<engine::Text>(btnMotion, "Text"),
                      settings.ReducedMotion() ? "Reduced" : "Full");
    if (btnText != nullptr)
        Util::SetText(Util::GetChildControl<engine::Text>(btnText, "Text"),
                      settings.LargerText() ? "Larger" : "Normal");
    // Checked on every refresh instead of once in InitCtrl, because the handlers may be set after
    // the controls were bound.
    if (btnQuit != nullptr) btnQuit->gameObject().SetActive(HasQuitHandler());
    for (engine::Button* button : {btnExport, btnImport}) {
        if (button != nullptr) button->gameObject().SetActive(HasSaveTransfer());
    }
}

// Draws one switch from the given state alone. On puts the knob at x = 30 and the label at x =
// -22; off puts them at -30 and 22. Both offsets are horizontal, and y is reset to 0.
void SettingWindow::Show(const Toggle& toggle, bool on) {
    if (toggle.face != nullptr) toggle.face->SetColor(on ? kOnColour : kOffColour);
    if (toggle.label != nullptr) {
        toggle.label->SetText(on ? "ON" : "OFF");
        // The label sits on the side the knob leaves free.
        if (engine::RectTransform* label = engine::RectTransform::Of(toggle.label->gameObject())) {
            label->SetAnchoredPosition({on ? -kLabelOffset : kLabelOffset, 0.0f});
        }
    }
    if (toggle.knob != nullptr) {
        if (engine::RectTransform* knob = engine::RectTransform::Of(*toggle.knob)) {
            knob->SetAnchoredPosition({on ? kKnobTravel : -kKnobTravel, 0.0f});
        }
    }
}

void SettingWindow::OnMusicClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenMusic(!settings.OpenMusic());
    // The new value is stored before ApplySettings is called, and the click is requested last,
    // when the changed setting is already in place.
    SoundMgr::Instance().ApplySettings();
    SoundMgr::Instance().PlaySound("click");
    Refresh();
}

void SettingWindow::OnSoundClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenSound(!settings.OpenSound());
    // Same order as for music: store, apply, then click. Asking for the click first would request
    // it under the old sound setting.
    SoundMgr::Instance().ApplySettings();
    SoundMgr::Instance().PlaySound("click");
    Refresh();
}

// Needs no ApplySettings call, unlike the two audio switches; storing the value and redrawing is
// all the window does.
void SettingWindow::OnVibrateClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenVirate(!settings.OpenVirate());
    SoundMgr::Instance().PlaySound("click");
    Refresh();
}

void SettingWindow::OnFrameRateClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    // The window knows no list of rates: SettingsMgr picks the one that follows the current rate,
    // and Refresh takes its label from there too.
    settings.SetFrameRate(SettingsMgr::NextFrameRate(settings.GetFrameRate()));
    SoundMgr::Instance().PlaySound("click");
    Refresh();
}

void SettingWindow::OnRateClick() {
    SoundMgr::Instance().PlaySound("click");
    RateMgr::Instance().ShowRate();
}

void SettingWindow::OnQuitClick() {
    // Calling an empty std::function throws std::bad_function_call, so the handler is tested first
    // even though the button is hidden without one.
    if (!HasQuitHandler()) return;
    engine::Log::Info("quit from the settings");
    // The first pair of parentheses fetches the stored handler, the second runs it.
    QuitHandler()();
}

void SettingWindow::OnExportClick() {
    // Guards against calling an empty function, as in OnQuitClick. The export runs while the
    // arguments are built, so it has finished before ShowTip starts.
    if (!HasSaveTransfer()) return;
    // The message is text, never a pattern: an error may hold braces.
    MsgTipWindow::ShowTip("{0}", {Transfer().exportSave()});
}

void SettingWindow::OnImportClick() {
    if (!HasSaveTransfer()) return;
    // A sound save ends this session; the tip then shows only when the import was refused.
    MsgTipWindow::ShowTip("{0}", {Transfer().importSave()});
}

void SettingWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().CloseWindow<SettingWindow>();
}

void SettingWindow::OnNotationClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    // Steps through the notations in a ring: 0 to 1, 1 to 2, and 2 back to 0, as (2 + 1) % 3 is 0.
    // The 3 has to match the number of NumberNotation values, and those have to run from 0 without
    // gaps.
    const int next = (static_cast<int>(settings.Notation()) + 1) % 3;
    settings.SetNotation(static_cast<NumberNotation>(next));
    SoundMgr::Instance().PlaySound("click");
    Refresh();
}

void SettingWindow::OnStatsClick() {
    SoundMgr::Instance().PlaySound("click");
    // The settings are not closed here; the statistics are opened while this window is still open.
    WindowMgr::Instance().OpenWindow<StatsWindow>();
}

void SettingWindow::OnMotionClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    // Flips the stored flag; the wording on the button changes only through the Refresh below.
    settings.SetReducedMotion(!settings.ReducedMotion());
    SoundMgr::Instance().PlaySound("click");
    Refresh();
}

void SettingWindow::OnTextClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetLargerText(!settings.LargerText());
    SoundMgr::Instance().PlaySound("click");
    Refresh();
}
