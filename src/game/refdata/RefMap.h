#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefRecord.h"

// The scene template of a factory (table "map", key "Index").
class RefMap : public RefRecord<RefMap> {
public:
    static constexpr std::string_view kTypeName = "RefMap";

    int Index = 0;
    std::string MapName;
    bool ShowZoo = false;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
