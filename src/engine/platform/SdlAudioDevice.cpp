#include "engine/platform/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/platform/ThirdPartyAllocations.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough for a tap's click to feel immediate
constexpr int kSoundChannels = 16;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioDevice::MusicDeleter::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudioDevice::SdlAudioDevice() {
    ThirdPartyAllocations driverState;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no sound device ({}); the game plays silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        Log::Warning("audio: no sound device ({}); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kSoundChannels);
    m_open = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!m_open) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // The clips go before the mixer that plays them.
    m_music.clear();
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

_Mix_Music* SdlAudioDevice::MusicFor(const AudioClip& clip) {
    const std::string file = clip.file.string();
    auto found = m_music.find(file);
    if (found == m_music.end()) {
        _Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (music == nullptr) Log::Error("audio: cannot play {}: {}", file, Mix_GetError());
        found = m_music.emplace(file, music).first;
    }
    return found->second.get();
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    const std::string file = clip.file.string();
    auto found = m_chunks.find(file);
    if (found == m_chunks.end()) {
        // The file is opened and closed here: SDL_mixer leaves it open when it cannot decode it.
        Mix_Chunk* chunk = nullptr;
        if (SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(in, 0);
            SDL_RWclose(in);
        }
        if (chunk == nullptr) Log::Error("audio: cannot play {}: {}", file, Mix_GetError());
        found = m_chunks.emplace(file, chunk).first;
    }
    return found->second.get();
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip) {
    m_musicPath = clip.path;
    if (!m_open) return;
    // A clip made in memory has no sound to play; it still replaces what was playing.
    _Mix_Music* music = clip.file.empty() ? nullptr : MusicFor(clip);
    if (music == nullptr) {
        Mix_HaltMusic();
        return;
    }
    ApplyMusicVolume();
    if (Mix_PlayMusic(music, -1) != 0) Log::Error("audio: cannot play {}: {}", clip.path, Mix_GetError());
    if (m_musicPaused) Mix_PauseMusic();
}

void SdlAudioDevice::SetMusicPaused(bool paused) {
    m_musicPaused = paused;
    if (!m_open) return;
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void SdlAudioDevice::StopMusic() {
    m_musicPath.clear();
    if (m_open) Mix_HaltMusic();
}

void SdlAudioDevice::ApplyMusicVolume() {
    if (m_open) Mix_VolumeMusic(m_musicMuted ? 0 : MixerVolume(m_musicVolume));
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void SdlAudioDevice::SetMusicMuted(bool muted) {
    m_musicMuted = muted;
    ApplyMusicVolume();
}

void SdlAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    if (!m_open || m_soundMuted || clip.file.empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) return;
    // The volume goes on a free channel before the shot starts there; with every channel busy the shot is
    // dropped, as a phone drops the sounds it has no voice for.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(std::clamp(volume, 0.0f, 1.0f) * m_soundVolume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioDevice::SetSoundVolume(float volume) {
    m_soundVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioDevice::SetSoundMuted(bool muted) {
    m_soundMuted = muted;
    // Shots already playing fall silent too.
    if (m_open && muted) Mix_Volume(-1, 0);
}

}  // namespace engine
