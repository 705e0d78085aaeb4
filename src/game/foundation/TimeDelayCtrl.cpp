/*
 * Hands out pooled countdown timers and advances them by the frame's delta time.
 */
#include "game/foundation/TimeDelayCtrl.h"

#include "engine/core/Time.h"

void TimeDelayCtrl::AddDelay(float time, std::function<void()> action) {
    GetDelay().SetData(time, std::move(action));
}

TimeDelayProxy& TimeDelayCtrl::GetDelay() {
    for (auto& proxy : delayList) {
        if (proxy->IsIdle()) return *proxy;
    }
    // Proxies live on the heap, so references to them stay valid while the list grows.
    delayList.push_back(std::make_unique<TimeDelayProxy>());
    return *delayList.back();
}

// Call it only while your own delay is pending; an idle proxy may already serve another caller.
void TimeDelayCtrl::StopDelay(TimeDelayProxy& proxy) {
    proxy.Stop();
}

void TimeDelayCtrl::Update() {
    const float dt = engine::Time::deltaTime();
    // Index loop: an action may add delays, which append proxies.
    for (size_t i = 0; i < delayList.size(); ++i)
        delayList[i]->m_Update(dt);
}
