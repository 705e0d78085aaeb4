/*
 * Numbers the messages that Send carries and pairs each number with its name as text. The enum
 * gives the ids, the EnumNames specialisation lists the same members as value and text, and
 * SendTypeName finds the text for a value through EnumMemberName. The two lists are kept in step
 * by hand: a new id needs its own row in the table and a larger array size. It is all constant
 * data, so there is no state and no order of calls to respect.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

// The ids of the game's bus messages; 0 is not a member.
enum class SendType : int32_t {
    // Every member states its number, so moving a line or adding one in between leaves the other
    // ids as they are. The numbers run from 1 to 45 without a gap or a repeat; the next free one
    // is 46.
    TimeUpdate = 1,
    LoadingProgress = 2,
    SignChane = 3,
    GradeChange = 4,
    ExpChange = 5,
    GoldChange = 6,
    ScoreChange = 7,
    RoleChange = 8,
    SignDayChange = 9,
    TryUnLockItem = 10,
    UnLockItemSuccess = 11,
    UseItemChange = 12,
    TaskComplete = 13,
    TaskValueChange = 14,
    FactoryChange = 15,
    FloorUnlock = 16,
    CameraToLastLockFloor = 17,
    BoostBackpackChange = 18,
    CEOUpgrade = 19,
    DiamondChange = 20,
    MissionValueAdd = 21,
    FloorUpgrade = 22,
    FloorEarn = 23,
    FloorAccChange = 24,
    ProductProgress = 25,
    FactoryCoinChange = 26,
    OfflineTimeGain = 27,
    OpenAutoCollect = 28,
    OpenBoost = 29,
    // A different id from OpenAutoCollect (28), just as SpeedBoostOpen (31) differs from OpenBoost
    // (29). Registering for one of such a pair does not register for the other.
    AutoCollectOpen = 30,
    SpeedBoostOpen = 31,
    WorldChange = 32,
    RefreshNewWorld = 33,
    TotalBoostMulChange = 34,
    MissionTip = 35,
    MissionValueChange = 36,
    BoostTime = 37,
    MissionComplete = 38,
    ShowFlyCoin = 39,
    FactoryCoinCollect = 40,
    CheckUnlock = 41,
    RefreshJson = 42,
    ShowTopClose = 43,
    PlayFloorAnim = 44,
    // The player chose another way of writing amounts: every shown amount is written again.
    NumberNotationChange = 45,
};

template <>
struct EnumNames<SendType> {
    // The size is written out and has to equal the number of rows. One row too many does not
    // compile; one too few does, and leaves a last entry of number 0 with an empty name. The outer
    // braces belong to std::array and the inner ones to the array inside it.
    static constexpr std::array<std::pair<SendType, std::string_view>, 45> entries{{
        {SendType::TimeUpdate, "TimeUpdate"},
        {SendType::LoadingProgress, "LoadingProgress"},
        {SendType::SignChane, "SignChane"},
        {SendType::GradeChange, "GradeChange"},
        {SendType::ExpChange, "ExpChange"},
        {SendType::GoldChange, "GoldChange"},
        {SendType::ScoreChange, "ScoreChange"},
        {SendType::RoleChange, "RoleChange"},
        {SendType::SignDayChange, "SignDayChange"},
        {SendType::TryUnLockItem, "TryUnLockItem"},
        {SendType::UnLockItemSuccess, "UnLockItemSuccess"},
        {SendType::UseItemChange, "UseItemChange"},
        {SendType::TaskComplete, "TaskComplete"},
        {SendType::TaskValueChange, "TaskValueChange"},
        {SendType::FactoryChange, "FactoryChange"},
        {SendType::FloorUnlock, "FloorUnlock"},
        {SendType::CameraToLastLockFloor, "CameraToLastLockFloor"},
        {SendType::BoostBackpackChange, "BoostBackpackChange"},
        {SendType::CEOUpgrade, "CEOUpgrade"},
        {SendType::DiamondChange, "DiamondChange"},
        {SendType::MissionValueAdd, "MissionValueAdd"},
        {SendType::FloorUpgrade, "FloorUpgrade"},
        {SendType::FloorEarn, "FloorEarn"},
        {SendType::FloorAccChange, "FloorAccChange"},
        {SendType::ProductProgress, "ProductProgress"},
        {SendType::FactoryCoinChange, "FactoryCoinChange"},
        {SendType::OfflineTimeGain, "OfflineTimeGain"},
        {SendType::OpenAutoCollect, "OpenAutoCollect"},
        {SendType::OpenBoost, "OpenBoost"},
        {SendType::AutoCollectOpen, "AutoCollectOpen"},
        {SendType::SpeedBoostOpen, "SpeedBoostOpen"},
        {SendType::WorldChange, "WorldChange"},
        {SendType::RefreshNewWorld, "RefreshNewWorld"},
        {SendType::TotalBoostMulChange, "TotalBoostMulChange"},
        {SendType::MissionTip, "MissionTip"},
        {SendType::MissionValueChange, "MissionValueChange"},
        {SendType::BoostTime, "BoostTime"},
        {SendType::MissionComplete, "MissionComplete"},
        {SendType::ShowFlyCoin, "ShowFlyCoin"},
        {SendType::FactoryCoinCollect, "FactoryCoinCollect"},
        {SendType::CheckUnlock, "CheckUnlock"},
        {SendType::RefreshJson, "RefreshJson"},
        {SendType::ShowTopClose, "ShowTopClose"},
        {SendType::PlayFloorAnim, "PlayFloorAnim"},
        {SendType::NumberNotationChange, "NumberNotationChange"},
    }};
};

// The member's name, or "" for a number that is no member.
constexpr std::string_view SendTypeName(SendType type) {
    // The lookup may find nothing, and value_or turns that into an empty view, so callers need no
    // check of their own: 20 gives "DiamondChange", 46 gives "".
    return EnumMemberName(type).value_or(std::string_view{});
}
