#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

enum class RequestType : int32_t { Inter = 0, Reward = 1, Banner = 2 };

template <>
struct EnumNames<RequestType> {
    static constexpr std::array<std::pair<RequestType, std::string_view>, 3> entries{{
        {RequestType::Inter, "Inter"},
        {RequestType::Reward, "Reward"},
        {RequestType::Banner, "Banner"},
    }};
};

namespace VelkGames::Bundles::Internal {

// Paces the load requests of one ad kind: every request waits a second before the next, and failed loads
// back off by 0, 1, 2, 4, 8, ... seconds until a load succeeds.
class WaitRequest {
public:
    static constexpr float DELAY_TIME = 1.0f;

    float waitTime = 0.0f;
    int32_t RequestCount = 0;  // failed loads since the last success

    WaitRequest() = default;
    explicit WaitRequest(RequestType type) : m_requestType(type) {}

    RequestType requestType() const { return m_requestType; }
    bool IsReady() const { return waitTime <= 0.0f; }
    // The frame step: the wait runs down while it is positive.
    void Tick(float deltaTime) {
        if (waitTime > 0.0f) waitTime -= deltaTime;
    }
    void AddRequestDelay() { waitTime += DELAY_TIME; }
    void AddFailure();
    void Reset() {
        waitTime = 0.0f;
        RequestCount = 0;
    }

private:
    RequestType m_requestType = RequestType::Inter;
};

}  // namespace VelkGames::Bundles::Internal
