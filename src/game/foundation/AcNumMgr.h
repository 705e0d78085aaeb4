#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/foundation/Singleton.h"

// How big amounts are written: unit suffixes (1.63T), or a power of ten (1.63e12), or a power of ten in
// steps of three (1.63e12, 16.3e12, 163e12). Kept in the save by its number.
enum class NumberNotation : int32_t { Letters = 0, Scientific = 1, Engineering = 2 };

// Short money texts: a mantissa of a few digits plus a unit suffix from the installed UnitTable,
// e.g. 1234567 -> "1.23M", or the same amount with an exponent in the chosen notation. Every money label
// goes through ACNum.
class AcNumMgr : public Singleton<AcNumMgr> {
public:
    AcNumMgr() = default;

    // The notation every later text uses; the settings apply the player's choice here.
    void SetNotation(NumberNotation notation) { m_notation = notation; }
    NumberNotation Notation() const { return m_notation; }
    // "Letters", "Scientific", "Engineering".
    static std::string_view NotationName(NumberNotation notation);

    // Below 10^unitCount: the plain number ("#0", or "#0.0" with getFloat). Above, in Letters: divided by
    // 1000 until it is below 10^unitCount, shown with up to two decimals and the suffix of the divisions;
    // past the table's last suffix, and in the other notations, three significant digits and an exponent.
    std::string ACNum(double num, bool getFloat = false, int unitCount = 3) const;
    // The same scaling with a whole-number mantissa: 1500 -> "2K" (with an exponent as ACNum has one).
    std::string ACNumToRound(double num, int unitCount = 3) const;
    // The suffix for `Units` divisions by 1000: row Units - 1, empty below 1 and from the row count up.
    std::string GetUnit(int Units) const;
    // Only the suffix, counting divisions while the value is above 1000.
    std::string GetNumToUnit(double num) const;

    // Three significant digits and a power of ten ("1.63e12"); with `engineering` the power is a multiple of
    // three ("16.3e12"). For finite amounts of at least 1.
    static std::string WithExponent(double num, bool engineering);

private:
    NumberNotation m_notation = NumberNotation::Letters;
    // Appends GetUnit(units) without building a temporary.
    static void AppendUnit(std::string& text, int units);
};
