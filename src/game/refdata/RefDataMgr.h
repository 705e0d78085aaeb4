#pragma once

#include <filesystem>

#include "engine/core/Routine.h"
#include "game/refdata/BaseRefDataMgr.h"
#include "game/refdata/RefDataText.h"

// Loads every design table at start-up.
class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    void InitBasic() {}
    // Loads the tables one after another, each on the runner this routine runs on, then installs the unit
    // suffixes for the money formatter. Order: shop, units, world, map, floor, producespeed, spin, mission,
    // ceo, ceoskill, boost, floorcolor, and then sign and task, so the sign-in ladder and the tasks have
    // rows.
    engine::Routine Init();

    // Where table text comes from (see RefDataText).
    static void SetTextSource(RefDataText::Source source) { RefDataText::SetSource(std::move(source)); }
    static void SetAssetRoot(std::filesystem::path root) { RefDataText::SetAssetRoot(std::move(root)); }

    // Empties every cache. The game never does; tools and tests do before loading another data set.
    static void ClearAll();
};
