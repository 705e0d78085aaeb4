#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class StatsChart;

// The statistics: lifetime figures, a chart of income per second and gold over the last 24 hours or 7 days
// of play, and each factory of the current world with its income per second and share of the total, so
// that the floor worth upgrading next stands out. Opened from the settings and by a key.
class StatsWindow : public BaseWindowWrapper<StatsWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kBtnDayPath = "Root/BG/Chart/btnDay";
    static constexpr std::string_view kBtnWeekPath = "Root/BG/Chart/btnWeek";
    static constexpr std::string_view kPlotPath = "Root/BG/Chart/Plot";
    static constexpr std::string_view kFiguresPath = "Root/BG/Figures";
    static constexpr std::string_view kBreakdownPath = "Root/BG/Breakdown";
    static constexpr size_t kFactoryRows = 5;
    static constexpr float kRefreshSeconds = 1.0f;

    // "45m", "3h 05m", "2d 4h".
    static std::string PlayTimeText(int64_t minutes);

    int64_t SpanMinutes() const { return m_spanMinutes; }
    void ShowSpan(int64_t minutes);
    StatsChart* Chart() const { return m_chart; }

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    void Refresh();

private:
    void SetFigure(std::string_view row, const std::string& value);
    void RefreshBreakdown();

    engine::Button* m_btnClose = nullptr;
    engine::Button* m_btnDay = nullptr;
    engine::Button* m_btnWeek = nullptr;
    StatsChart* m_chart = nullptr;
    int64_t m_spanMinutes = 24 * 60;
    float m_sinceRefresh = 0.0f;
};
