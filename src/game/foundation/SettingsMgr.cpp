/*
 * Reads and writes three switches directly through LocalSave, with no copy held in between; a
 * stored number other than 1 reads as off, and the setters write only 1 or 0.
 */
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
