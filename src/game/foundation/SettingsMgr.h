#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/foundation/AcNumMgr.h"
#include "game/foundation/SaveKey.h"
#include "game/foundation/Singleton.h"

// The player's music, sound and vibration switches, kept in the save as 1 (on, the default) or 0, the frame
// rate the game runs at in a window, and the player's comfort choices: how amounts are written, reduced
// motion and larger text.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    // Frames a second: the full 60, 30 (half the drawing work), or the battery saver's 20. Kept in the save
    // as that number; anything else reads as 60.
    enum class FrameRate { Full = 60, Half = 30, BatterySaver = 20 };
    static constexpr std::array<int32_t, 3> kFrameRates{60, 30, 20};
    static constexpr SaveKey FRAME_RATE_KEY{
        .pattern = "FrameRate", .fallback = 60, .allowed = kFrameRates, .what = "60, 30 or 20"};
    static constexpr SaveKey MUSIC_KEY{.pattern = "OpenMusic", .form = SaveForm::Bool, .fallback = 1};
    static constexpr SaveKey VIRATE_KEY{.pattern = "OpenVirate", .form = SaveForm::Bool, .fallback = 1};
    static constexpr SaveKey SOUND_KEY{.pattern = "OpenSound", .form = SaveForm::Bool, .fallback = 1};
    // NumberNotation's number; anything else reads as Letters.
    static constexpr std::array<int32_t, 3> kNotations{0, 1, 2};
    static constexpr SaveKey NOTATION_KEY{
        .pattern = "NumberNotation", .allowed = kNotations, .what = "0, 1 or 2"};
    // 1 or 0; without a stored choice reduced motion follows the desktop's (see SetMotionDefault).
    static constexpr SaveKey REDUCED_MOTION_KEY{.pattern = "ReducedMotion", .form = SaveForm::Bool};
    static constexpr SaveKey LARGER_TEXT_KEY{.pattern = "LargerText", .form = SaveForm::Bool};
    static constexpr float kLargerTextFactor = 1.15f;  // one step up

    // The engine's motion and text settings go back to their defaults with the settings.
    SettingsMgr() = default;
    SettingsMgr(const SettingsMgr&) = delete;
    SettingsMgr& operator=(const SettingsMgr&) = delete;
    ~SettingsMgr();

    bool OpenMusic() const;
    void SetOpenMusic(bool open);
    bool OpenVirate() const;
    void SetOpenVirate(bool open);
    // The sound effects (the music has its own switch).
    bool OpenSound() const;
    void SetOpenSound(bool open);
    FrameRate GetFrameRate() const;
    void SetFrameRate(FrameRate rate);
    // The one after it, round: 60, 30, battery saver, 60.
    static FrameRate NextFrameRate(FrameRate rate);
    // What the settings show: "60 fps", "30 fps", "Battery saver".
    static std::string_view FrameRateLabel(FrameRate rate);

    NumberNotation Notation() const;
    // Stores the choice, applies it to every later amount text and asks the shown ones to be written again.
    void SetNotation(NumberNotation notation);

    // Reduced motion: camera cuts instead of glides, no endless bobbing or pulsing, no coin sprays or
    // particle bursts; every text and counter stays.
    bool ReducedMotion() const { return m_reducedMotion; }
    void SetReducedMotion(bool on);
    // Interface text one step larger where it fits.
    bool LargerText() const { return m_largerText; }
    void SetLargerText(bool on);
    // What the desktop asks for, used while the player has not chosen; the platform sets it at start-up.
    static void SetMotionDefault(bool reduced);

    // Applies the stored choices.
    void Init();
    void Clear() {}

private:
    void ApplyComfort() const;

    bool m_reducedMotion = false;
    bool m_largerText = false;
};
