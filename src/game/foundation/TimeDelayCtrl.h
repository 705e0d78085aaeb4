#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/foundation/SceneSingleton.h"
#include "game/foundation/TimeDelayProxy.h"

// A pool of countdown timers, visited in list order once per frame. Idle proxies are reused, so the list
// never grows past the largest number of delays pending at once.
class TimeDelayCtrl : public SceneSingleton<TimeDelayCtrl> {
public:
    std::vector<std::unique_ptr<TimeDelayProxy>> delayList;

    void AddDelay(float time, std::function<void()> action);
    TimeDelayProxy& GetDelay();
    void StopDelay(TimeDelayProxy& proxy);

    void Update() override;
};
