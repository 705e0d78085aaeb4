#pragma once

#include <string_view>

#include "game/foundation/Singleton.h"

// The player's music, sound and vibration switches, kept in the save as 1 (on, the default) or 0.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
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

    void Init() {}
    void Clear() {}
};
