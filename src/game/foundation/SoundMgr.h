#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/foundation/AudioSource.h"
#include "game/foundation/SceneSingleton.h"

// Background music on a looping channel ("musicBg") and sound effects on a one-shot channel ("soundGo"),
// both child objects made in the first frame. A sound asked for again within playCD seconds of game time
// after it last played is skipped, so a burst of the same event makes one sound. The game's tune starts in
// the first frame and loops for the whole run; it fades in and out as the Music switch turns, and holds
// while the game is in the background.
class SoundMgr : public SceneSingleton<SoundMgr> {
public:
    static constexpr std::string_view kGameMusic = "bgm";
    static constexpr float kFadeSeconds = 0.6f;  // real seconds from silence to full volume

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
    // The player's switches: sounds at full volume or silent at once, the music fading to full or to
    // silence over kFadeSeconds from the next frame on.
    void ApplySettings();

    void Start() override;
    void Update() override;
    // The music holds while the game is in the background and goes on when it comes back.
    void OnApplicationFocus(bool focused) override;

private:
    // The channels, also for a caller that comes before the first frame.
    void MakeSources();

    float m_musicLevel = 0.0f;   // the music's volume now, on its way to the target
    float m_musicTarget = 0.0f;  // what the Music switch asks for
};
