/*
 * Plays music on one looping OpenAL source and short sounds on a fixed pool of others. Clips
 * become OpenAL buffers on first use, cached by file name and shared by both paths. A null
 * m_context marks a device without sound: calls that touch OpenAL check it first, while volume and
 * mute settings are stored regardless.
 */
#include "engine/platform/web/WebAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/web/WavFile.h"

namespace engine {
namespace {

constexpr int kVoices = 16;

ALenum Format(const PcmSound& sound) {
    if (sound.channels == 1) return sound.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return sound.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

WebAudioDevice::WebAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        Log::Warning("No sound in this browser (no Web Audio); the game plays silently");
        if (device) alcCloseDevice(device);
        return;
    }
    alcMakeContextCurrent(context);
    m_device = device;
    m_context = context;
    alGenSources(1, &m_music);
    alSourcei(m_music, AL_LOOPING, AL_TRUE);
    m_voices.resize(kVoices);
    alGenSources(kVoices, m_voices.data());
}

// Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The context is released as current before it is destroyed, and the device closes last.
WebAudioDevice::~WebAudioDevice() {
    if (!m_context) return;
    alSourceStop(m_music);
    alDeleteSources(1, &m_music);
    for (unsigned voice : m_voices)
        alSourceStop(voice);
    alDeleteSources(static_cast<ALsizei>(m_voices.size()), m_voices.data());
    for (auto& [file, buffer] : m_buffers) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
    alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

// Needs a current context; both callers check m_context before coming here.
unsigned WebAudioDevice::Buffer(const AudioClip& clip) {
    const std::string file = clip.file.string();
    if (auto it = m_buffers.find(file); it != m_buffers.end()) return it->second;
    // Inserts 0 before anything can fail, so a bad file is remembered: later calls find the entry
    // and return 0 without reading the file or logging again.
    unsigned& buffer = m_buffers[file];
    std::ifstream in(clip.file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error = in ? "" : "cannot read it";
    std::optional<PcmSound> sound = error.empty() ? DecodeWav(bytes, error) : std::nullopt;
    if (!sound) {
        Log::Warning("sound {} ({}) cannot be played: {}", clip.path, file, error);
        return buffer;
    }
    alGenBuffers(1, &buffer);
    alBufferData(buffer, Format(*sound), sound->data.data(), static_cast<ALsizei>(sound->data.size()),
                 sound->sampleRate);
    return buffer;
}

void WebAudioDevice::PlayMusic(const AudioClip& clip) {
    if (!m_context) return;
    const unsigned buffer = Buffer(clip);
    // OpenAL rejects a new buffer on a source that is playing or paused, so the stop comes first.
    // It also means that a clip that cannot be played still ends the previous music.
    alSourceStop(m_music);
    if (!buffer) return;
    alSourcei(m_music, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyMusicGain();
    alSourcePlay(m_music);
}

void WebAudioDevice::StopMusic() {
    if (m_context) alSourceStop(m_music);
}

void WebAudioDevice::SetMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicGain();
}

void WebAudioDevice::SetMusicMuted(bool muted) {
    m_musicMuted = muted;
    ApplyMusicGain();
}

void WebAudioDevice::SetMusicPaused(bool paused) {
    m_musicPaused = paused;
    if (!m_context) return;
    // The source's real state decides: unpausing resumes only music that was paused, and never
    // starts music that was stopped.
    ALint state = 0;
    alGetSourcei(m_music, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(m_music);
    if (!paused && state == AL_PAUSED) alSourcePlay(m_music);
}

void WebAudioDevice::ApplyMusicGain() {
    // Muting only zeroes the gain. The music keeps running and m_musicVolume is untouched, so
    // unmuting brings the old volume back.
    if (m_context) alSourcef(m_music, AL_GAIN, m_musicMuted ? 0.0f : m_musicVolume);
}

void WebAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    // Checked before Buffer, so a muted sound is not even loaded.
    if (!m_context || m_soundMuted) return;
    const unsigned buffer = Buffer(clip);
    if (!buffer) return;
    for (unsigned voice : m_voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) continue;
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
        // The gain is fixed when the sound starts: volume 0.5 with a sound volume of 0.8 plays at
        // 0.4, and a later SetSoundVolume affects only sounds started after it.
        alSourcef(voice, AL_GAIN, std::clamp(volume, 0.0f, 1.0f) * m_soundVolume);
        alSourcePlay(voice);
        return;
    }
}

void WebAudioDevice::SetSoundVolume(float volume) {
    m_soundVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
