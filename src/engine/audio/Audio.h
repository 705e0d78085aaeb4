#pragma once

#include "engine/audio/IAudioDevice.h"

namespace engine {

// The process's audio device. Until one is installed (and after Install(nullptr)) it is a NullAudioDevice,
// so game code can always play.
class Audio {
public:
    static void Install(IAudioDevice* device);  // not owned
    static IAudioDevice& Current();
};

}  // namespace engine
