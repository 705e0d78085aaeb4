/*
 * Turns a refused action's result into words on screen: TellPlayer looks the text up with
 * RefusalTip and passes it to the message tip, and an empty text means silence.
 */
#include "game/actions/ActionResult.h"

#include "game/model/InterfaceHooks.h"

namespace actions {

std::string_view RefusalTip(ActionResult result) {
    switch (result) {
        case ActionResult::NotEnoughCash:
            return "Not much cash";
        case ActionResult::NotEnoughDiamonds:
            return "Not much diamonds";
        case ActionResult::AtMaxLevel:
            return "Achieve max level";
        case ActionResult::AdNotReady:
            return "No ad yet, try again in a moment";
        // Without a default label, compiler warnings for unhandled enumerators can point here when
        // a result is added.
        case ActionResult::Ok:
        case ActionResult::Locked:
        case ActionResult::NothingToDo:
            break;
    }
    return {};
}

bool TellPlayer(ActionResult result) {
    const std::string_view tip = RefusalTip(result);
    if (tip.empty()) return false;
    InterfaceHooks::ShowTip(tip);
    return true;
}

}  // namespace actions
