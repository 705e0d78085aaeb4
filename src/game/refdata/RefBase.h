#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/foundation/EnumNames.h"
#include "game/refdata/ParsedTable.h"

// Cell conversions shared by the loader and the records.
namespace ref_cells {

std::string_view Trim(std::string_view text);
// A decimal integer with an optional sign; nullopt for anything else ("2.5", "", out of range).
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// "." as decimal point, an exponent and "," group separators before the point allowed.
std::optional<float> ParseFloat(std::string_view text);
// "true" / "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// A member name in any letter case, or a number (kept even when no member has it).
template <NamedEnum E>
std::optional<E> ParseEnumCell(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return ParseEnum<E>(text, true);
}

}  // namespace ref_cells

// The base of every record class. A record reads its fields from the row being loaded (lineValue), one
// record at a time, through the typed getters.
class RefBase {
public:
    virtual ~RefBase() = default;

    // The row number the record was loaded from.
    int line = 0;
    // The row being read while a record loads; nullptr otherwise.
    static inline const TableRow* lineValue = nullptr;

    // The name of the key field.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Keeps the row and the line; records override it to read their fields after calling the base.
    virtual void LoadByLine(const TableRow& row, int lineNumber);
    static void ClearData() { lineValue = nullptr; }
    // The record class name used in messages ("RefFloor").
    virtual std::string_view TypeName() const { return "RefBase"; }

    template <class T>
    static std::optional<T> ParseValue(std::string_view text);

protected:
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    template <NamedEnum E>
    E GetEnum(std::string_view key) const;

private:
    // The cell, or nullptr after logging the missing field.
    const std::string* Cell(std::string_view key) const;
    void LogBadCell(std::string_view key, std::string_view text) const;
};

template <NamedEnum E>
E RefBase::GetEnum(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (cell && cell->empty()) return E{};
    const std::string_view text = cell ? std::string_view(*cell) : std::string_view();
    if (std::optional<E> value = ref_cells::ParseEnumCell<E>(text)) return *value;
    engine::Log::Error("字段名{}:填写错误 {}枚举不存在{}这个值, 将返回一个默认值", key,
                       engine::PlainTypeName<E>(), text);
    return E{};
}

// A string, an enumeration value (member name, any case), a float, an int, a bool or a 64-bit int, after
// trimming. Empty text gives the zero value; text that does not convert is logged and gives nullopt.
template <class T>
std::optional<T> RefBase::ParseValue(std::string_view text) {
    text = ref_cells::Trim(text);
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else {
        if (text.empty()) return T{};
        std::optional<T> value;
        std::string_view why = "not a number";
        if constexpr (std::is_enum_v<T>) {
            value = ParseEnum<T>(text, true);
            why = "no such member";
        } else if constexpr (std::is_same_v<T, bool>) {
            value = ref_cells::ParseBool(text);
            why = "not true or false";
        } else if constexpr (std::is_same_v<T, float>) {
            value = ref_cells::ParseFloat(text);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            value = ref_cells::ParseInt(text);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            value = ref_cells::ParseInt64(text);
        } else {
            static_assert(std::is_enum_v<T>, "ParseValue takes string, enum, float, int, bool or int64");
        }
        if (!value)
            engine::Log::Error("ParseValue type:{}, value:{}, failed: {}", engine::PlainTypeName<T>(), text,
                               why);
        return value;
    }
}
