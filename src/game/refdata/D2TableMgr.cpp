/*
 * Parses tab-separated text into a ParsedTable. The text is cut into lines, one line supplies the
 * field names shared by all rows, and each later line becomes a keyed row. Bad rows are logged and
 * skipped, while a missing header ends the parse with what has been read so far.
 */
#include "game/refdata/D2TableMgr.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Into `pieces` (emptied first), so that one vector serves every row of a table.
void SplitInto(std::string_view text, char separator, bool dropEmpty, std::vector<std::string_view>& pieces) {
    pieces.clear();
    // One more piece than separators is the upper limit, so the vector grows at most once per
    // call.
    pieces.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    size_t start = 0;
    // The "<=" lets a text ending in a separator yield its last empty piece: "a\t" gives "a" and
    // "", which keeps an empty last cell in its column.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!dropEmpty || !piece.empty()) pieces.push_back(piece);
        start = end + 1;
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator, bool dropEmpty) {
    std::vector<std::string_view> pieces;
    SplitInto(text, separator, dropEmpty, pieces);
    return pieces;
}

}  // namespace

ParsedTable D2TableMgr::LoadTable(const TextResource* tableText, int fieldLine, int contentLine) {
    if (!tableText) return ParsedTable();
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                        int contentLine) {
    ParsedTable table;
    // The pieces are views into tableText, which must stay alive until the parse ends; names, keys
    // and values are copied into strings.
    const std::vector<std::string_view> lines = Split(tableText, '\n', true);
    table.Reserve(lines.size());
    std::shared_ptr<const TableFields> fields;
    std::vector<std::string_view> cells;
    int n = 0;
    for (std::string_view piece : lines) {
        ++n;
        if (ref_cells::Trim(piece).empty()) continue;
        if (n == fieldLine) {
            std::vector<std::string> names;
            for (std::string_view name : Split(piece, '\t', false))
                names.emplace_back(ref_cells::Trim(name));
            fields = std::make_shared<const TableFields>(std::move(names));
            table.SetFields(fields);
        } else if (n >= contentLine) {
            // Reached when the header line was blank or does not come before the content.
            if (!fields) {
                engine::Log::Error("ParseTable fieldCnt null(fieldLine: {}), name: {}", fieldLine, tableName);
                return table;
            }
            SplitInto(piece, '\t', false, cells);
            // A lone cell is accepted only in a table with at most one field.
            if (cells.size() < 2 && cells.size() < fields->names().size()) {
                engine::Log::Error("这是一个空行,表:{} , 行:{}", tableName, n);
                continue;
            }
            std::vector<std::string> values;
            values.reserve(fields->distinct().size());
            for (size_t column : fields->columns()) {
                // A row shorter than the header gets empty text for its missing cells, so values
                // stay aligned with the fields.
                values.emplace_back(column < cells.size() ? ref_cells::Trim(cells[column])
                                                          : std::string_view());
            }
            std::string key(cells.front());
            // The first row with a key wins here, unlike the cache filler, where a later record
            // replaces an earlier one.
            if (table.Find(key)) {
                engine::Log::Error("ParseTable duplicate key, table: {}, key: {}, line: {}", tableName, key,
                                   n);
                continue;
            }
            table.Add(std::move(key), TableRow(fields, std::move(values)), n);
        }
    }
    return table;
}
