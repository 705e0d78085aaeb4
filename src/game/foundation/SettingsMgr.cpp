/*
 * Reads and writes the player's choices through LocalSave and passes those about amounts, motion
 * and text size on to the code that applies them. Most getters go to the save on each call, but
 * reduced motion and larger text are answered from members that Init fills. SetMotionDefault
 * therefore has to come before Init, and Init before those two getters can reflect the save.
 */
#include "game/foundation/SettingsMgr.h"

#include "engine/motion/Tweens.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"

bool SettingsMgr::OpenMusic() const {
    return LocalSave::ReadBool(MUSIC_KEY, MUSIC_KEY.pattern);
}

// Changes the save only. Music that is playing follows once SoundMgr::ApplySettings reads the
// switch again.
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
    // The stored number is compared with the known rates instead of being cast, so a stored 45
    // becomes Full and not a FrameRate without a name.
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
    // Reached only by a value cast from a number that is no member.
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

NumberNotation SettingsMgr::Notation() const {
    const int stored = LocalSave::ReadInt(NOTATION_KEY, NOTATION_KEY.pattern);
    if (stored == static_cast<int>(NumberNotation::Scientific)) return NumberNotation::Scientific;
    if (stored == static_cast<int>(NumberNotation::Engineering)) return NumberNotation::Engineering;
    return NumberNotation::Letters;
}

void SettingsMgr::SetNotation(NumberNotation notation) {
    LocalSave::SetInt(NOTATION_KEY.pattern, static_cast<int>(notation));
    // The formatter changes before the message goes out, so a listener that rewrites its amount
    // gets the new notation.
    AcNumMgr::Instance().SetNotation(notation);
    Send::SendMsg(SendType::NumberNotationChange);
}

namespace {
// Kept outside the object, so the platform can set it before the singleton exists and it survives
// a reset of the singletons.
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
    LocalSave::SetBool(REDUCED_MOTION_KEY.pattern, on);
    ApplyComfort();
}

void SettingsMgr::SetLargerText(bool on) {
    m_largerText = on;
    LocalSave::SetBool(LARGER_TEXT_KEY.pattern, on);
    ApplyComfort();
}

// Sets all three engine values from the members each time, so either setter can call it and
// repeating it changes nothing.
void SettingsMgr::ApplyComfort() const {
    engine::Tweens::SetEndlessHeld(m_reducedMotion);
    engine::ParticleSystem::SetBurstsHeld(m_reducedMotion);
    engine::Text::SetSizeFactor(m_largerText ? kLargerTextFactor : 1.0f);
}

void SettingsMgr::Init() {
    AcNumMgr::Instance().SetNotation(Notation());
    // The fallback here is known only at run time, so it is passed in and not taken from the
    // constant key.
    m_reducedMotion = LocalSave::GetBool(REDUCED_MOTION_KEY.pattern, MotionDefault());
    m_largerText = LocalSave::ReadBool(LARGER_TEXT_KEY, LARGER_TEXT_KEY.pattern);
    ApplyComfort();
}

// These engine settings are static and outlive this object; left alone, they would carry one
// player's choices into the next instance.
SettingsMgr::~SettingsMgr() {
    engine::Tweens::SetEndlessHeld(false);
    engine::ParticleSystem::SetBurstsHeld(false);
    engine::Text::SetSizeFactor(1.0f);
}
