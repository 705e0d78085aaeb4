#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// The two channels on the browser's Web Audio, through emscripten's OpenAL: music is one looping source,
// sounds take the first free of 16 sources (a sound with all of them busy is dropped). Browsers start
// sound only after the player's first tap or key; until then it plays silently. WAVE clips are decoded on
// first use and kept; one that cannot be read is said once and then stays silent. Without Web Audio the
// device says so once and plays nothing, while volumes and mutes still behave.
class WebAudioDevice : public IAudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    void PlayMusic(const AudioClip& clip) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }
    void SetMusicMuted(bool muted) override;
    bool musicMuted() const override { return m_musicMuted; }
    void SetMusicPaused(bool paused) override;
    bool musicPaused() const override { return m_musicPaused; }

    void PlayOneShot(const AudioClip& clip, float volume = 1.0f) override;
    void SetSoundVolume(float volume) override;
    float soundVolume() const override { return m_soundVolume; }
    void SetSoundMuted(bool muted) override { m_soundMuted = muted; }
    bool soundMuted() const override { return m_soundMuted; }

private:
    // The clip's buffer, 0 when it cannot be played.
    unsigned Buffer(const AudioClip& clip);
    void ApplyMusicGain();

    void* m_device = nullptr;
    void* m_context = nullptr;
    unsigned m_music = 0;
    std::vector<unsigned> m_voices;
    std::map<std::string, unsigned> m_buffers;  // by file; 0 for one that failed
    float m_musicVolume = 1.0f;
    float m_soundVolume = 1.0f;
    bool m_musicMuted = false;
    bool m_musicPaused = false;
    bool m_soundMuted = false;
};

}  // namespace engine
