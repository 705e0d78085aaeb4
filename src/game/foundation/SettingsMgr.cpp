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
