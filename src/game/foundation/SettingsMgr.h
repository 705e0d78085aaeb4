#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/foundation/SaveKey.h"
#include "game/foundation/Singleton.h"

// The player's music, sound and vibration switches, kept in the save as 1 (on, the default) or 0, and the
// frame rate the game runs at in a window.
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
