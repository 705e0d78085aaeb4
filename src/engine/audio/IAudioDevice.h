#pragma once

#include "engine/data/AudioClip.h"

namespace engine {

// The game's two audio channels. Music: one looping clip at a time. Sounds: one-shot clips that play over
// each other. A channel's volume (0..1) scales everything it plays; a muted channel plays silently.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    virtual void PlayMusic(const AudioClip& clip) = 0;  // replaces the clip playing, loops
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual void SetMusicMuted(bool muted) = 0;
    virtual bool musicMuted() const = 0;
    // Holds the music where it is (the game went to the background) and lets it go on from there. A clip
    // started while paused waits too.
    virtual void SetMusicPaused(bool paused) = 0;
    virtual bool musicPaused() const = 0;

    virtual void PlayOneShot(const AudioClip& clip, float volume = 1.0f) = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual float soundVolume() const = 0;
    virtual void SetSoundMuted(bool muted) = 0;
    virtual bool soundMuted() const = 0;
};

}  // namespace engine
