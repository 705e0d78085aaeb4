#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

namespace actions {

// Why a player action may not run now; Ok when it may.
enum class ActionResult : int32_t {
    Ok = 0,
    NotEnoughCash = 1,
    NotEnoughDiamonds = 2,
    AtMaxLevel = 3,
    Locked = 4,       // not reachable yet: a floor still building, a CEO not hired, a mission not finished
    NothingToDo = 5,  // nothing left to do: an empty pool, a floor already built, everyone hired
    AdNotReady = 6,   // an action paid for with a rewarded ad, while none is loaded
};

// The tip that tells the player why an action was refused, or "" for a refusal the player is not told about
// (and for Ok). The one table of these texts.
std::string_view RefusalTip(ActionResult result);

// Shows RefusalTip(result) through the message tip; true when there was one to show.
bool TellPlayer(ActionResult result);

// Runs the action when its check allows it, otherwise tells the player why; returns the check's answer.
template <class Action>
ActionResult RunOrTell(Action&& action) {
    const ActionResult result = action.Run();
    if (result != ActionResult::Ok) TellPlayer(result);
    return result;
}

}  // namespace actions

template <>
struct EnumNames<actions::ActionResult> {
    static constexpr std::array<std::pair<actions::ActionResult, std::string_view>, 7> entries{{
        {actions::ActionResult::Ok, "Ok"},
        {actions::ActionResult::NotEnoughCash, "NotEnoughCash"},
        {actions::ActionResult::NotEnoughDiamonds, "NotEnoughDiamonds"},
        {actions::ActionResult::AtMaxLevel, "AtMaxLevel"},
        {actions::ActionResult::Locked, "Locked"},
        {actions::ActionResult::NothingToDo, "NothingToDo"},
        {actions::ActionResult::AdNotReady, "AdNotReady"},
    }};
};
