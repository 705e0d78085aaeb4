#include "game/foundation/SettingsMgr.h"

#include "engine/motion/Tweens.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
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

namespace {
bool& MotionDefault() {
    static bool reduced = false;
    return reduced;
}
}  // namespace

void SettingsMgr::SetMotionDefault(bool reduced) {
    MotionDefault() = reduced;
}

void SettingsMgr::SetReducedMotion(bool on) {
    m_reducedMotion = on;
    LocalSave::SetInt(REDUCED_MOTION_KEY, on ? 1 : 0);
    ApplyComfort();
}

void SettingsMgr::SetLargerText(bool on) {
    m_largerText = on;
    LocalSave::SetInt(LARGER_TEXT_KEY, on ? 1 : 0);
    ApplyComfort();
}

void SettingsMgr::ApplyComfort() const {
    engine::Tweens::SetEndlessHeld(m_reducedMotion);
    engine::ParticleSystem::SetBurstsHeld(m_reducedMotion);
    engine::Text::SetSizeFactor(m_largerText ? kLargerTextFactor : 1.0f);
}

void SettingsMgr::Init() {
    AcNumMgr::Instance().SetNotation(Notation());
    m_reducedMotion = LocalSave::GetInt(REDUCED_MOTION_KEY, MotionDefault() ? 1 : 0) == 1;
    m_largerText = LocalSave::GetInt(LARGER_TEXT_KEY, 0) == 1;
    ApplyComfort();
}

SettingsMgr::~SettingsMgr() {
    engine::Tweens::SetEndlessHeld(false);
    engine::ParticleSystem::SetBurstsHeld(false);
    engine::Text::SetSizeFactor(1.0f);
}
