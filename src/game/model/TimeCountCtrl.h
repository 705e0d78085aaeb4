#pragma once

#include "game/foundation/SceneSingleton.h"

// Placeholder for the play-time counter.
class TimeCountCtrl : public SceneSingleton<TimeCountCtrl> {
public:
    void Init() {}
};
