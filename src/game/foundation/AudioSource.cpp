/*
 * Forwards a component's play, stop and volume calls to the current audio device, choosing music
 * or sound by the source's channel. The device is looked up at each call and not kept. Only music
 * is tracked as playing, so Stop and isPlaying have no effect on, or knowledge of, one-shot
 * sounds.
 */
#include "game/foundation/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    engine::IAudioDevice& device = engine::Audio::Current();
    if (m_channel == Channel::Music) {
        device.SetMusicVolume(m_volume);
    } else {
        device.SetSoundVolume(m_volume);
    }
}

void AudioSource::Play() {
    if (!clip) return;
    if (m_channel == Channel::Music) {
        engine::Audio::Current().PlayMusic(*clip);
        m_playing = true;
    } else {
        PlayOneShot(*clip);
    }
}

void AudioSource::Stop() {
    // A source that didn't start the music must not silence another source's track.
    if (m_channel != Channel::Music || !m_playing) return;
    engine::Audio::Current().StopMusic();
    m_playing = false;
}

void AudioSource::PlayOneShot(const engine::AudioClip& shot, float volumeScale) {
    engine::Audio::Current().PlayOneShot(shot, volumeScale);
}

void AudioSource::Awake() {
    // The channel takes the volume of the source that now speaks for it.
    SetVolume(m_volume);
}

void AudioSource::OnDisable() {
    Stop();
}
