#pragma once

#include <functional>
#include <string_view>

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The settings: music, sound and vibration switches (kept in the save and applied at once), the store's
// rating page, and leaving the game where the platform lets a game quit (a desktop).
class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kBtnMusicPath = "Root/BG/rowMusic/btnToggle";
    static constexpr std::string_view kBtnSoundPath = "Root/BG/rowSound/btnToggle";
    static constexpr std::string_view kBtnVibratePath = "Root/BG/rowVibrate/btnToggle";
    static constexpr std::string_view kBtnRatePath = "Root/BG/btnRate";
    static constexpr std::string_view kBtnQuitPath = "Root/BG/btnQuit";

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
    engine::Button* btnRate = nullptr;
    engine::Button* btnQuit = nullptr;

    // How the platform ends the game; while none is set the quit button stays hidden.
    static void SetQuitHandler(std::function<void()> handler);
    static bool HasQuitHandler();

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;

    void Refresh();
    void OnMusicClick();
    void OnSoundClick();
    void OnVibrateClick();
    void OnRateClick();
    void OnQuitClick();
    void OnCloseClick();

private:
    static std::function<void()>& QuitHandler();
    static void Show(const Toggle& toggle, bool on);
};
