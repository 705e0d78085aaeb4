#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// Plays nothing and remembers what it was asked to play, for headless runs and for tests to read.
class NullAudioDevice : public IAudioDevice {
public:
    struct OneShot {
        std::string path;
        float volume = 1.0f;  // as asked, before the channel's volume
    };

    void PlayMusic(const AudioClip& clip) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }
    void SetMusicMuted(bool muted) override { m_musicMuted = muted; }
    bool musicMuted() const override { return m_musicMuted; }
    void SetMusicPaused(bool paused) override { m_musicPaused = paused; }
    bool musicPaused() const override { return m_musicPaused; }

    void PlayOneShot(const AudioClip& clip, float volume = 1.0f) override;
    void SetSoundVolume(float volume) override;
    float soundVolume() const override { return m_soundVolume; }
    void SetSoundMuted(bool muted) override { m_soundMuted = muted; }
    bool soundMuted() const override { return m_soundMuted; }

    // The looping clip, while music plays.
    const std::optional<std::string>& music() const { return m_music; }
    const std::vector<OneShot>& oneShots() const { return m_oneShots; }
    void ClearRecord() { m_oneShots.clear(); }

private:
    std::optional<std::string> m_music;
    float m_musicVolume = 1.0f;
    bool m_musicMuted = false;
    bool m_musicPaused = false;
    std::vector<OneShot> m_oneShots;
    float m_soundVolume = 1.0f;
    bool m_soundMuted = false;
};

}  // namespace engine
