#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefRecord.h"

// A world: a range of factories behind one portal (table "world", key "Index").
class RefWorld : public RefRecord<RefWorld> {
public:
    static constexpr std::string_view kTypeName = "RefWorld";

    int Index = 0;
    std::string WorldName;  // from the column "MapName"
    int StartFactory = 0;
    int EndFactory = 0;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
