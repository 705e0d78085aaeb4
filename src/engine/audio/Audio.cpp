/*
 * Hands out the installed device, or a fallback built on first use while none is installed, so
 * Current() can return a reference in every case.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

NullAudioDevice& Fallback() {
    static NullAudioDevice device;
    return device;
}

IAudioDevice*& Installed() {
    static IAudioDevice* device = nullptr;
    return device;
}

}  // namespace

void Audio::Install(IAudioDevice* device) {
    Installed() = device;
}

IAudioDevice& Audio::Current() {
    IAudioDevice* device = Installed();
    return device != nullptr ? *device : Fallback();
}

}  // namespace engine
