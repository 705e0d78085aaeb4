/*
 * Records requests in place of sound: the path of the current music and a growing list of
 * one-shots. Channel volumes are clamped, so 1.5 becomes 1, while a one-shot's volume is kept as
 * given.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

void NullAudioDevice::PlayMusic(const AudioClip& clip) {
    m_music = clip.path;
}

void NullAudioDevice::StopMusic() {
    m_music.reset();
}

void NullAudioDevice::SetMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    m_oneShots.push_back(OneShot{clip.path, volume});
}

void NullAudioDevice::SetSoundVolume(float volume) {
    m_soundVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
