#pragma once

#include <string>

#include "game/foundation/Singleton.h"

// Short money texts: a mantissa of a few digits plus a unit suffix from the installed UnitTable,
// e.g. 1234567 -> "1.23M". Every money label goes through ACNum.
class AcNumMgr : public Singleton<AcNumMgr> {
public:
    AcNumMgr() = default;

    // Below 10^unitCount: the plain number ("#0", or "#0.0" with getFloat). Above: divided by 1000
    // until it is below 10^unitCount, shown with up to two decimals and the suffix of the divisions.
    std::string ACNum(double num, bool getFloat = false, int unitCount = 3) const;
    // The same scaling with a whole-number mantissa: 1500 -> "2K".
    std::string ACNumToRound(double num, int unitCount = 3) const;
    // The suffix for `Units` divisions by 1000: row Units - 1, empty below 1 and from the row count up.
    std::string GetUnit(int Units) const;
    // Only the suffix, counting divisions while the value is above 1000.
    std::string GetNumToUnit(double num) const;

private:
    // Appends GetUnit(units) without building a temporary.
    static void AppendUnit(std::string& text, int units);
};
