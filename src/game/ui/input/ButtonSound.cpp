/*
 * Plays the click sound through a single interface-wide press listener, which is removed by
 * setting it to null.
 */
#include "game/ui/input/ButtonSound.h"

#include "engine/ui/UiEvents.h"
#include "game/foundation/SoundMgr.h"

void InstallButtonSound() {
    engine::UiEvents::SetPressListener([](engine::Button&) { SoundMgr::Instance().PlaySound("click"); });
}

void RemoveButtonSound() {
    engine::UiEvents::SetPressListener(nullptr);
}
