/*
 * Stores a parsed text table as rows that share one set of field names and are found by key text
 * or field name.
 */
#include "game/refdata/ParsedTable.h"

#include <utility>

TableFields::TableFields(std::vector<std::string> names) : m_names(std::move(names)) {
    for (size_t column = 0; column < m_names.size(); ++column) {
        const int found = Find(m_names[column]);
        if (found >= 0) {
            // A repeated name keeps its first slot but takes the later column: A, B, A gives
            // distinct A, B and columns 2, 1.
            m_columns[static_cast<size_t>(found)] = column;
        } else {
            m_distinct.push_back(m_names[column]);
            m_columns.push_back(column);
        }
    }
}

int TableFields::Find(std::string_view name) const {
    // Tables have a handful of columns: a scan beats a hash here.
    for (size_t i = 0; i < m_distinct.size(); ++i) {
        if (m_distinct[i] == name) return static_cast<int>(i);
    }
    return -1;
}

TableRow::TableRow(std::shared_ptr<const TableFields> fields, std::vector<std::string> cells)
    : m_fields(std::move(fields)), m_cells(std::move(cells)) {
    // Pads short rows and cuts long ones, so an index from TableFields::Find is in range.
    m_cells.resize(m_fields->distinct().size());
}

const std::string* TableRow::Find(std::string_view field) const {
    const int index = m_fields->Find(field);
    return index < 0 ? nullptr : &m_cells[static_cast<size_t>(index)];
}

bool ParsedTable::Add(std::string key, TableRow row, int fileLine) {
    if (m_index.find(key) != m_index.end()) return false;
    // The key is copied here because the next line moves it.
    m_index.emplace(key, m_entries.size());
    m_entries.push_back(Entry{std::move(key), std::move(row), fileLine});
    return true;
}

const TableRow* ParsedTable::Find(std::string_view key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].row;
}
