/*
 * Shows the player's statistics by reading the managers afresh on each refresh and writing the
 * results into the window's controls. Refresh is the one path to the screen: it runs before
 * opening, when a chart span is chosen and about once a second from Update. It fills the figures,
 * colours the tabs, hands the samples to the chart and ends with the factory breakdown. Between
 * refreshes the window itself keeps just the chosen span and the time since the last one.
 */
#include "game/ui/windows/StatsWindow.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/StatsMgr.h"
#include "game/refdata/RefWorld.h"
#include "game/ui/views/StatsChart.h"

namespace {

constexpr engine::Color kTabOn{0.345f, 0.765f, 1.0f, 1.0f};     // #58C3FF
constexpr engine::Color kTabOff{0.690f, 0.722f, 0.784f, 1.0f};  // #B0B8C8

std::string Money(double amount) {
    return AcNumMgr::Instance().ACNum(amount, false, 3);
}

}  // namespace

// Uses whole units, rounded down, and drops the minutes once a full day is reached: 185 gives "3h
// 05m", 3120 gives "2d 4h" and 1440 gives "1d 0h". Negative input reads as "0m".
std::string StatsWindow::PlayTimeText(int64_t minutes) {
    if (minutes < 0) minutes = 0;
    const int64_t days = minutes / (24 * 60);
    const int64_t hours = minutes / 60 % 24;
    if (days > 0) return fmt::format("{}d {}h", days, hours);
    if (minutes >= 60) return fmt::format("{}h {:02}m", hours, minutes % 60);
    return fmt::format("{}m", minutes);
}

void StatsWindow::InitCtrl() {
    m_btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    m_btnDay = Util::GetChildControl<engine::Button>(this, kBtnDayPath);
    m_btnWeek = Util::GetChildControl<engine::Button>(this, kBtnWeekPath);
    m_chart = Util::GetChildControl<StatsChart>(this, kPlotPath);
}

void StatsWindow::InitMsg() {
    if (m_btnClose != nullptr)
        m_btnClose->onClick.Add(this, [this] {
            SoundMgr::Instance().PlaySound("click");
            CloseWindow();
        });
    if (m_btnDay != nullptr) m_btnDay->onClick.Add(this, [this] { ShowSpan(StatsHistory::kDay); });
    if (m_btnWeek != nullptr) m_btnWeek->onClick.Add(this, [this] { ShowSpan(StatsHistory::kWeek); });
}

// Removes by owner, which matches the `this` passed to each Add in InitMsg.
void StatsWindow::ClearMsg() {
    for (engine::Button* button : {m_btnClose, m_btnDay, m_btnWeek}) {
        if (button != nullptr) button->onClick.RemoveOwner(this);
    }
}

// Refreshes at once, so the tab colours and the chart don't wait for the next timed refresh. The
// click sound belongs to this method, so calls from code play it too.
void StatsWindow::ShowSpan(int64_t minutes) {
    SoundMgr::Instance().PlaySound("click");
    m_spanMinutes = minutes;
    Refresh();
}

// Counts unscaled time, so the figures keep updating when the game's time scale changes. Refresh
// also resets the counter, so choosing a span starts a new full interval.
void StatsWindow::Update() {
    m_sinceRefresh += engine::Time::unscaledDeltaTime();
    if (m_sinceRefresh < kRefreshSeconds) return;
    m_sinceRefresh = 0.0f;
    Refresh();
}

// The row is the name of a child under kFiguresPath: "GoldEarned" leads to
// "Root/BG/Figures/GoldEarned/Value". The control is looked up on each call, and a row that isn't
// found is skipped.
void StatsWindow::SetFigure(std::string_view row, const std::string& value) {
    const std::string path = fmt::format("{}/{}/Value", kFiguresPath, row);
    if (engine::Text* text = Util::GetChildControl<engine::Text>(this, path)) text->SetText(value);
}

void StatsWindow::Refresh() {
    m_sinceRefresh = 0.0f;
    const StatsMgr& stats = StatsMgr::Instance();
    SetFigure("GoldEarned", Money(stats.GoldEarned()));
    SetFigure("GoldSpent", Money(stats.GoldSpent()));
    SetFigure("DiamondsEarned", Money(stats.DiamondEarned()));
    SetFigure("DiamondsSpent", Money(stats.DiamondSpent()));
    SetFigure("FloorsBuilt", std::to_string(stats.FloorsBuilt()));
    SetFigure("LevelsBought", std::to_string(stats.LevelsBought()));
    SetFigure("Ceos", std::to_string(CEOMgr::Instance().HireCount()));
    SetFigure("TimePlayed", PlayTimeText(stats.PlayMinutes()));
    SetFigure("Sessions", std::to_string(stats.Sessions()));
    SetFigure("AdsWatched", std::to_string(stats.AdsWatched()));
    SetFigure("BestIncome", Money(stats.BestIncome()) + "/s");
    SetFigure("IncomeNow", Money(FactoryMgr::Instance().secondIncome) + "/s");
    // A tab lights up only when its span equals the chosen one exactly; any other span leaves both
    // in the off colour.
    for (auto [button, span] :
         {std::pair{m_btnDay, StatsHistory::kDay}, std::pair{m_btnWeek, StatsHistory::kWeek}}) {
        if (button == nullptr) continue;
        if (auto* face = button->gameObject().GetComponent<engine::Image>())
            face->SetColor(span == m_spanMinutes ? kTabOn : kTabOff);
    }
    if (m_chart != nullptr) m_chart->Show(stats.History().Samples(), m_spanMinutes);
    RefreshBreakdown();
}

// Fills the rows from the top with the current world's factories, then hides the rest. Rows are
// named from 1, while `row` counts from 0 and ends as the number of rows used.
void StatsWindow::RefreshBreakdown() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    const double total = factories.secondIncome;
    size_t row = 0;
    for (const auto& [id, factory] : factories.factoryDic) {
        // Factories of other worlds are passed over before `row` advances, so they leave no gaps.
        if (!factories.InCurWorld(id) || row >= kFactoryRows) continue;
        const std::string base = fmt::format("{}/Factory{}", kBreakdownPath, row + 1);
        ++row;
        // Numbers factories from 1 within their world: if the world starts at id 6, id 8 shows as
        // "Factory 3". Without a world record the id itself is shown.
        const int first = factories.refWorld != nullptr ? factories.refWorld->StartFactory : 1;
        const double income = factory->secondIncome;
        // With no income at all the share is 0, which avoids dividing by zero.
        const double share = total > 0.0 ? income / total : 0.0;
        if (engine::Text* name = Util::GetChildControl<engine::Text>(this, base + "/Name"))
            name->SetText(fmt::format("Factory {}", id - first + 1));
        if (engine::Text* value = Util::GetChildControl<engine::Text>(this, base + "/Value")) {
            // A share too small to round to 1% still reads as more than nothing.
            const std::string percent =
                share > 0.0 && share < 0.005 ? std::string("<1%") : fmt::format("{:.0f}%", share * 100.0);
            value->SetText(factory->IsUnlock() ? fmt::format("{}/s  {}", Money(income), percent)
                                               : std::string("Not built"));
        }
        if (engine::Image* fill = Util::GetChildControl<engine::Image>(this, base + "/Track/Fill"))
            fill->SetFillAmount(static_cast<float>(share));
        // Needed because an earlier refresh may have hidden this row.
        if (engine::GameObject* go = gameObject().Find(base)) go->SetActive(true);
    }
    // Carries on from the first unused row: with three factories, Factory4 and Factory5 are
    // hidden.
    for (; row < kFactoryRows; ++row) {
        if (engine::GameObject* go = gameObject().Find(fmt::format("{}/Factory{}", kBreakdownPath, row + 1)))
            go->SetActive(false);
    }
}
