#pragma once

#include <functional>

// One countdown of the delay pool: calls its action once when its time is up. Idle without an action.
class TimeDelayProxy {
public:
    float curTime = 0.0f;
    float maxTime = 0.0f;
    std::function<void()> action;

    void SetData(float time, std::function<void()> callback);
    void m_Update(float deltaTime);
    void Stop();
    bool IsIdle() const { return !action; }
};
