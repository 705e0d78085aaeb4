#pragma once

#include <string>
#include <vector>

// The unit suffixes of big money amounts ("K", "M", ...), by units id: the suffix of an amount
// divided u times by 1000 is the row with id u - 1.
class IUnitTable {
public:
    virtual ~IUnitTable() = default;
    // Number of rows; ids are expected to run from 0 to Count() - 1.
    virtual int Count() const = 0;
    // The row's suffix, or nullptr when there is no such row. Must not log: the caller reports the miss.
    virtual const std::string* Part(int unitsId) const = 0;
};

// The installed table. With none installed every lookup sees an empty table.
class UnitTable {
public:
    // The caller keeps ownership; nullptr uninstalls.
    static void Install(const IUnitTable* table);
    static const IUnitTable* Current();
    static int Count();
    static const std::string* Part(int unitsId);
};

// Suffixes from a list, ids 0..n-1; for tests and tools.
class ListUnitTable final : public IUnitTable {
public:
    ListUnitTable() = default;
    explicit ListUnitTable(std::vector<std::string> parts) : m_parts(std::move(parts)) {}

    int Count() const override { return static_cast<int>(m_parts.size()); }
    const std::string* Part(int unitsId) const override;

private:
    std::vector<std::string> m_parts;
};
