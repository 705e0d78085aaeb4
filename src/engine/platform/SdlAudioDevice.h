#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// The two channels on SDL_mixer: music streams one looping clip, sounds are one-shot chunks mixed over each
// other. Without a sound device (none installed, a server that does not answer, SDL_AUDIODRIVER naming a
// driver that cannot start) the device says so in one log line and plays nothing, while volumes and mute
// flags still behave. Clips are decoded from their files on first use and kept for the run; a clip that
// cannot be read is reported once and then stays silent.
class SdlAudioDevice : public IAudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Whether a sound device is open.
    bool open() const { return m_open; }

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
    void SetSoundMuted(bool muted) override;
    bool soundMuted() const override { return m_soundMuted; }

    // The clip the music channel loops, empty when none.
    const std::string& musicPath() const { return m_musicPath; }

private:
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    _Mix_Music* MusicFor(const AudioClip& clip);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void ApplyMusicVolume();

    bool m_open = false;
    std::map<std::string, std::unique_ptr<_Mix_Music, MusicDeleter>> m_music;  // by file; null: unreadable
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::string m_musicPath;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    bool m_musicMuted = false;
    float m_soundVolume = 1.0f;
    bool m_soundMuted = false;
};

}  // namespace engine
