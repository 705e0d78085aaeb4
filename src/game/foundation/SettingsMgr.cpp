#include "game/foundation/SettingsMgr.h"

#include "game/foundation/LocalSave.h"

bool SettingsMgr::OpenMusic() const {
    return LocalSave::GetInt(MUSIC_KEY, 1) == 1;
}

void SettingsMgr::SetOpenMusic(bool open) {
    LocalSave::SetInt(MUSIC_KEY, open ? 1 : 0);
}

bool SettingsMgr::OpenVirate() const {
    return LocalSave::GetInt(VIRATE_KEY, 1) == 1;
}

void SettingsMgr::SetOpenVirate(bool open) {
    LocalSave::SetInt(VIRATE_KEY, open ? 1 : 0);
}

bool SettingsMgr::OpenSound() const {
    return LocalSave::GetInt(SOUND_KEY, 1) == 1;
}

void SettingsMgr::SetOpenSound(bool open) {
    LocalSave::SetInt(SOUND_KEY, open ? 1 : 0);
}

SettingsMgr::FrameRate SettingsMgr::GetFrameRate() const {
    const int stored = LocalSave::GetInt(FRAME_RATE_KEY, static_cast<int>(FrameRate::Full));
    for (FrameRate rate : {FrameRate::Full, FrameRate::Half, FrameRate::BatterySaver}) {
        if (stored == static_cast<int>(rate)) return rate;
    }
    return FrameRate::Full;
}

void SettingsMgr::SetFrameRate(FrameRate rate) {
    LocalSave::SetInt(FRAME_RATE_KEY, static_cast<int>(rate));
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
