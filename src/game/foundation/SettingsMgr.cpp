#include "game/foundation/SettingsMgr.h"

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"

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

NumberNotation SettingsMgr::Notation() const {
    const int stored = LocalSave::GetInt(NOTATION_KEY, 0);
    if (stored == static_cast<int>(NumberNotation::Scientific)) return NumberNotation::Scientific;
    if (stored == static_cast<int>(NumberNotation::Engineering)) return NumberNotation::Engineering;
    return NumberNotation::Letters;
}

void SettingsMgr::SetNotation(NumberNotation notation) {
    LocalSave::SetInt(NOTATION_KEY, static_cast<int>(notation));
    AcNumMgr::Instance().SetNotation(notation);
    Send::SendMsg(SendType::NumberNotationChange);
}

void SettingsMgr::Init() {
    AcNumMgr::Instance().SetNotation(Notation());
}
