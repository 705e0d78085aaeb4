#pragma once

#include <string_view>

#include "game/foundation/SaveKey.h"
#include "game/foundation/Singleton.h"

// The player's music, sound and vibration switches, kept in the save as 1 (on, the default) or 0.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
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

    void Init() {}
    void Clear() {}
};
