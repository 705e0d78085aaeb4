/*
 * Draws income and gold over time as two lines on one logarithmic axis. Show runs the whole path:
 * it picks the samples in the span, fits the axis to both series, lays out grid and labels, then
 * turns each sample into a point and joins the points with bars. The interface objects live in
 * pools that only grow; the used counters start at zero on each draw, hand out objects in order
 * and at the end tell HideUnused which ones to switch off. The labels, heights and axis of the
 * last draw are kept for the getters.
 */
#include "game/ui/views/StatsChart.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AcNumMgr.h"

namespace {

constexpr float kLineWidth = 4.0f;
// Ticks widens its step until the count fits this limit.
constexpr int kMaxTicks = 6;
constexpr engine::Color kGridColour{0.122f, 0.165f, 0.267f, 0.12f};
constexpr engine::Color kLabelColour{0.122f, 0.165f, 0.267f, 0.8f};
// "now", "-6h", "-2d": how long before the newest sample a point of the time axis lies.
std::string AgoText(int64_t minutes) {
    // Days are used only from two up, so one day reads "-24h" and two read "-2d". A span that is
    // not whole hours stays in minutes, such as "-90m".
    if (minutes <= 0) return "now";
    if (minutes % StatsHistory::kDay == 0 && minutes >= 2 * StatsHistory::kDay)
        return fmt::format("-{}d", minutes / StatsHistory::kDay);
    if (minutes % StatsHistory::kHour == 0) return fmt::format("-{}h", minutes / StatsHistory::kHour);
    return fmt::format("-{}m", minutes);
}

// A label a day over several days, else five (every six hours over a day).
int TimeLabelCount(int64_t spanMinutes) {
    // Both ends get a label, hence one more than the days: three days give four labels. The result
    // is at least 3 here and 5 otherwise, so the division by labels - 1 in Show cannot hit zero.
    if (spanMinutes % StatsHistory::kDay == 0 && spanMinutes >= 2 * StatsHistory::kDay)
        return static_cast<int>(spanMinutes / StatsHistory::kDay) + 1;
    return 5;
}

// Adds a new Text each time, so callers first check that the object has none. It takes no
// raycasts, being only a label.
engine::Text& MakeText(engine::GameObject& go, int size, engine::TextAnchor anchor) {
    engine::Text& text = go.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetAlignment(anchor);
    text.SetColor(kLabelColour);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

// The steps must stay in ascending order, as the first one that holds the history wins. With 90
// minutes of history and 7 days asked, 1 hour is too short and 4 hours is returned. A step must
// also be shorter than the asked span, so the result never exceeds it.
int64_t StatsChart::ShownSpan(int64_t history, int64_t spanMinutes) {
    for (const int64_t step : {StatsHistory::kHour, 4 * StatsHistory::kHour, StatsHistory::kDay,
                               2 * StatsHistory::kDay, 3 * StatsHistory::kDay})
        if (history <= step && step < spanMinutes) return step;
    return spanMinutes;
}

// Values of 5 and 5 billion have logarithms of about 0.7 and 9.7, which round outwards to an axis
// from 0 to 10.
LogAxis LogAxis::Of(const std::vector<double>& values) {
    double low = 0.0;
    double high = 0.0;
    for (const double v : values) {
        // Written as a negated test so that NaN is skipped too. Infinity has no finite power to
        // end the axis on.
        if (!(v > 0.0) || !std::isfinite(v)) continue;
        low = low == 0.0 ? v : std::min(low, v);
        high = std::max(high, v);
    }
    LogAxis axis;
    // Without a positive value there is no logarithm to take, so the default range of 0 to 1
    // stands.
    if (high <= 0.0) return axis;
    axis.lo = static_cast<int>(std::floor(std::log10(low)));
    axis.hi = static_cast<int>(std::ceil(std::log10(high)));
    // If all values are the same exact power, say 1000, both ends come out as 3. Position divides
    // by hi - lo, so the range must be at least one power.
    if (axis.hi <= axis.lo) axis.hi = axis.lo + 1;
    return axis;
}

std::vector<int> LogAxis::Ticks() const {
    int step = 1;
    // The step goes 1, 3, 6, 12 and so on. A range of 0 to 10 would need 11 ticks, so the step
    // becomes 3 and the ticks are 0, 3, 6 and 9.
    while ((hi - lo) / step + 1 > kMaxTicks)
        step = step == 1 ? 3 : step * 2;
    std::vector<int> ticks;
    // Steps of three sit on the unit letters' thousands.
    int first = lo;
    // Moves up to the first multiple of three at or above lo: 4 gives 6, and a negative -2 gives
    // 0.
    if (step > 1) first = lo + ((3 - (lo % 3)) % 3 + 3) % 3;
    for (int p = first; p <= hi; p += step)
        ticks.push_back(p);
    return ticks;
}

// Relies on hi being above lo, which LogAxis::Of ensures. On an axis from 0 to 10, a value of
// 100000 sits at 0.5; zero, negative values and NaN sit at the bottom.
float LogAxis::Position(double value) const {
    if (!(value > 0.0)) return 0.0f;
    const double t = (std::log10(value) - lo) / static_cast<double>(hi - lo);
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

// Creates bars until the index exists, then returns the pooled one. The caller must activate it,
// since HideUnused may have switched it off.
engine::GameObject& StatsChart::Segment(size_t index) {
    while (m_segments.size() <= index) {
        engine::GameObject& go = gameObject().CreateChild(fmt::format("Seg{}", m_segments.size()));
        go.SetLayer(gameObject().layer());
        engine::RectTransform& rt = engine::RectTransform::Ensure(go);
        rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // The pivot is the middle of the left end, so a bar starts at its anchored position and
        // turns about that point.
        rt.SetPivot({0.0f, 0.5f});
        go.AddComponent<engine::Image>().SetRaycastTarget(false);
        m_segments.push_back(&go);
    }
    return *m_segments[index];
}

// Serves the grid lines as well as both kinds of text. A new object comes back with only its rect,
// so the caller adds the Image or Text on first use.
engine::GameObject& StatsChart::Label(std::vector<engine::GameObject*>& pool, size_t index,
                                      const char* prefix) {
    while (pool.size() <= index) {
        engine::GameObject& go = gameObject().CreateChild(fmt::format("{}{}", prefix, pool.size()));
        go.SetLayer(gameObject().layer());
        engine::RectTransform& rt = engine::RectTransform::Ensure(go);
        rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        pool.push_back(&go);
    }
    engine::GameObject& go = *pool[index];
    go.SetActive(true);
    return go;
}

// Joins n points with n - 1 bars; heights needs an entry for each x. The segment counter runs on
// between calls, so the second line takes the bars after those of the first.
void StatsChart::Line(const std::vector<float>& xs, const std::vector<float>& heights,
                      const engine::Color& colour) {
    for (size_t i = 1; i < xs.size(); ++i) {
        const glm::vec2 a{xs[i - 1], heights[i - 1]};
        const glm::vec2 b{xs[i], heights[i]};
        // For a step of 40 across and 30 up, the bar is 50 long plus 2 for the joint, turned by
        // about 36.9 degrees.
        const glm::vec2 d = b - a;
        engine::GameObject& go = Segment(m_segmentsUsed++);
        go.SetActive(true);
        engine::RectTransform& rt = *engine::RectTransform::Of(go);
        rt.SetAnchoredPosition(a);
        // A little longer than the gap, so that joints show no notch.
        rt.SetSizeDelta({std::sqrt(d.x * d.x + d.y * d.y) + kLineWidth * 0.5f, kLineWidth});
        go.transform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(d.y, d.x))});
        go.GetComponent<engine::Image>()->SetColor(colour);
    }
}

// Needs the final counters of this draw, so Show calls it last on both of its ways out. Grid lines
// and axis texts share one counter because each tick takes one of each.
void StatsChart::HideUnused() {
    for (size_t i = m_segmentsUsed; i < m_segments.size(); ++i)
        m_segments[i]->SetActive(false);
    for (size_t i = m_gridUsed; i < m_gridLines.size(); ++i)
        m_gridLines[i]->SetActive(false);
    for (size_t i = m_gridUsed; i < m_axisTexts.size(); ++i)
        m_axisTexts[i]->SetActive(false);
    for (size_t i = m_timeUsed; i < m_timeTexts.size(); ++i)
        m_timeTexts[i]->SetActive(false);
}

// The samples must be in time order, oldest first: the last is taken as the newest, and the
// history's length is last minus first.
void StatsChart::Show(const std::vector<StatSample>& all, int64_t spanMinutes) {
    m_segmentsUsed = m_gridUsed = m_timeUsed = 0;
    m_axisLabels.clear();
    m_timeLabels.clear();
    m_incomeHeights.clear();
    m_goldHeights.clear();
    const engine::RectTransform* plot = engine::RectTransform::Of(gameObject());
    const glm::vec2 size = plot != nullptr ? plot->sizeDelta() : glm::vec2(0.0f);
    std::vector<StatSample> samples;
    if (!all.empty()) {
        // The span is counted back from the newest sample, not from the current time, and a sample
        // exactly on the edge is kept.
        const int64_t from = all.back().minute - spanMinutes;
        for (const StatSample& s : all)
            if (s.minute >= from) samples.push_back(s);
    }
    const bool enough = samples.size() >= 2;
    // From here on spanMinutes is the span on display. Shortening it drops no sample, as a shorter
    // step is chosen only if it holds the whole history.
    if (enough) spanMinutes = ShownSpan(samples.back().minute - samples.front().minute, spanMinutes);
    m_shownSpan = enough ? spanMinutes : 0;
    if (engine::GameObject* empty = gameObject().Find("Empty")) empty->SetActive(!enough);
    if (!enough) {
        m_axis = LogAxis{};
        HideUnused();
        return;
    }
    // Both series go into one list so that they share an axis and their heights can be compared.
    std::vector<double> values;
    for (const StatSample& s : samples) {
        values.push_back(s.income);
        values.push_back(s.gold);
    }
    m_axis = LogAxis::Of(values);

    // Grid lines and their labels, in the notation the player chose.
    for (const int power : m_axis.Ticks()) {
        const float y = m_axis.Position(std::pow(10.0, power)) * size.y;
        m_axisLabels.push_back(AcNumMgr::Instance().ACNum(std::pow(10.0, power), false, 3));
        engine::GameObject& line = Label(m_gridLines, m_gridUsed, "Grid");
        // Parts that never change are set up once, when the pooled object is new. Colour, width
        // and position are set on each draw, so the line follows the plot's current size.
        if (line.GetComponent<engine::Image>() == nullptr) {
            line.AddComponent<engine::Image>().SetRaycastTarget(false);
            engine::RectTransform::Of(line)->SetPivot({0.0f, 0.5f});
        }
        line.GetComponent<engine::Image>()->SetColor(kGridColour);
        engine::RectTransform::Of(line)->SetSizeDelta({size.x, 2.0f});
        engine::RectTransform::Of(line)->SetAnchoredPosition({0.0f, y});
        engine::GameObject& label = Label(m_axisTexts, m_gridUsed, "Axis");
        engine::Text* text = label.GetComponent<engine::Text>();
        if (text == nullptr) {
            text = &MakeText(label, 18, engine::TextAnchor::MiddleRight);
            engine::RectTransform::Of(label)->SetPivot({1.0f, 0.5f});
            engine::RectTransform::Of(label)->SetSizeDelta({80.0f, 24.0f});
        }
        text->SetText(m_axisLabels.back());
        engine::RectTransform::Of(label)->SetAnchoredPosition({-6.0f, y});
        ++m_gridUsed;
    }

    // The time axis: the span before the newest sample, in even steps.
    const int64_t newest = samples.back().minute;
    const int labels = TimeLabelCount(spanMinutes);
    for (int i = 0; i < labels; ++i) {
        // Multiplies before dividing so that whole-number division loses little. One day with five
        // labels gives 24, 18, 12, 6 and 0 hours ago, from left to right.
        const int64_t ago = spanMinutes * (labels - 1 - i) / (labels - 1);
        m_timeLabels.push_back(AgoText(ago));
        engine::GameObject& label = Label(m_timeTexts, m_timeUsed++, "Time");
        engine::Text* text = label.GetComponent<engine::Text>();
        if (text == nullptr) {
            text = &MakeText(label, 18, engine::TextAnchor::UpperCenter);
            engine::RectTransform::Of(label)->SetPivot({0.5f, 1.0f});
            engine::RectTransform::Of(label)->SetSizeDelta({90.0f, 24.0f});
        }
        text->SetText(m_timeLabels.back());
        engine::RectTransform::Of(label)->SetAnchoredPosition(
            {size.x * static_cast<float>(i) / static_cast<float>(labels - 1), -6.0f});
    }

    std::vector<float> xs;
    for (const StatSample& s : samples) {
        // The newest sample lands at 1, the right edge, and one half a span old at 0.5. A history
        // shorter than the span leaves the left part empty.
        const float t = 1.0f - static_cast<float>(newest - s.minute) / static_cast<float>(spanMinutes);
        xs.push_back(std::clamp(t, 0.0f, 1.0f) * size.x);
        m_incomeHeights.push_back(m_axis.Position(s.income) * size.y);
        m_goldHeights.push_back(m_axis.Position(s.gold) * size.y);
    }
    Line(xs, m_goldHeights, kGoldColour);
    Line(xs, m_incomeHeights, kIncomeColour);
    HideUnused();
}
