/*
 * Writes an away report as plain text. Lines gathers the facts in a fixed order (time away,
 * factory shares, ended boosts, finished builds) into a vector and joins them with newlines at the
 * end. Duration formats its time spans, while FactoryName and BoostName turn ids and enum names
 * into what the player reads.
 */
#include "game/ui/views/AwayReportText.h"

#include <vector>

#include <fmt/format.h>

#include "game/foundation/AcNumMgr.h"
#include "game/foundation/EnumNames.h"
#include "game/model/AwayReport.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefWorld.h"

namespace AwayReportText {
namespace {

// The factory's place in the current world ("Factory 2"), or its id outside it.
std::string FactoryName(int factoryID) {
    // Places count from 1 within the world: with StartFactory 6, factory 7 reads "Factory 2".
    const FactoryMgr& factories = FactoryMgr::Instance();
    if (factories.refWorld != nullptr && factories.InCurWorld(factoryID))
        return fmt::format("Factory {}", factoryID - factories.refWorld->StartFactory + 1);
    return fmt::format("Factory {}", factoryID);
}

// "Boost_x2" -> "x2".
std::string BoostName(BoostType type) {
    const std::string name = EnumName(type);
    // Cuts at the first underscore; a name without one is used whole.
    const size_t cut = name.find('_');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

// Shows at most two units and drops the rest without rounding: 3725 seconds is 62 minutes, so it
// reads "1h 02m" and the 5 seconds are lost. Whole minutes below an hour omit the seconds, so 720
// reads "12m". Negative input counts as 0.
std::string Duration(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds < 60) return fmt::format("{}s", seconds);
    const int64_t minutes = seconds / 60;
    if (minutes < 60)
        return seconds % 60 == 0 ? fmt::format("{}m", minutes)
                                 : fmt::format("{}m {:02}s", minutes, seconds % 60);
    const int64_t hours = minutes / 60;
    if (hours < 24) return fmt::format("{}h {:02}m", hours, minutes % 60);
    return fmt::format("{}d {}h", hours / 24, hours % 24);
}

std::string Lines(const AwayReport& report) {
    std::vector<std::string> lines;
    // The cap lines appear just when less time was counted than passed; equal values take the
    // single-line branch.
    if (report.countedSeconds < report.awaySeconds) {
        lines.push_back(fmt::format("Away {}: the first {} counted (the cap)", Duration(report.awaySeconds),
                                    Duration(report.countedSeconds)));
        lines.push_back(report.ceoSeconds > 0 ? fmt::format("CEOs with away skills raise the cap by {}",
                                                            Duration(report.ceoSeconds))
                                              : std::string("Hire CEOs with away skills to raise the cap"));
    } else {
        lines.push_back(fmt::format("Away {}: all of it counted", Duration(report.awaySeconds)));
    }
    std::string shares;
    int onLine = 0;
    for (const AwayReport::Share& share : report.shares) {
        // A full line is pushed when the next share arrives, not when its second share is added,
        // so five shares give lines of two, two and one. The last line is pushed after the loop.
        if (onLine == 2) {
            lines.push_back(shares);
            shares.clear();
            onLine = 0;
        }
        if (onLine > 0) shares += "   ";
        shares += fmt::format("{}: +{}", FactoryName(share.factoryID),
                              AcNumMgr::Instance().ACNum(share.amount, false, 3));
        ++onLine;
    }
    // Without shares nothing is pushed, which avoids a blank line in the report.
    if (!shares.empty()) lines.push_back(shares);
    for (const BoostType boost : report.boostsEnded)
        lines.push_back(fmt::format("The {} boost ran out", BoostName(boost)));
    for (const AwayReport::Build& build : report.buildsFinished)
        lines.push_back(
            fmt::format("Floor {} of {} finished building", build.position, FactoryName(build.factoryID)));
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace AwayReportText
