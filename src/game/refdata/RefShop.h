/*
 * Declares the shop item record: an unlock rule and an item type, each an enum, with two integers
 * and a description beside them, stored under the integer ItemId.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// A shop item (table "shop", key "ItemId").
class RefShop : public RefRecord<RefShop> {
public:
    static constexpr std::string_view kTypeName = "RefShop";

    int ItemId = 0;
    ::UnLockType UnLockType{};
    ::ItemType ItemType{};
    int Param = 0;
    int Value = 0;
    std::string Desc;

    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
