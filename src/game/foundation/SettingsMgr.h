#pragma once

#include <string_view>

#include "game/foundation/Singleton.h"

// The player's music, sound and vibration switches, kept in the save as 1 (on, the default) or 0, and the
// frame rate the game runs at in a window.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    // Frames a second: the full 60, 30 (half the drawing work), or the battery saver's 20. Kept in the save
    // as that number; anything else reads as 60.
    enum class FrameRate { Full = 60, Half = 30, BatterySaver = 20 };
    static constexpr std::string_view FRAME_RATE_KEY = "FrameRate";
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";
    static constexpr std::string_view SOUND_KEY = "OpenSound";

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

    void Init() {}
    void Clear() {}
};
