#pragma once

#include <string_view>

#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Singleton.h"

// The player's music, sound and vibration switches, kept in the save as 1 (on, the default) or 0, and the
// player's comfort choices: how amounts are written, reduced motion and larger text.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";
    static constexpr std::string_view SOUND_KEY = "OpenSound";
    // NumberNotation's number; anything else reads as Letters.
    static constexpr std::string_view NOTATION_KEY = "NumberNotation";
    // 1 or 0; without a stored choice reduced motion follows the desktop's (see SetMotionDefault).
    static constexpr std::string_view REDUCED_MOTION_KEY = "ReducedMotion";
    static constexpr std::string_view LARGER_TEXT_KEY = "LargerText";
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
