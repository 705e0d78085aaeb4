#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/data/AudioClip.h"

// An object's way into one of the audio device's two channels. The music channel plays one clip at a time
// and loops it; the sound channel plays one-shot clips over each other. The source's volume is its channel's
// volume, so one source per channel is the rule.
class AudioSource : public engine::Component {
public:
    enum class Channel { Music, Sound };

    AudioSource() = default;
    explicit AudioSource(Channel channel) : m_channel(channel) {}

    std::shared_ptr<const engine::AudioClip> clip;

    Channel channel() const { return m_channel; }
    void SetChannel(Channel channel) { m_channel = channel; }
    // Music loops; sounds play once.
    bool loop() const { return m_channel == Channel::Music; }

    float volume() const { return m_volume; }
    // 0..1; sets the channel's volume at once (0 silences it).
    void SetVolume(float volume);

    // Music: starts `clip`, looping, in place of what was playing. Sound: one shot of `clip` at full volume.
    // Nothing without a clip.
    void Play();
    // Ends the music this source started.
    void Stop();
    // Plays `shot` once on the sound channel, over whatever is playing there.
    void PlayOneShot(const engine::AudioClip& shot, float volumeScale = 1.0f);
    // The music this source started is playing.
    bool isPlaying() const { return m_playing; }

    void Awake() override;
    void OnDisable() override;

private:
    Channel m_channel = Channel::Sound;
    float m_volume = 1.0f;
    bool m_playing = false;
};
