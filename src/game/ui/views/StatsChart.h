#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/model/StatsHistory.h"

namespace engine {
class GameObject;
}  // namespace engine

// The vertical axis of the chart: powers of ten from 10^lo to 10^hi, so that incomes of 5/s and gold of
// 5 billion share one picture.
struct LogAxis {
    int lo = 0;
    int hi = 1;

    // The smallest range of whole powers holding every positive value; values of 0 or less sit on the floor.
    static LogAxis Of(const std::vector<double>& values);
    // The powers that get a grid line and a label: every one, or every third (1K, 1M, ...) or more when
    // the range is wide, at most six.
    std::vector<int> Ticks() const;
    // Where the value sits, 0 at the bottom to 1 at the top; clamped.
    float Position(double value) const;
};

// A line chart of the play history's income per second and gold, on a log axis, drawn from plain interface
// images (a thin rotated bar per segment) and texts that the component keeps under its object and reuses.
class StatsChart : public engine::Component {
public:
    static constexpr engine::Color kIncomeColour{1.0f, 0.541f, 0.239f, 1.0f};  // #FF8A3D
    static constexpr engine::Color kGoldColour{0.180f, 0.482f, 0.918f, 1.0f};  // #2E7BEA

    // Draws the samples of the `spanMinutes` before the newest; with fewer than two, shows the "Empty" child.
    void Show(const std::vector<StatSample>& samples, int64_t spanMinutes);

    // The span the time axis covers: the asked one, or a shorter round one (1 h, 4 h, 1 d, 2 d, 3 d) while
    // the history is shorter, so that a young history fills the picture.
    static int64_t ShownSpan(int64_t history, int64_t spanMinutes);

    // What the chart shows, for the dump and the tests.
    int64_t ShownMinutes() const { return m_shownSpan; }
    const std::vector<std::string>& AxisLabels() const { return m_axisLabels; }
    const std::vector<std::string>& TimeLabels() const { return m_timeLabels; }
    const LogAxis& Axis() const { return m_axis; }
    // Points of each line in the plot's own space (origin bottom-left).
    const std::vector<float>& IncomeHeights() const { return m_incomeHeights; }
    const std::vector<float>& GoldHeights() const { return m_goldHeights; }
    size_t SegmentCount() const { return m_segmentsUsed; }

private:
    engine::GameObject& Segment(size_t index);
    engine::GameObject& Label(std::vector<engine::GameObject*>& pool, size_t index, const char* prefix);
    void Line(const std::vector<float>& xs, const std::vector<float>& heights, const engine::Color& colour);
    void HideUnused();

    LogAxis m_axis;
    std::vector<std::string> m_axisLabels;
    std::vector<std::string> m_timeLabels;
    std::vector<float> m_incomeHeights;
    std::vector<float> m_goldHeights;
    std::vector<engine::GameObject*> m_segments;
    std::vector<engine::GameObject*> m_gridLines;
    std::vector<engine::GameObject*> m_axisTexts;
    std::vector<engine::GameObject*> m_timeTexts;
    int64_t m_shownSpan = 0;
    size_t m_segmentsUsed = 0;
    size_t m_gridUsed = 0;
    size_t m_timeUsed = 0;
};
