#include "game/foundation/TimeDelayProxy.h"

void TimeDelayProxy::SetData(float time, std::function<void()> callback) {
    action = std::move(callback);
    maxTime = time;
    curTime = 0.0f;
}

void TimeDelayProxy::m_Update(float deltaTime) {
    if (!action) return;
    curTime += deltaTime;
    if (curTime >= maxTime) {
        // The proxy keeps its action while it runs, so a delay added by the action takes another proxy.
        action();
        curTime = 0.0f;
        action = nullptr;
    }
}

void TimeDelayProxy::Stop() {
    action = nullptr;
    curTime = 0.0f;
}
