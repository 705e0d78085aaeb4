#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StringHash.h"

// The field names of one table. A name given twice keeps its later column.
class TableFields {
public:
    explicit TableFields(std::vector<std::string> names);

    // Every name as written, in column order, repeats included.
    const std::vector<std::string>& names() const { return m_names; }
    // The distinct names; a row holds one cell per distinct name, in this order.
    const std::vector<std::string>& distinct() const { return m_distinct; }
    // The column (0-based) each distinct name reads.
    const std::vector<size_t>& columns() const { return m_columns; }
    // Index into distinct(), or -1.
    int Find(std::string_view name) const;

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_distinct;
    std::vector<size_t> m_columns;
};

// One data row: a cell text for every field name of its table (missing cells are empty).
class TableRow {
public:
    TableRow(std::shared_ptr<const TableFields> fields, std::vector<std::string> cells);

    // The cell of the field, or nullptr when the table has no such field.
    const std::string* Find(std::string_view field) const;
    const TableFields& fields() const { return *m_fields; }
    const std::vector<std::string>& cells() const { return m_cells; }

private:
    std::shared_ptr<const TableFields> m_fields;
    std::vector<std::string> m_cells;
};

// A parsed table: rows by the raw text of their first cell, in file order.
class ParsedTable {
public:
    struct Entry {
        std::string key;
        TableRow row;
        int fileLine;  // the row's line number as the parser counted it
    };

    // False (and nothing added) when the key is already there.
    bool Add(std::string key, TableRow row, int fileLine);
    // Room for `rows` rows, so that adding them moves none.
    void Reserve(size_t rows) { m_entries.reserve(rows); }
    const TableRow* Find(std::string_view key) const;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

    // The field line, or nullptr when the text had none before its first data line.
    const TableFields* fields() const { return m_fields.get(); }
    void SetFields(std::shared_ptr<const TableFields> fields) { m_fields = std::move(fields); }

private:
    std::vector<Entry> m_entries;
    engine::StringMap<size_t> m_index;  // into m_entries
    std::shared_ptr<const TableFields> m_fields;
};
