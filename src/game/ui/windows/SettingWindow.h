#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The settings: music, sound and vibration switches and the frame rate (kept in the save and applied at
// once), the save copied
// to and from the clipboard, the store's rating page, and leaving the game where the platform lets a game
// quit (a desktop).
class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kBtnMusicPath = "Root/BG/rowMusic/btnToggle";
    static constexpr std::string_view kBtnSoundPath = "Root/BG/rowSound/btnToggle";
    static constexpr std::string_view kBtnVibratePath = "Root/BG/rowVibrate/btnToggle";
    static constexpr std::string_view kBtnFrameRatePath = "Root/BG/rowFrameRate/btnFrameRate";
    static constexpr std::string_view kBtnRatePath = "Root/BG/btnRate";
    static constexpr std::string_view kBtnQuitPath = "Root/BG/btnQuit";
    static constexpr std::string_view kBtnExportPath = "Root/BG/btnExport";
    static constexpr std::string_view kBtnImportPath = "Root/BG/btnImport";
    // Comfort: how amounts are written (a press moves to the next notation), reduced motion, larger text and
    // the statistics.
    static constexpr std::string_view kBtnNotationPath = "Root/BG/rowNotation/btnNotation";
    static constexpr std::string_view kBtnMotionPath = "Root/BG/rowNotation/btnMotion";
    static constexpr std::string_view kBtnTextPath = "Root/BG/rowNotation/btnText";
    static constexpr std::string_view kBtnStatsPath = "Root/BG/btnStats";

    // A switch: the button's colour, its knob's side and its "ON" / "OFF" label follow the setting.
    struct Toggle {
        engine::Button* button = nullptr;
        engine::Image* face = nullptr;
        engine::GameObject* knob = nullptr;
        engine::Text* label = nullptr;
    };

    engine::Button* btnClose = nullptr;
    Toggle music;
    Toggle sound;
    Toggle vibrate;
    engine::Button* btnFrameRate = nullptr;  // its label says the rate; a tap moves on to the next
    engine::Text* frameRateLabel = nullptr;
    engine::Button* btnRate = nullptr;
    engine::Button* btnQuit = nullptr;
    engine::Button* btnExport = nullptr;
    engine::Button* btnImport = nullptr;
    engine::Button* btnNotation = nullptr;
    engine::Text* txtNotation = nullptr;
    engine::Button* btnMotion = nullptr;
    engine::Button* btnText = nullptr;
    engine::Button* btnStats = nullptr;

    // How the platform ends the game; while none is set the quit button stays hidden.
    static void SetQuitHandler(std::function<void()> handler);
    static bool HasQuitHandler();
    // How the platform copies the save to the clipboard and takes one from it; each returns what the player
    // is told. While none is set the two buttons stay hidden.
    struct SaveTransfer {
        std::function<std::string()> exportSave;
        std::function<std::string()> importSave;
    };
    static void SetSaveTransfer(SaveTransfer transfer);
    static bool HasSaveTransfer();

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;

    void Refresh();
    void OnMusicClick();
    void OnSoundClick();
    void OnVibrateClick();
    void OnFrameRateClick();
    void OnRateClick();
    void OnQuitClick();
    void OnExportClick();
    void OnImportClick();
    void OnCloseClick();
    void OnNotationClick();
    void OnMotionClick();
    void OnTextClick();
    void OnStatsClick();

private:
    static std::function<void()>& QuitHandler();
    static SaveTransfer& Transfer();
    static void Show(const Toggle& toggle, bool on);
};
