#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/foundation/SceneSingleton.h"

// Counts the minutes played while production runs. Each counted minute feeds the PlayTime missions and,
// early in a player's life, sends an analytics event.
class TimeCountCtrl : public SceneSingleton<TimeCountCtrl> {
public:
    // The analytics event goes out for minutes up to this one, while fewer than minEventDays days count.
    static constexpr int32_t maxEventMinute = 100;
    static constexpr int32_t minEventDays = 2;

    float countTime = 0.0f;  // seconds toward the next minute; not saved

    // Loads the stored counts; until then both are 0.
    void Init();
    void InitMsg() {}
    void ClearMsg() {}
    void CheckDate() {}

    int32_t CountDay() const { return m_countDay; }
    // Persists under "CountDay".
    void SetCountDay(int32_t value);
    int32_t CountMinute() const { return m_countMinute; }
    // Persists under "CountMinute".
    void SetCountMinute(int32_t value);

    // Time without production is not counted; a long frame counts one minute at most.
    void Update() override;
    void LogEvent();
    std::map<std::string, int32_t> GetDateDic() const;

private:
    int32_t m_countDay = 0;
    int32_t m_countMinute = 0;
};
