#include "game/foundation/SettingsMgr.h"

#include "game/foundation/LocalSave.h"

bool SettingsMgr::OpenMusic() const {
    return LocalSave::ReadBool(MUSIC_KEY, MUSIC_KEY.pattern);
}

void SettingsMgr::SetOpenMusic(bool open) {
    LocalSave::SetBool(MUSIC_KEY.pattern, open);
}

bool SettingsMgr::OpenVirate() const {
    return LocalSave::ReadBool(VIRATE_KEY, VIRATE_KEY.pattern);
}

void SettingsMgr::SetOpenVirate(bool open) {
    LocalSave::SetBool(VIRATE_KEY.pattern, open);
}

bool SettingsMgr::OpenSound() const {
    return LocalSave::ReadBool(SOUND_KEY, SOUND_KEY.pattern);
}

void SettingsMgr::SetOpenSound(bool open) {
    LocalSave::SetBool(SOUND_KEY.pattern, open);
}

SettingsMgr::FrameRate SettingsMgr::GetFrameRate() const {
    const int stored = LocalSave::ReadInt(FRAME_RATE_KEY, FRAME_RATE_KEY.pattern);
    for (FrameRate rate : {FrameRate::Full, FrameRate::Half, FrameRate::BatterySaver}) {
        if (stored == static_cast<int>(rate)) return rate;
    }
    return FrameRate::Full;
}

void SettingsMgr::SetFrameRate(FrameRate rate) {
    LocalSave::SetInt(FRAME_RATE_KEY.pattern, static_cast<int>(rate));
}

SettingsMgr::FrameRate SettingsMgr::NextFrameRate(FrameRate rate) {
    switch (rate) {
        case FrameRate::Full:
            return FrameRate::Half;
        case FrameRate::Half:
            return FrameRate::BatterySaver;
        case FrameRate::BatterySaver:
            return FrameRate::Full;
    }
    return FrameRate::Full;
}

std::string_view SettingsMgr::FrameRateLabel(FrameRate rate) {
    switch (rate) {
        case FrameRate::Full:
            return "60 fps";
        case FrameRate::Half:
            return "30 fps";
        case FrameRate::BatterySaver:
            return "Battery saver";
    }
    return "60 fps";
}
