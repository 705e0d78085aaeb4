#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/refdata/RefDataMgr.h"

#ifndef STACKWORKS_ASSET_DIR
#define STACKWORKS_ASSET_DIR STACKWORKS_TEST_DATA_DIR "/../../assets"
#endif

// The shipped assets; normalised by hand, since the test data folder need not exist.
inline std::filesystem::path ShippedAssets() {
    return std::filesystem::path(STACKWORKS_ASSET_DIR).lexically_normal();
}

// Empty caches before and after each test, and table text served from memory ("refdata/floor" -> text).
class RefDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RefDataMgr::ClearAll();
        RefDataMgr::SetTextSource([this](std::string_view path) -> std::optional<std::string> {
            auto it = texts.find(std::string(path));
            if (it == texts.end()) return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override {
        RefDataMgr::SetTextSource(nullptr);
        RefDataMgr::ClearAll();
    }

    std::map<std::string, std::string> texts;
};
