#pragma once

#include <string_view>

#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Singleton.h"

// The player's music, sound and vibration switches, kept in the save as 1 (on, the default) or 0, and the
// player's comfort choices (how amounts are written).
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";
    static constexpr std::string_view SOUND_KEY = "OpenSound";

    // NumberNotation's number; anything else reads as Letters.
    static constexpr std::string_view NOTATION_KEY = "NumberNotation";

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

    // Applies the stored choices.
    void Init();
    void Clear() {}
};
