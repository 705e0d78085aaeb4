#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/foundation/AudioSource.h"
#include "game/foundation/SceneSingleton.h"

// Background music on a looping channel ("musicBg") and sound effects on a one-shot channel ("soundGo"),
// both child objects made in the first frame. A sound asked for again within playCD seconds of game time
// after it last played is skipped, so a burst of the same event makes one sound.
class SoundMgr : public SceneSingleton<SoundMgr> {
public:
    AudioSource* soundSource = nullptr;
    AudioSource* bgSource = nullptr;
    std::map<std::string, double, std::less<>> playRecord;  // sound name -> game time it last played
    float playCD = 0.1f;

    // "Sound/" + name, looping on the music channel; a missing clip changes nothing.
    void PlayMusic(std::string_view name);
    // Seconds; 0 without music.
    float GetMusicLength() const;
    // "Sound/" + name, once at full volume over what is playing, unless the repeat guard holds it back.
    void PlaySound(std::string_view name);
    // The channel's volume: 0 when `close`, else `vol`.
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);
    // Both channels at full volume or silent, as the player's music and sound switches say.
    void ApplySettings();

    void Start() override;

private:
    // The channels, also for a caller that comes before the first frame.
    void MakeSources();
};
