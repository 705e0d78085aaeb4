/*
 * Plays one tune and one-shot effects through two child audio sources and moves the music volume
 * towards the level the player's switch asks for. ApplySettings sets only the music's target;
 * Update closes the gap frame by frame.
 */
#include "game/foundation/SoundMgr.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/LocalAssetMgr.h"
#include "game/foundation/SettingsMgr.h"

void SoundMgr::Start() {
    MakeSources();
    ApplySettings();
    // The tune comes in softly from silence rather than at full volume with the first frame.
    SetMusicVol(m_musicLevel, false);
    PlayMusic(kGameMusic);
}

void SoundMgr::Update() {
    if (m_musicLevel == m_musicTarget) return;
    // Unscaled time keeps the fade's length independent of the game's time scale. A frame of 0.06
    // s moves the level by 0.1.
    const float step = engine::Time::unscaledDeltaTime() / kFadeSeconds;
    // Clamping lands exactly on the target, which lets the equality test above end the fade.
    m_musicLevel = m_musicLevel < m_musicTarget ? std::min(m_musicTarget, m_musicLevel + step)
                                                : std::max(m_musicTarget, m_musicLevel - step);
    SetMusicVol(m_musicLevel, false);
}

void SoundMgr::OnApplicationFocus(bool focused) {
    engine::Audio::Current().SetMusicPaused(!focused);
}

void SoundMgr::MakeSources() {
    if (!bgSource)
        bgSource =
            &gameObject().CreateChild("musicBg").AddComponent<AudioSource>(AudioSource::Channel::Music);
    if (!soundSource)
        soundSource =
            &gameObject().CreateChild("soundGo").AddComponent<AudioSource>(AudioSource::Channel::Sound);
}

void SoundMgr::PlayMusic(std::string_view name) {
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
    MakeSources();
    bgSource->clip = std::move(clip);
    bgSource->Play();
}

float SoundMgr::GetMusicLength() const {
    return bgSource && bgSource->clip ? bgSource->clip->length : 0.0f;
}

void SoundMgr::PlaySound(std::string_view name) {
    const double now = engine::Time::time();
    auto record = playRecord.find(name);
    // Last played at 10.00, a sound asked for at 10.05 is skipped and one at 10.12 plays, as the
    // mark is still 10.00.
    if (record == playRecord.end()) {
        playRecord.emplace(std::string(name), now);
    } else if (now - record->second < static_cast<double>(playCD)) {
        return;  // the time it last played stays the mark
    } else {
        // The mark is set before the clip is loaded, so a missing clip is also looked up at most
        // once per playCD.
        record->second = now;
    }
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
    MakeSources();
    soundSource->PlayOneShot(*clip, 1.0f);
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    MakeSources();
    bgSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    MakeSources();
    soundSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::ApplySettings() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    m_musicTarget = settings.OpenMusic() ? 1.0f : 0.0f;
    SetSoundVo(1.0f, !settings.OpenSound());
}
